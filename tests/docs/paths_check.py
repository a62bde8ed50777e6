#!/usr/bin/env python3
"""Every file path that README.md and docs/*.md name exists in the tree,
and every link between them resolves.

A name is what stands between backquotes (without blanks) or is the target
of a link or a picture. It counts as a path when it holds a "/" or ends in
the suffix of a kind of file the tree holds; a path must exist from the
tree's top (a folder ending in "/" as a folder), a bare file name somewhere
in the tree. Names of what a build or a run makes (below build/, the
running system's absolute paths), benchmark names (BM_...), placeholders (<name>, *, ...) and URLs are
not paths of the tree. A link's target is read from the linking document's
folder, as a Markdown viewer reads it; a link to a document's heading
(`file.md#anchor`, `#anchor`) needs a heading of that anchor there, made as
GitHub makes it (lower case, punctuation dropped, blanks as "-", "-1",
"-2", ... after a repeated one). Prints one line per missing path or
anchor, then the count.

Usage: paths_check.py SOURCE-DIR
"""
import os
import re
import sys

SUFFIXES = ('.cpp', '.h', '.tbl', '.tcl', '.py', '.sh', '.md', '.png', '.php',
            '.cmake', '.txt', '.supp', '.css', '.dat')


def documents(top):
    yield 'README.md'
    docs = os.path.join(top, 'docs')
    for name in sorted(os.listdir(docs)):
        if name.endswith('.md'):
            yield os.path.join('docs', name)


def prose_of(text):
    """A Markdown text without its indented code blocks."""
    return '\n'.join(line for line in text.split('\n') if not line.startswith('    '))


def names(text):
    """The names of a Markdown text outside its indented code blocks."""
    for m in re.finditer(r'`([^`\s]+)`', prose_of(text)):
        yield m.group(1)
    yield from links(text)


def links(text):
    """The targets of a Markdown text's links and pictures."""
    for m in re.finditer(r'\]\(([^)\s]+)\)', prose_of(text)):
        yield m.group(1)


def anchors(text):
    """The anchors of a Markdown text's headings, as GitHub makes them."""
    seen = {}
    for line in prose_of(text).split('\n'):
        m = re.match(r'#{1,6}\s+(.*?)\s*#*\s*$', line)
        if not m:
            continue
        slug = re.sub(r'[^\w\- ]', '', m.group(1).lower()).replace(' ', '-')
        n = seen.get(slug, 0)
        seen[slug] = n + 1
        yield slug if n == 0 else f'{slug}-{n}'


def is_path(name):
    if re.search(r'[<>*$]|\.\.\.|…|://', name) or name.startswith(('/', '-', 'build/', 'build-asan/', 'BM_')):
        return False
    if not re.fullmatch(r'[A-Za-z0-9_./#-]+', name):
        return False
    return '/' in name or name.endswith(SUFFIXES)


def main():
    top = sys.argv[1]
    everywhere = set()
    for root, dirs, files in os.walk(top):
        dirs[:] = [d for d in dirs if not d.startswith('.') and not d.startswith('build')]
        everywhere.update(files)
    missing = []
    for doc in documents(top):
        with open(os.path.join(top, doc), encoding='utf-8') as f:
            text = f.read()
        here = os.path.dirname(doc)
        for name in names(text):
            name = name.split('#')[0].rstrip('.,;:')
            if not name or not is_path(name):
                continue
            if '/' not in name.rstrip('/'):
                # A bare name: a file anywhere in the tree, or a path beside the document.
                found = name.rstrip('/') in everywhere or os.path.exists(os.path.join(top, here, name)) \
                    or os.path.exists(os.path.join(top, name))
            else:
                found = os.path.exists(os.path.join(top, name)) or os.path.exists(os.path.join(top, here, name))
                if name.endswith('/'):
                    found = os.path.isdir(os.path.join(top, name)) or os.path.isdir(os.path.join(top, here, name))
            if not found:
                missing.append(f'{doc}: {name}')
        for target in links(text):
            if re.search(r'://|^mailto:', target):
                continue
            file, _, anchor = target.partition('#')
            path = os.path.normpath(os.path.join(top, here, file)) if file else os.path.join(top, doc)
            if not os.path.exists(path):
                missing.append(f'{doc}: link {target}')
            elif anchor and path.endswith('.md'):
                with open(path, encoding='utf-8') as f:
                    if anchor not in set(anchors(f.read())):
                        missing.append(f'{doc}: anchor {target}')
    for line in missing:
        print('missing:', line)
    print(f'{len(missing)} missing')
    return 1 if missing else 0


if __name__ == '__main__':
    sys.exit(main())
