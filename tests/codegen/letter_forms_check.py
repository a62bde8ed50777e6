#!/usr/bin/env python3
"""Checks codegen/letter_forms.tbl against the Unicode character database
that this Python ships: every precomposed Latin letter of the table's ranges
whose canonical decomposition is a letter and one combining mark is a row,
with that letter and mark, and the [marks] ranges give every combining
diacritical mark its canonical combining class. Each row that differs is
named as FILE:LINE; a row the database has and the table lacks is named
after the line it belongs before. The table is read by tools/vlgen's
reader, the one the build's generator reads it with.
Usage: letter_forms_check.py TABLE"""
import sys
import tempfile
import unicodedata
from pathlib import Path

# tools/vlgen/table.py, found from this file's place in the source tree.
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "vlgen"))

from table import TableError, read_table  # noqa: E402

LETTER_RANGES = [(0x00C0, 0x024F), (0x1E00, 0x1EFF)]
MARKS = (0x0300, 0x036F)


def expected_letters():
    rows = {}
    for first, last in LETTER_RANGES:
        for cp in range(first, last + 1):
            d = unicodedata.decomposition(chr(cp))
            if not d or d.startswith("<"):
                continue
            parts = [int(x, 16) for x in d.split()]
            if len(parts) == 2 and unicodedata.combining(chr(parts[1])):
                rows[cp] = tuple(parts)
    return rows


def expected_marks():
    ranges = []
    for cp in range(MARKS[0], MARKS[1] + 1):
        c = unicodedata.combining(chr(cp))
        if ranges and ranges[-1][2] == c and ranges[-1][1] == cp - 1:
            ranges[-1][1] = cp
        else:
            ranges.append([cp, cp, c])
    return [tuple(r) for r in ranges]


def section_rows(table, section, faults):
    """The rows of a section; none, and a fault, if the table lacks it."""
    try:
        return table.rows(section)
    except TableError as e:
        faults.append(str(e))
        return []


def check(path):
    """The rows of the table at path that differ from the database."""
    label = path.name
    want = expected_letters()
    want_marks = expected_marks()
    faults = []
    try:
        table = read_table(path)
    except TableError as e:
        return [str(e)], len(want), len(want_marks)

    seen = set()
    end = 0
    for row in section_rows(table, "letters", faults):
        number = end = row["_line"]
        fields = [row["letter"], row["base"], row["mark"]]
        try:
            letter, base, mark = (int(x, 16) for x in fields)
        except ValueError:
            faults.append(f"{label}:{number}: not three code points: {fields}")
            continue
        if letter in seen:
            faults.append(f"{label}:{number}: U+{letter:04X} stands twice")
        seen.add(letter)
        if letter not in want:
            faults.append(f"{label}:{number}: U+{letter:04X} does not decompose into a letter and one mark")
        elif want[letter] != (base, mark):
            b, m = want[letter]
            faults.append(f"{label}:{number}: U+{letter:04X} decomposes into {b:04X} {m:04X}, "
                          f"not {base:04X} {mark:04X}")
    for letter in sorted(set(want) - seen):
        b, m = want[letter]
        faults.append(f"{label}:{end}: missing the row {letter:04X}\t{b:04X}\t{m:04X}")

    marks = section_rows(table, "marks", faults)
    for i, row in enumerate(marks):
        number, first, last, cls = row["_line"], row["first"], row["last"], row["class"]
        try:
            got = (int(first, 16), int(last, 16), int(cls))
        except ValueError:
            got = None
        if i >= len(want_marks) or got != want_marks[i]:
            w = want_marks[i] if i < len(want_marks) else None
            should = f"{w[0]:04X}\t{w[1]:04X}\t{w[2]}" if w else "no row"
            faults.append(f"{label}:{number}: the range {first}-{last} class {cls} "
                          f"should be {should}")
    for w in want_marks[len(marks):]:
        faults.append(f"{label}:{marks[-1]['_line'] if marks else 0}: missing the range "
                      f"{w[0]:04X}\t{w[1]:04X}\t{w[2]}")

    return faults, len(want), len(want_marks)


def bites(path):
    """Whether the check names each row of a copy made wrong three ways: a
    letter's mark changed, a letter dropped, a mark's class changed. The
    rows are found, and the copy is read, by the table reader."""
    table = read_table(path)
    wrong = {row["letter"]: row["_line"] for row in table.rows("letters")
             if row["letter"] in ("00C5", "1E9B")}
    wrong.update((row["first"], row["_line"]) for row in table.rows("marks")
                 if row["first"] == "0345")
    lines = path.read_text(encoding="utf-8").split("\n")
    lines[wrong["00C5"] - 1] = "00C5\t0041\t030B"
    lines[wrong["1E9B"] - 1] = ""
    lines[wrong["0345"] - 1] = "0345\t0345\t230"
    with tempfile.TemporaryDirectory() as d:
        copy = Path(d) / "letter_forms.tbl"
        copy.write_text("\n".join(lines), encoding="utf-8")
        faults = check(copy)[0]
    return (len(faults) == 3
            and any(f.startswith(f"letter_forms.tbl:{wrong['00C5']}: U+00C5 decomposes") for f in faults)
            and any("missing the row 1E9B" in f for f in faults)
            and any(f.startswith(f"letter_forms.tbl:{wrong['0345']}: ") for f in faults))


def main():
    path = Path(sys.argv[1])
    faults, letters, ranges = check(path)
    for fault in faults:
        print(fault)
    print(f"{letters} letters, {ranges} mark ranges checked against "
          f"Unicode {unicodedata.unidata_version}: {len(faults)} differ")
    if not faults and not bites(path):
        print("the check missed a row made wrong in a copy of the table")
        return 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
