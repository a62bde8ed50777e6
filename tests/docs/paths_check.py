#!/usr/bin/env python3
"""Every file path that README.md and docs/*.md name exists in the tree.

A name is what stands between backquotes (without blanks) or is the target
of a link or a picture. It counts as a path when it holds a "/" or ends in
the suffix of a kind of file the tree holds; a path must exist from the
tree's top (a folder ending in "/" as a folder), a bare file name somewhere
in the tree. Names of what a build or a run makes (below build/, the
running system's absolute paths), benchmark names (BM_...), placeholders (<name>, *, ...) and URLs are
not paths of the tree. Prints one line per missing path, then the count.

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


def names(text):
    """The names of a Markdown text outside its indented code blocks."""
    prose = '\n'.join(line for line in text.split('\n') if not line.startswith('    '))
    for m in re.finditer(r'`([^`\s]+)`', prose):
        yield m.group(1)
    for m in re.finditer(r'\]\(([^)\s]+)\)', prose):
        yield m.group(1)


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
    for line in missing:
        print('missing:', line)
    print(f'{len(missing)} missing')
    return 1 if missing else 0


if __name__ == '__main__':
    sys.exit(main())
