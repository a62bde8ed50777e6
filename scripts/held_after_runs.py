#!/usr/bin/env python3
"""The heap blocks that memcheck's searches (scripts/held_after_runs.tcl)
found added over a case's runs, summed by what holds them, read from the
first frames above the allocator and the standard library: the definition
table (keys, properties, regions: kept for the process by design), the
elements' handles (made at an element's first hand-out), constant words,
lists and tables made at their first use, the last run's own tree, Tcl's
own objects and compiled scripts; anything else is named by its frames.
Usage: held_after_runs.py CHECKFILE..."""
import collections
import re
import sys

HEAD = re.compile(r'==\d+== [\d,]+ \(\+?(-?[\d,]+)\) bytes in [\d,]+ \(\+?(-?[\d,]+)\) blocks are .*? in loss record')
FRAME = re.compile(r'==\d+==\s+(?:at|by) 0x[0-9A-F]+: (.*?) \(((?:in )?[^()]*)\)$')
LIBRARY = re.compile(r'^(operator new|malloc|realloc|calloc|std::|__gnu_cxx|allocate|_M_|_Hashtable|construct|'
                     r'_obstack|obstack|emplace|insert|push_back|_Hash|unordered|basic_string|vector|resize|reserve)')
# (what holds them, a pattern of the top frame, of any of the top three)
CLASSES = [
    ("Tcl's own: its objects and allocator, compiled scripts", r'^TCL|^main\b|vlEvalWords|^\?\?\?', None),
    ('the definition table: keys, properties, regions, their index', None,
     r'NewKey|tableChunkAlloc|issuedKeys|keepRegion|setProperty|stored\b|vlKey\b|\bfind\('),
    ("the elements' handles", r'makeHandle|TclVP_NewVoidPointerObj|tclinter_\w+_new', None),
    ('constant words, lists and tables made at their first use', None,
     r'vlWordOf|operator\(\)|solidArrow|\btaken\b|VisVectorDrawing|visNoNode|startSize|sizeTypeImage|::prepare|\badd\b|\binit\b'),
    ("the last run's own tree", None, r'InitTree|FreeTree|allocNodeBlock|registerNodeDestructor'),
]


def records(path):
    """Each loss record of the file: its added bytes and blocks, its frames."""
    found = []
    current = None
    for line in open(path, errors='replace'):
        m = HEAD.search(line)
        if m:
            current = [int(m.group(1).replace(',', '')), int(m.group(2).replace(',', '')), []]
            found.append(current)
            continue
        m = FRAME.search(line)
        if m and current:
            function, where = m.group(1), m.group(2)
            if where.startswith('in '):
                if 'libtcl' not in where:
                    continue
                function = 'TCL:' + function
            if not LIBRARY.match(function):
                current[2].append(function)
    return found


def holder(frames):
    top = frames[:3]
    for name, first, any_of in CLASSES:
        if first and top and re.search(first, top[0]):
            return name
        if any_of and any(re.search(any_of, f) for f in top):
            return name
    return 'OTHER: ' + ' < '.join(f[:60] for f in top)


def main():
    for path in sys.argv[1:]:
        sums = collections.defaultdict(lambda: [0, 0])
        for size, blocks, frames in records(path):
            s = sums[holder(frames)]
            s[0] += size
            s[1] += blocks
        print(path)
        for name, (size, blocks) in sorted(sums.items(), key=lambda kv: -kv[1][0]):
            if size:
                print(f'  {size:>9} bytes {blocks:>6} blocks  {name}')


if __name__ == '__main__':
    main()
