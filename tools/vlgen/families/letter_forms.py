"""The letters and marks file names are compared by for collisions.

Table: codegen/letter_forms.tbl, section [letters] with the columns
`letter`, `base` and `mark` (code points in hexadecimal: the letter's
canonical decomposition into a letter and one combining mark), section
[marks] with `first`, `last` and `class` (a range of marks of one
canonical combining class).

Writes codegen/letter_forms.gen.cpp: LETTER_FORMS / LETTER_FORM_COUNT,
sorted by letter, and MARK_CLASSES / MARK_CLASS_COUNT, sorted by range
(declared in codegen/name_folding.h).
"""


from table import TableError, code_point


def _code(t, row, column):
    return code_point(t, row, column, least=1)


def generate(tables, out):
    letters = {}
    marks = []
    for t in tables:
        for row in t.rows("letters"):
            letter = _code(t, row, "letter")
            if letter in letters:
                raise TableError("%s:%d: letter %04X twice" % (t.path.name, row["_line"], letter))
            letters[letter] = (_code(t, row, "base"), _code(t, row, "mark"))
        for row in t.rows("marks"):
            first, last = _code(t, row, "first"), _code(t, row, "last")
            if last < first or not row["class"].isdigit() or int(row["class"]) > 254:
                raise TableError("%s:%d: bad range or class" % (t.path.name, row["_line"]))
            marks.append((first, last, int(row["class"]), "%s:%d" % (t.path.name, row["_line"])))
    marks.sort()
    for (a, b, _, at), (c, _d, _e, later) in zip(marks, marks[1:]):
        if c <= b:
            raise TableError("%s: mark range from %04X overlaps the range %04X-%04X (%s)" % (later, c, a, b, at))
    marks = [m[:3] for m in marks]
    lines = ["// The letters taken apart and the marks' classes, sorted.",
             '#include "codegen/name_folding.h"', "",
             "LetterForm const LETTER_FORMS[] = {"]
    lines += ["    {0x%04X, 0x%04X, 0x%04X}," % (k, *letters[k]) for k in sorted(letters)]
    lines += ["};", "int const LETTER_FORM_COUNT = %d;" % len(letters), ""]
    lines += ["MarkClass const MARK_CLASSES[] = {"]
    lines += ["    {0x%04X, 0x%04X, %d}," % m for m in marks]
    lines += ["};", "int const MARK_CLASS_COUNT = %d;" % len(marks), ""]
    out.write("codegen/letter_forms.gen.cpp", "\n".join(lines))
