#!/usr/bin/env python3
"""The sentences of README.md and of every docs/*.md are short: the median
of a document's sentences at most 20 words, and none over 50.

A sentence is read from the document's prose: its paragraphs and list
items, without indented or fenced code blocks, tables, headings and HTML
comments. A paragraph or a list item ends a sentence; within one a
sentence ends at ".", "!" or "?" (a closing quote or bracket after it)
followed by a blank, but for an ellipsis ("...") before a lower-case
letter. A code span (`...`) is one
word, a link its text; a word is a run without blanks that holds a letter
or a digit. Prints each sentence over the limit with its document and
line, each document's median, then the count of faults.

Usage: sentence_length_check.py SOURCE-DIR
"""
import os
import re
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from paths_check import documents  # noqa: E402

MEDIAN = 20
LONGEST = 50


def blocks(text):
    """The prose blocks of a Markdown text, each as (first line, text): a
    paragraph, or a list item with its continuation lines."""
    current, start, fenced, comment = [], 0, False, False
    out = []

    def close():
        if current:
            out.append((start, ' '.join(current)))
        current.clear()

    for number, line in enumerate(text.split('\n'), 1):
        stripped = line.strip()
        if fenced or stripped.startswith(('```', '~~~')):
            close()
            if stripped.startswith(('```', '~~~')):
                fenced = not fenced
            continue
        if comment or stripped.startswith('<!--'):
            close()
            comment = '-->' not in stripped
            continue
        if not stripped or line.startswith('    ') and not current or stripped.startswith(('|', '#')):
            close()
            continue
        if re.match(r'\s*(?:[-*+]|\d+\.)\s', line):
            close()
            line = re.sub(r'^\s*(?:[-*+]|\d+\.)\s+', '', line)
        if not current:
            start = number
        current.append(line.strip())
    close()
    return out


def plain(text):
    """The block's words as prose: each code span one word, each link or
    picture its text."""
    text = re.sub(r'`[^`]*`', 'CODE', re.sub(r'``.*?``', 'CODE', text))
    text = re.sub(r'!?\[([^\]]*)\]\([^)]*\)', r'\1', text)
    return re.sub(r'<[^>\s]+>', ' ', text)


def sentences(text):
    """The sentences of a prose block: an ellipsis before a lower-case
    letter ends none."""
    out = []
    for piece in re.split(r'(?<=[.!?]["\'”)\]])\s+|(?<=[.!?])\s+', text):
        if out and re.search(r'\.\.\.["\'”)\]]*$', out[-1]) and piece[:1].islower():
            out[-1] += ' ' + piece
        elif piece.strip():
            out.append(piece)
    return out


def words(sentence):
    return [w for w in sentence.split() if re.search(r'\w', w)]


def main():
    top = sys.argv[1]
    faults = 0
    for doc in documents(top):
        with open(os.path.join(top, doc), encoding='utf-8') as f:
            text = f.read()
        lengths = []
        for line, block in blocks(text):
            for sentence in sentences(plain(block)):
                n = len(words(sentence))
                if not n:
                    continue
                lengths.append(n)
                if n > LONGEST:
                    faults += 1
                    print(f'{doc}:{line}: a sentence of {n} words, over {LONGEST}: {sentence[:80]}...')
        median = statistics.median(lengths) if lengths else 0
        print(f'{doc}: {len(lengths)} sentences, median {median} words')
        if median > MEDIAN:
            faults += 1
            print(f'{doc}: the median sentence has {median} words, over {MEDIAN}')
    print(f'{faults} faults')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
