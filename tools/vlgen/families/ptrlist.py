"""Named pointer-list instances over the template of runtime/ptr_list.h.

Table: section [output], one row with the column `header`: the generated
header's path below the output root (for example runtime/void_ptr_list.gen.h);
section [lists], one row per instance with the columns `name` (the instance
is <name>PtrList, e.g. Void), `element` (the C++ element type; cells hold
pointers to it) and `include` (a header declaring the element type, or -).

For each instance the header declares the cell type _<name>PtrLE, the list
type <name>PtrList, the module <name>PtrListModule and the operations
Finl<name>PtrList, Cons<name>PtrList, ... Sum<name>PtrList as references to
the module's functions, each instance's lines marked as its row by #line.
"""

OPERATIONS = (
    "Finl", "Cons", "Head", "Tail", "Length", "IthElem", "Copy", "App", "AppEl",
    "InsertAfter", "OrderedInsert", "RefEndCons", "RefEndApp", "ElemIn",
    "AddToSet", "AddToOrderedSet", "Map", "Comp", "Sum",
)

from output import LINE_BACK, line_marked
from table import TableError


def guard(path):
    return "WEBVL_GEN_" + "".join(c.upper() if c.isalnum() else "_" for c in path)


def instance(table, row):
    name, element = row["name"], row["element"]
    if not name or not element:
        raise TableError("%s:%d: an instance needs a name and an element type" % (table.path.name, row["_line"]))
    lst = name + "PtrList"
    lines = [
        "// %s: lists of %s*." % (lst, element),
        "struct %sNames {" % lst,
        "    static char const* name() { return \"%s\"; }" % lst,
        "};",
        "typedef PtrListModule<%s, %sNames> %sModule;" % (element, lst, lst),
        "typedef %sModule::Cell _%sPtrLE;" % (lst, name),
        "typedef %sModule::List %s;" % (lst, lst),
    ]
    for op in OPERATIONS:
        lines.append("inline constexpr auto& %s%s = %sModule::%s;" % (op, lst, lst, op))
    return [""] + line_marked(lines, table.path, row["_line"]) + [LINE_BACK]


def generate(tables, out):
    for table in tables:
        outputs = table.rows("output")
        if len(outputs) != 1 or not outputs[0]["header"]:
            line = table.section_lines.get("output", 1)
            raise TableError("%s:%d: [output] needs one header" % (table.path.name, line))
        header = outputs[0]["header"]
        rows = table.rows("lists")
        includes = sorted({r["include"] for r in rows if r["include"]})
        text = ["#ifndef " + guard(header), "#define " + guard(header), "",
                "#include \"runtime/ptr_list.h\""]
        text += ["#include \"%s\"" % inc for inc in includes]
        for row in rows:
            text += instance(table, row)
        text += ["", "#endif", ""]
        out.write(header, "\n".join(text))
