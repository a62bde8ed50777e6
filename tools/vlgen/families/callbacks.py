"""The plain script call-back wrappers of the view-processing core.

Table: viewcore/callbacks/callbacks.tbl, one section per module ([vlAccess], [vlDraw],
[vlLog], [vlMessage], [vlProperty], [vlSystem]) with the columns wrapper, params,
result, command, args, ifnull, nullresult, orelse (see the table's head).

Every wrapper evaluates its command word (one Tcl object per wrapper, kept
for the process) and its arguments, one word each, with vlCall (as
VLValue::eval the list of them, without building the list) and wraps the
interpreter's result in its result class. Value parameters are taken by
const reference: the words are the caller's objects, so a call counts no
reference and makes no value per argument. Writes viewcore/callbacks/callbacks.gen.h (the
declarations) and one viewcore/callbacks/<module>.gen.cpp per section; a
wrapper's declaration and definition are marked by #line as its row.
"""

from output import LINE_BACK, line_marked
from table import TableError

MODULES = {
    "vlAccess": "vl_access",
    "vlDraw": "vl_draw",
    "vlLog": "vl_log",
    "vlMessage": "vl_message",
    "vlProperty": "vl_property",
    "vlSystem": "vl_system",
}
VALUES = ("VLValue", "VLObjectPointer", "VLString", "VLList", "VLInt", "VLPoint",
          "VLPointArray", "VLRegion")
RESULTS = ("none", "int") + VALUES


def parameters(params, where):
    """The C++ parameter list of the table's params: a value class by const
    reference, an int by value."""
    if not params:
        return ""
    out = []
    for param in params.split(","):
        words = param.split()
        if len(words) != 2 or words[0] not in VALUES + ("int",):
            raise TableError("%s: bad parameter %r" % (where, param.strip()))
        kind, name = words
        out.append("%s %s" % (kind, name) if kind == "int" else "%s const& %s" % (kind, name))
    return ", ".join(out)


class Wrapper:
    def __init__(self, row, where, path):
        self.where = where
        self.row = (path, row["_line"])
        self.name = row["wrapper"]
        self.params = parameters(row["params"], where)
        self.result = row["result"]
        self.command = row["command"]
        self.args = [a.strip() for a in row["args"].split(";") if a.strip()]
        self.ifnull = row["ifnull"]
        self.nullresult = row["nullresult"]
        self.orelse = row["orelse"]
        if not self.name:
            raise TableError("%s: wrapper without a name" % where)
        if self.result not in RESULTS:
            raise TableError("%s: bad result %r" % (where, self.result))
        if not self.command and len(self.args) != 1:
            raise TableError("%s: a wrapper that evaluates nothing returns one expression" % where)
        if self.ifnull and not self.nullresult and self.result != "none":
            raise TableError("%s: ifnull needs a nullresult" % where)
        if self.orelse and self.result in ("none", "int"):
            raise TableError("%s: orelse needs a value result" % where)

    def return_type(self):
        return "void" if self.result == "none" else self.result

    def signature(self):
        return "%s %s(%s)" % (self.return_type(), self.name, self.params)

    def call(self):
        # One command word per wrapper for the process (VL_WORD): the
        # interpreter keeps the command's lookup in it from call to call.
        items = ['VL_WORD("%s")' % self.command] + self.args
        return "vlCall(%s)" % ", ".join(items)

    def body(self):
        if not self.command:
            return ["    return %s;" % self.args[0]]
        lines = []
        if self.orelse:
            value = "%s(%s)" % (self.result, self.call())
            if self.ifnull:
                value = "%s.isNull() ? %s(%s) : %s" % (self.ifnull, self.result,
                                                       self.nullresult, value)
            # Returned by name, so that the result is moved out, not copied.
            lines.append("    %s result = %s;" % (self.result, value))
            lines.append("    if (result.isNull())")
            lines.append("        return %s(%s);" % (self.result, self.orelse))
            lines.append("    return result;")
            return lines
        if self.ifnull:
            lines.append("    if (%s.isNull())" % self.ifnull)
            lines.append("        return%s;" % ("" if self.result == "none" else " " + self.nullresult))
        if self.result == "none":
            lines.append("    %s;" % self.call())
        elif self.result == "int":
            lines.append("    return VLInt(%s).getInt();" % self.call())
        else:
            lines.append("    return %s(%s);" % (self.result, self.call()))
        return lines


def generate(tables, out):
    sections = {}
    for t in tables:
        for name in t.sections:
            if name not in MODULES:
                raise TableError("%s:%d: unknown module section [%s]" % (t.path.name, t.section_lines[name], name))
            rows = sections.setdefault(name, [])
            for row in t.rows(name):
                rows.append(Wrapper(row, "%s:%d" % (t.path.name, row["_line"]), t.path))
    missing = [m for m in MODULES if m not in sections]
    if missing:
        raise TableError("%s: no section for module(s) %s" % (", ".join(t.path.name for t in tables), ", ".join(missing)))

    seen = {}
    for rows in sections.values():
        for w in rows:
            key = (w.name, " ".join(w.params.split()))
            if key in seen:
                raise TableError("%s: %s(%s) stands twice (%s)" % (w.where, w.name, w.params, seen[key]))
            seen[key] = w.where

    head = [
        "// Declarations of the plain script call-back wrappers.",
        "#ifndef WEBVL_VIEWCORE_CALLBACKS_GEN_H",
        "#define WEBVL_VIEWCORE_CALLBACKS_GEN_H",
        "",
        '#include "runtime/geometry.h"',
        '#include "runtime/vl_handle.h"',
        '#include "runtime/vl_value.h"',
        "",
    ]
    for module in MODULES:
        head.append("// %s" % module)
        for w in sections[module]:
            head += line_marked(["%s;" % w.signature()], *w.row)
        head += [LINE_BACK, ""]
    head += ["#endif", ""]
    out.write("viewcore/callbacks/callbacks.gen.h", "\n".join(head))

    for module, stem in MODULES.items():
        text = ['#include "viewcore/callbacks/callbacks.h"', ""]
        for w in sections[module]:
            text += line_marked([w.signature(), "{"] + w.body() + ["}"], *w.row)
            text += [LINE_BACK, ""]
        out.write("viewcore/callbacks/%s.gen.cpp" % stem, "\n".join(text))
