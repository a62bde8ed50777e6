"""The code generator's text templates: one pattern record, constructor and
printer per template.

Table: codegen/templates.tbl, sections [templates] (name, args, make,
balance) and [pieces] (template, text), described in the table's head.
Each template's indentation balance is checked here against its pieces.

Writes codegen/templates.gen.h (the constructors ZAT<name> and the
catalogue ZAT_TEMPLATES) and codegen/templates.gen.cpp (the records
_SZAT<name> with fields p1, p2, ... by argument position, the printers
_PrZAT<name> with the records run<name><k> of their fixed stretches that
hold line breaks, the constructors and the catalogue). An argument that no piece
prints is accepted and not kept. A template's declaration, record, printer,
constructor and maker are marked by #line as its row in [templates].
"""
import re

from output import LINE_BACK, line_marked
from table import TableError

MARK = re.compile(r"«([^«»]+)»")
KINDS = {"pattern": ("_SZAT0*", "p"), "text": ("char const*", "t"), "int": ("int", "i")}
MAKES = ("node", "static", "nullIfAllNull")
KEYWORDS = {"class", "default", "delete", "new", "operator", "template", "this", "union", "register"}


def cname(arg):
    """The C++ parameter name of an argument."""
    return arg + "_" if arg in KEYWORDS else arg


class Template:
    """One template: its row's name, arguments, make and balance, and the
    pieces its [pieces] rows add."""

    def __init__(self, row, where, path):
        """The template of a [templates] row at `where` (table:line) of
        the table at `path`, its pieces still to come."""
        self.where = where
        self.row = (path, row["_line"])
        self.name = row["name"]
        if not re.match(r"^[A-Z][A-Za-z0-9]*$", self.name):
            raise TableError("%s: bad template name %r" % (where, self.name))
        self.args = []
        for item in row["args"].split():
            name, _, kind = item.partition(":")
            kind = kind or "pattern"
            if kind not in KINDS or not re.match(r"^[A-Za-z][A-Za-z0-9]*$", name):
                raise TableError("%s: bad argument %r" % (where, item))
            if name in [a for a, _ in self.args]:
                raise TableError("%s: argument %s twice" % (where, name))
            self.args.append((name, kind))
        self.make = row["make"] or "node"
        if self.make not in MAKES:
            raise TableError("%s: bad make %r" % (where, self.make))
        if self.make == "static" and self.args:
            raise TableError("%s: a static template takes no arguments" % where)
        try:
            self.balance = int(row["balance"] or "0")
        except ValueError:
            raise TableError("%s: bad balance %r" % (where, row["balance"]))
        self.pieces = []

    def add_row(self, text, where):
        """Adds the pieces of one [pieces] row's text, between its bars:
        literals, arguments and the marks «NL», «+I», «-I», «LF», «TAB»,
        «[», «]»."""
        if len(text) < 2 or text[0] != "|" or text[-1] != "|":
            raise TableError("%s: a row's text stands between bars" % where)
        text = text[1:-1]
        names = [a for a, _ in self.args]
        pos = 0
        for m in MARK.finditer(text):
            if m.start() > pos:
                self.pieces.append(("lit", text[pos:m.start()]))
            word = m.group(1)
            if word == "LF":
                self.pieces.append(("lit", "\n"))
            elif word == "TAB":
                self.pieces.append(("lit", "\t"))
            elif word in ("NL", "+I", "-I", "[", "]"):
                self.pieces.append((word,))
            elif word in names:
                self.pieces.append(("arg", word))
            else:
                raise TableError("%s: %s has no argument %s" % (where, self.name, word))
            pos = m.end()
        if pos < len(text):
            self.pieces.append(("lit", text[pos:]))

    def check(self):
        """Checks the whole template (brackets paired, no step inside
        them, the steps equal to balance, some pieces) and sets `kept`:
        (position, name, kind) of the arguments a piece prints."""
        depth, steps = 0, 0
        for p in self.pieces:
            if p[0] == "[":
                depth += 1
            elif p[0] == "]":
                depth -= 1
            elif p[0] == "+I":
                steps += 1
            elif p[0] == "-I":
                steps -= 1
            if depth not in (0, 1):
                raise TableError("%s: «[» and «]» of %s do not pair" % (self.where, self.name))
            if depth and p[0] in ("+I", "-I"):
                raise TableError("%s: %s changes the indentation inside «[» «]»" % (self.where, self.name))
        if depth:
            raise TableError("%s: «[» of %s is not closed" % (self.where, self.name))
        if steps != self.balance:
            raise TableError("%s: %s leaves %+d steps, the table says %+d"
                                % (self.where, self.name, steps, self.balance))
        if not self.pieces:
            raise TableError("%s: %s has no pieces" % (self.where, self.name))
        used = {p[1] for p in self.pieces if p[0] == "arg"}
        self.kept = [(i, a, k) for i, (a, k) in enumerate(self.args, 1) if a in used]
        if self.make == "nullIfAllNull" and not any(k == "pattern" for _, k in self.args):
            raise TableError("%s: nullIfAllNull needs a pattern argument" % self.where)

    def field(self, name):
        """The record's field (p1, p2, ...) of a kept argument."""
        for i, a, _ in self.kept:
            if a == name:
                return "p%d" % i
        raise AssertionError(name)


def c_string(text):
    """The text as a C++ string literal of its UTF-8 bytes, every byte but
    printable ASCII written in octal."""
    out = []
    for b in text.encode("utf-8"):
        c = chr(b)
        if c == '"' or c == "\\":
            out.append("\\" + c)
        elif 32 <= b < 127:
            out.append(c)
        else:
            out.append("\\%03o" % b)
    return '"' + "".join(out) + '"'


def params(t):
    """The constructor's C++ parameter list."""
    return ", ".join("%s %s" % (KINDS[k][0], cname(a)) for a, k in t.args)


def record(t):
    """The lines of the template's record _SZAT<name>, one field per kept
    argument (a text with its size and whether it is ASCII); none for a
    static template."""
    if t.make == "static":
        return []
    lines = ["struct _SZAT%s : _SZAT0 {" % t.name]
    for i, a, k in t.kept:
        lines.append("    %s p%d;  // %s" % (KINDS[k][0], i, a))
        if k == "text":
            # Measured and looked at once, when the node is made: a node is
            # printed again and again (a data source's function in every
            # file that calls it).
            lines.append("    std::size_t p%dsize;" % i)
            lines.append("    bool p%dascii;" % i)
    return lines + ["};", ""]


# The blanks of one indentation step (indstep in codegen/indent.h).
INDENT_STEP = 3


def printer(t):
    """The printer and, before it, the records of its fixed stretches.

    The pieces between two arguments (or brackets) that hold a line break
    are printed as one stretch: its text as it prints at indentation 0,
    written with one copy there, and each break's depth for any other.
    """
    runs = []
    lines = []
    if t.make != "static" and t.kept:
        lines.append("    auto* n = static_cast<_SZAT%s*>(node);" % t.name)
    else:
        lines.append("    (void)node;")
    pattern_fields = ["n->%s" % t.field(a) for _, a, k in t.kept if k == "pattern"]
    indent = "    "
    run = []

    def flush():
        """Prints the pieces gathered in `run`: a literal and steps, or
        one stretch of its own when a line break is among them."""
        if not run:
            return
        steps = sum(1 if p[0] == "+I" else -1 for p in run if p[0] in ("+I", "-I"))
        if not any(p[0] == "NL" for p in run):
            # Only text and steps: the text does not read the indentation.
            text = "".join(p[1] for p in run if p[0] == "lit")
            if text:
                lines.append("%sZATPrintLiteral(f, %s);" % (indent, c_string(text)))
            call = "IndentIncr" if steps > 0 else "IndentDecr"
            lines.extend("%s%s(f);" % (indent, call) for _ in range(abs(steps)))
        else:
            text, breaks, depth = "", [], 0
            for p in run:
                if p[0] == "lit":
                    text += p[1]
                elif p[0] == "NL":
                    breaks.append((len(text.encode("utf-8")), depth))
                    text += "\n" + " " * (INDENT_STEP * max(depth, 0))
                else:
                    depth += 1 if p[0] == "+I" else -1
            name = "run%s%d" % (t.name, len(runs) // 2 + 1)
            runs.append("ZatBreak const %sBreaks[] = {%s};" % (name, ", ".join("{%d, %d}" % b for b in breaks)))
            runs.append("ZatRun %s = {%s, %d, %d, %sBreaks, %d};"
                        % (name, c_string(text), len(text.encode("utf-8")), len(breaks), name, steps))
            lines.append("%sZATPrintRun(f, %s);" % (indent, name))
        del run[:]

    # The last piece printed (a closing «]» aside), when a pattern, is printed
    # as a tail: chains of templates print without one frame per link.
    last = len(t.pieces) - 1
    while last >= 0 and t.pieces[last][0] == "]":
        last -= 1
    for i, p in enumerate(t.pieces):
        if p[0] in ("lit", "NL", "+I", "-I"):
            run.append(p)
            continue
        flush()
        if p[0] == "arg":
            kind = dict(t.args)[p[1]]
            fld = "n->" + t.field(p[1])
            if kind == "pattern":
                lines.append("%s%s(%s);" % (indent, "ZATPrintTail" if i == last else "ZATPrint", fld))
            elif kind == "text":
                lines.append("%sZATPrintKnownString(f, %s, %ssize, %sascii);" % (indent, fld, fld, fld))
            else:
                lines.append("%sf->PrintInt(f, %s);" % (indent, fld))
        elif p[0] == "[":
            cond = " && ".join("%s != _ZATNULL" % x for x in pattern_fields) or "true"
            lines.append("%sif (%s) {" % (indent, cond))
            indent = "        "
        elif p[0] == "]":
            indent = "    "
            lines.append("    }")
    flush()
    head = []
    if runs:
        head = ["namespace {", ""] + runs + ["", "}  // namespace", ""]
    return head + ["void _PrZAT%s(_SZAT0* node)" % t.name, "{"] + lines + ["}", ""]


def constructor(t):
    """The lines of the constructor ZAT<name>: a static template's shared
    node, or a new node holding the kept arguments (nullIfAllNull: the
    empty pattern when every pattern argument is)."""
    lines = ["_SZAT0* ZAT%s(%s)" % (t.name, params(t)), "{"]
    if t.make == "static":
        lines += ["    return &_szat%s;" % t.name, "}", ""]
        return lines
    if t.make == "nullIfAllNull":
        cond = " && ".join("%s == _ZATNULL" % cname(a) for a, k in t.args if k == "pattern")
        lines.append("    if (%s)" % cond)
        lines.append("        return _ZATNULL;")
    for a, k in t.args:
        if a not in [x for _, x, _ in t.kept]:
            lines.append("    (void)%s;" % cname(a))
    lines.append("    auto* n = static_cast<_SZAT%s*>(MALLOC(sizeof(_SZAT%s)));" % (t.name, t.name))
    lines.append("    n->_print = &_PrZAT%s;" % t.name)
    for i, a, k in t.kept:
        lines.append("    n->p%d = %s;" % (i, cname(a)))
        if k == "text":
            lines.append("    n->p%dsize = std::strlen(%s);" % (i, cname(a)))
            lines.append("    n->p%dascii = asciiOnly(%s, n->p%dsize);" % (i, cname(a), i))
    lines += ["    return n;", "}", ""]
    return lines


def maker(t):
    """The lines of the catalogue's maker make<name>: the constructor over
    an argument array."""
    args = []
    for i, (a, k) in enumerate(t.args):
        args.append("a[%d].%s" % (i, KINDS[k][1]))
    return ["_SZAT0* make%s(ZatArg const* a)" % t.name, "{",
            "    (void)a;", "    return ZAT%s(%s);" % (t.name, ", ".join(args)), "}", ""]


def read(tables):
    """The templates of the tables in row order, their pieces added and
    checked; a name standing twice or a piece of no template is a fault."""
    templates = {}
    order = []
    for table in tables:
        for row in table.rows("templates"):
            t = Template(row, "%s:%d" % (table.path.name, row["_line"]), table.path)
            if t.name in templates:
                raise TableError("%s: template %s twice (%s)" % (t.where, t.name, templates[t.name].where))
            templates[t.name] = t
            order.append(t)
        for row in table.rows("pieces"):
            where = "%s:%d" % (table.path.name, row["_line"])
            t = templates.get(row["template"])
            if t is None:
                raise TableError("%s: unknown template %s" % (where, row["template"]))
            t.add_row(row["text"], where)
    for t in order:
        t.check()
    return order


def generate(tables, out):
    """Writes codegen/templates.gen.h and codegen/templates.gen.cpp."""
    order = read(tables)
    h = ["// The code generator's templates: one constructor per template of",
         "// codegen/templates.tbl, and their catalogue.",
         "#ifndef WEBVL_CODEGEN_TEMPLATES_GEN_H", "#define WEBVL_CODEGEN_TEMPLATES_GEN_H", "",
         '#include "codegen/zat.h"', ""]
    for t in order:
        h += line_marked(["_SZAT0* ZAT%s(%s);" % (t.name, params(t))], *t.row)
    h += [LINE_BACK, "",
          "// One argument of a template in the catalogue.",
          "union ZatArg {",
          "    _SZAT0* p;",
          "    char const* t;",
          "    int i;",
          "};",
          "",
          "// A template as data: its name, its arguments' names and kinds ('p'",
          "// pattern, 't' text, 'i' int), the indentation steps it leaves behind and",
          "// its constructor over an argument array.",
          "struct ZatTemplateInfo {",
          "    char const* name;",
          "    int argc;",
          "    char const* const* argNames;",
          "    char const* kinds;",
          "    int balance;",
          "    _SZAT0* (*make)(ZatArg const* args);",
          "};",
          "extern ZatTemplateInfo const ZAT_TEMPLATES[];",
          "extern int const ZAT_TEMPLATE_COUNT;",
          "", "#endif", ""]
    out.write("codegen/templates.gen.h", "\n".join(h))

    c = ['#include "codegen/templates.gen.h"', "", '#include "codegen/indent.h"',
         '#include "codegen/zat_output.h"', "", "#include <cstring>", "", "namespace {", ""]
    for t in order:
        r = record(t)
        c += line_marked(r[:-1], *t.row) + [LINE_BACK, ""] if r else []
    c += ["}  // namespace", ""]
    for t in order:
        c.append("void _PrZAT%s(_SZAT0* node);" % t.name)
    c.append("")
    for t in order:
        if t.make == "static":
            c += ["static _SZAT0 _szat%s = {&_PrZAT%s};" % (t.name, t.name)]
    c.append("")
    for t in order:
        c += line_marked(printer(t) + constructor(t)[:-1], *t.row) + [LINE_BACK, ""]
    c += ["namespace {", ""]
    for t in order:
        names = ", ".join('"%s"' % a for a, _ in t.args) or "nullptr"
        c += line_marked(maker(t) + ["char const* const names%s[] = {%s};" % (t.name, names)], *t.row)
        c += [LINE_BACK, ""]
    c += ["}  // namespace", "", "ZatTemplateInfo const ZAT_TEMPLATES[] = {"]
    for t in order:
        kinds = "".join(KINDS[k][1] for _, k in t.args)
        c.append('    {"%s", %d, names%s, "%s", %d, &make%s},'
                 % (t.name, len(t.args), t.name, kinds, t.balance, t.name))
    c += ["};", "int const ZAT_TEMPLATE_COUNT = %d;" % len(order), ""]
    out.write("codegen/templates.gen.cpp", "\n".join(c))
