#!/usr/bin/env python3
"""Writes codegen/invisible_characters.tbl from the Unicode character
database's files: the ranges of the control characters (Cc), the line and
paragraph separators (Zl, Zp) and the format characters (Cf) of
extracted/DerivedGeneralCategory.txt and the ranges of
Default_Ignorable_Code_Point of DerivedCoreProperties.txt, each as the file
lists it, with the names its comment gives.

Usage: invisible_characters_rows.py [UCD_DIR] > codegen/invisible_characters.tbl
UCD_DIR defaults to /usr/share/unicode (Debian's package unicode-data). The
build does not read these files: the table is written once per Unicode
version and committed."""
import re
import sys
from pathlib import Path

# A file below UCD_DIR and the values of its second field taken (the
# property column's text); a row's comment may begin with the general
# category and the count of a range before the names.
SOURCES = [
    ("extracted/DerivedGeneralCategory.txt", ("Cc", "Zl", "Zp", "Cf")),
    ("DerivedCoreProperties.txt", ("Default_Ignorable_Code_Point",)),
]
ROW = re.compile(r"^([0-9A-F]{4,6})(?:\.\.([0-9A-F]{4,6}))?\s*;\s*(\S+)\s*#\s*(?:[A-Z][a-z&]\s+)?(?:\[\d+\]\s+)?(.*)$")
VERSION = re.compile(r"^#\s*\S+-(\d+\.\d+\.\d+)\.txt")


def rows(path, wanted):
    """The version the file names and its rows of the wanted values."""
    lines = path.read_text(encoding="utf-8").splitlines()
    version = VERSION.match(lines[0])
    if not version:
        raise SystemExit("%s: no version in its first line" % path)
    found = []
    for line in lines:
        m = ROW.match(line)
        if m and m.group(3) in wanted:
            first, last, value, name = m.groups()
            found.append((wanted.index(value), int(first, 16), int(last or first, 16), value, name.strip()))
    return version.group(1), [r[1:] for r in sorted(found)]


def main(argv):
    ucd = Path(argv[1] if len(argv) > 1 else "/usr/share/unicode")
    versions = set()
    table = []
    for name, wanted in SOURCES:
        version, found = rows(ucd / name, wanted)
        if not found:
            raise SystemExit("%s: none of %s" % (name, ", ".join(wanted)))
        versions.add(version)
        table.extend(found)
    if len(versions) != 1:
        raise SystemExit("the files are of different Unicode versions: %s" % ", ".join(sorted(versions)))
    version = versions.pop()
    print("""# The characters that show nothing or move the rest of the line, which a
# refusal's quote of a model text (codegen/quoted_text.h) and a line of the
# generated site's log (log_text() in codegen/templates.tbl) show as
# escapes (family invisible_characters). The rows of Unicode %s's files,
# as they list them, written by tools/invisible_characters_rows.py:
#   extracted/DerivedGeneralCategory.txt: General_Category Cc (controls),
#     Zl, Zp (line and paragraph separator), Cf (format characters);
#   DerivedCoreProperties.txt: Default_Ignorable_Code_Point.
# Ranges of two properties overlap. Code points in hexadecimal, the names
# as the files' comments give them.

[ranges]
first\tlast\tproperty\tname""" % version)
    for first, last, value, name in table:
        print("%04X\t%04X\t%s\t%s" % (first, last, value, name))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
