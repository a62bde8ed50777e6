#!/usr/bin/env python3
"""Checks what the family invisible_characters makes of its table against
the table's rows: the ranges (INVISIBLE_RANGES) are sorted, apart from one
another and hold exactly the rows' characters above ASCII, and the pattern
(INVISIBLE_UTF8_PATTERN, which the site's log_text() matches bytes with)
matches the standard UTF-8 of each of those characters, whole, and begins
no match in that of any other character. The table is read by tools/vlgen's
reader and expanded by the family's own code, as the build does.
Usage: invisible_characters_check.py TABLE"""
import re
import sys
from pathlib import Path

# tools/vlgen, found from this file's place in the source tree.
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "vlgen"))

from table import read_table  # noqa: E402
from families import invisible_characters as family  # noqa: E402


def main():
    table = read_table(Path(sys.argv[1]))
    wanted = set()
    for row in table.rows("ranges"):
        wanted.update(c for c in range(int(row["first"], 16), int(row["last"], 16) + 1) if c >= 0x80)
    ranges = family.read([table])
    faults = []
    if any(b[0] <= a[1] + 1 for a, b in zip(ranges, ranges[1:])) or any(a > b for a, b in ranges):
        faults.append("the ranges are not sorted and apart: %s" % ranges)
    held = {c for a, b in ranges for c in range(a, b + 1)}
    if held != wanted:
        faults.append("the ranges hold %d characters the rows do not and lack %d"
                      % (len(held - wanted), len(wanted - held)))
    pattern = re.compile(family.utf8_pattern(ranges).encode("ascii"))
    for c in range(0x80, 0x110000):
        if 0xD800 <= c <= 0xDFFF:
            continue
        encoded = chr(c).encode("utf-8")
        if c in wanted and not pattern.fullmatch(encoded):
            faults.append("U+%04X: not matched" % c)
        elif c not in wanted and pattern.match(encoded):
            faults.append("U+%04X: matched" % c)
    for fault in faults[:20]:
        print(fault)
    print("%d ranges, %d characters, the pattern of %d bytes: %d faults"
          % (len(ranges), len(wanted), len(pattern.pattern), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
