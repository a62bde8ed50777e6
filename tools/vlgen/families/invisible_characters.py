"""The characters that refusals quote and the site's log writes as escapes.

Table: codegen/invisible_characters.tbl, section [ranges] with the columns
`first`, `last` (code points in hexadecimal), `property` (Cc, Zl, Zp, Cf or
Default_Ignorable_Code_Point) and `name` (the data file's, unread). Ranges
may overlap; their union above ASCII is the set (ASCII's controls are
escaped as bytes by the quote's and the log's own rules).

Writes codegen/invisible_characters.gen.cpp: INVISIBLE_RANGES /
INVISIBLE_RANGE_COUNT, the set as sorted ranges that neither overlap nor
touch, and INVISIBLE_UTF8_PATTERN, a PCRE pattern over bytes (no u flag)
that matches the standard UTF-8 of one character of the set, and nothing
else (declared in codegen/invisible_characters.h).
"""

from table import TableError, code_point

PROPERTIES = ("Cc", "Zl", "Zp", "Cf", "Default_Ignorable_Code_Point")


def merged(ranges):
    """The ranges' union above ASCII, sorted, each range apart from the next."""
    out = []
    for first, last in sorted(ranges):
        first = max(first, 0x80)
        if first > last:
            continue
        if out and first <= out[-1][1] + 1:
            out[-1][1] = max(out[-1][1], last)
        else:
            out.append([first, last])
    return [tuple(r) for r in out]


def _utf8(code):
    return list(chr(code).encode("utf-8"))


def utf8_sequences(first, last):
    """The range as sequences of byte ranges, one per byte of the encoding:
    split where the encoding's length changes, then where a continuation
    byte would not run over its whole range below a fixed lead."""
    for bound in (0x7F, 0x7FF, 0xFFFF):
        if first <= bound < last:
            return utf8_sequences(first, bound) + utf8_sequences(bound + 1, last)
    for i in range(1, len(_utf8(first))):
        m = (1 << (6 * i)) - 1
        if first & ~m != last & ~m:
            if first & m:
                return utf8_sequences(first, first | m) + utf8_sequences((first | m) + 1, last)
            if last & m != m:
                return utf8_sequences(first, (last & ~m) - 1) + utf8_sequences(last & ~m, last)
    return [list(zip(_utf8(first), _utf8(last)))]


def _byte_class(ranges):
    """A PCRE class of the byte ranges (a single byte without brackets)."""
    spans = []
    for lo, hi in sorted(ranges):
        if spans and lo <= spans[-1][1] + 1:
            spans[-1][1] = max(spans[-1][1], hi)
        else:
            spans.append([lo, hi])
    if len(spans) == 1 and spans[0][0] == spans[0][1]:
        return "\\x%02X" % spans[0][0]
    return "[%s]" % "".join("\\x%02X" % lo if lo == hi else "\\x%02X-\\x%02X" % (lo, hi) for lo, hi in spans)


def _alternatives(sequences):
    """The sequences as alternatives, those of one first byte range sharing
    it, first ranges whose rests read alike sharing one class."""
    firsts = {}
    for s in sequences:
        firsts.setdefault(s[0], []).append(s[1:])
    by_rest = {}
    for first in sorted(firsts):
        rests = firsts[first]
        text = "" if rests == [[]] else _pattern(rests)
        by_rest.setdefault(text, []).append(first)
    return [_byte_class(fs) + rest for rest, fs in by_rest.items()]


def _pattern(sequences):
    parts = _alternatives(sequences)
    return parts[0] if len(parts) == 1 else "(?:%s)" % "|".join(parts)


def utf8_pattern(ranges):
    """The top-level alternatives that match the characters of the ranges."""
    return "|".join(_alternatives([s for r in ranges for s in utf8_sequences(*r)]))


def read(tables):
    ranges = []
    for t in tables:
        for row in t.rows("ranges"):
            first, last = code_point(t, row, "first"), code_point(t, row, "last")
            if last < first or row["property"] not in PROPERTIES:
                raise TableError("%s:%d: bad range or property" % (t.path.name, row["_line"]))
            ranges.append((first, last))
    return merged(ranges)


def generate(tables, out):
    ranges = read(tables)
    pattern = utf8_pattern(ranges)
    lines = ["// The characters shown as escapes, sorted, and their pattern.",
             '#include "codegen/invisible_characters.h"', "",
             "CodeRange const INVISIBLE_RANGES[] = {"]
    lines += ["    {0x%04X, 0x%04X}," % r for r in ranges]
    lines += ["};", "int const INVISIBLE_RANGE_COUNT = %d;" % len(ranges), "",
              'char const INVISIBLE_UTF8_PATTERN[] = "%s";' % pattern.replace("\\", "\\\\"), ""]
    out.write("codegen/invisible_characters.gen.cpp", "\n".join(lines))
