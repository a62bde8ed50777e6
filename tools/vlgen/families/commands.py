"""The ::c command procedures and their registration.

Tables: tclinterface/commands.tbl (section [generic]: the generic commands in
registration order) and the model's element-type table (section [types]:
one row per element type in the registry's order, column `type`), optionally
with a section [views] of the view processors (columns `view`, `root`).

Writes tclinterface/commands.gen.cpp: one procedure tclinter_<name> per
command, made from the one template below (a generic command's lines marked
as its row by #line), and registerCommands(), which
registers them in order: the generic commands, then per element type
<Type>_new, <Type>_type and the start commands of the views rooted there.
"""

KINDS = ("object", "value", "integer", "point")
RESULTS = ("handle", "boolean", "integer", "string", "value", "none")


from output import LINE_BACK, line_marked
from table import TableError


class Command:
    def __init__(self, name, params, result, operation, where, row=None):
        self.name = name
        self.params = params        # list of (name, kind, class)
        self.result = result
        self.operation = operation
        self.where = where          # "table:line" of the row it comes from
        self.row = row              # (table path, line) of a generic command's row


def parse_params(text, where):
    params = []
    for item in text.split():
        parts = item.split(":")
        if len(parts) < 2 or parts[1] not in KINDS:
            raise TableError("%s: bad parameter %r" % (where, item))
        if parts[1] == "object" and len(parts) != 3:
            raise TableError("%s: object parameter %r needs a class" % (where, item))
        params.append((parts[0], parts[1], parts[2] if len(parts) > 2 else ""))
    return params


def conversion(param, index):
    name, kind, cls = param
    arg = "objv[%d]" % index
    if kind == "object":
        return "%s* param_%s = cmd::objectParam<%s>(%s);" % (cls, name, cls, arg)
    if kind == "value":
        return "VLValue param_%s(%s);" % (name, arg)
    if kind == "integer":
        return "VLInt param_%s(%s);" % (name, arg)
    return "VLPoint param_%s(%s);" % (name, arg)


def result_statement(cmd):
    op = cmd.operation
    if cmd.result == "none":
        return "%s;" % op
    return "cmd::%sResult(interp, %s);" % (cmd.result, op)


def procedure(cmd):
    n = len(cmd.params)
    lines = [
        "int tclinter_%s(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[])" % cmd.name,
        "{",
        "    if (objc != %d)" % (n + 1),
        "        return cmd::countError(interp, \"Function '%s' needs %d parameters.\");" % (cmd.name, n),
        "    int errorpos = 0;",
        "    try {",
        "        try {",
    ]
    for i, p in enumerate(cmd.params, 1):
        lines.append("            errorpos = %d;" % i)
        lines.append("            " + conversion(p, i))
    if n:
        lines.append("            errorpos = 0;")
    lines += [
        "            " + result_statement(cmd),
        "            return TCL_OK;",
        "        } catch (std::bad_cast const&) {",
        "            throw VLString(\"Bad cast\");",
        "        }",
        "    } catch (VLString const& e) {",
        "        return cmd::failure(interp, errorpos, e.getStringRep());",
        "    } catch (std::exception const& e) {",
        "        return cmd::failure(interp, errorpos, e.what());",
        "    }",
        "}",
    ]
    if cmd.row:
        lines = line_marked(lines, *cmd.row)
    return "\n".join(lines + [""])


def generate(tables, out):
    generic = []
    types = []
    views = []
    for t in tables:
        if "generic" in t.sections:
            for row in t.rows("generic"):
                where = "%s:%d" % (t.path.name, row["_line"])
                if row["result"] not in RESULTS:
                    raise TableError("%s: bad result kind %r" % (where, row["result"]))
                generic.append(Command(row["name"], parse_params(row["params"], where),
                                       row["result"], row["operation"], where, (t.path, row["_line"])))
        if "types" in t.sections:
            types = [(row["type"], row.where) for row in t.rows("types")]
        if "views" in t.sections:
            views = [(row["view"], row["root"], row.where) for row in t.rows("views")]

    ordered = list(generic)
    for ty, where in types:
        ordered.append(Command(ty + "_new", [], "handle", "new ME%s()" % ty, where))
        ordered.append(Command(ty + "_type", [], "handle", "ME%s::getStaticTypeId()" % ty, where))
        for view, root, view_where in views:
            if root == ty:
                ordered.append(Command("startProcessor_" + view, [("obj", "object", "ME" + ty)],
                                       "none", "param_obj->startProcessor_%s()" % view, view_where))

    first = {}
    for c in ordered:
        if c.name in first:
            raise TableError("%s: the command name %s stands twice (%s)" % (c.where, c.name, first[c.name]))
        first[c.name] = c.where

    text = [
        '#include "tclinterface/command_registry.h"',
        '#include "tclinterface/command_operations.h"',
        "",
        "#include <exception>",
        "#include <typeinfo>",
        "",
        "namespace {",
        "",
    ]
    text += [procedure(c) for c in ordered if c.row] + [LINE_BACK]
    text += [procedure(c) for c in ordered if not c.row]
    text += ["}  // namespace", "",
             "int const COMMAND_COUNT = %d;" % len(ordered), "",
             "void registerCommands(Tcl_Interp* interp)", "{"]
    for c in ordered:
        text.append('    Tcl_CreateObjCommand(interp, "::c::%s", tclinter_%s, nullptr, nullptr);'
                    % (c.name, c.name))
    text += ["}", ""]
    out.write("tclinterface/commands.gen.cpp", "\n".join(text))
