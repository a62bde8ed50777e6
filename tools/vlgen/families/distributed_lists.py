"""The distributed list slots of the drawing views.

Table: viewcore/layout/distributed_lists.tbl, section [lists] with the columns
view, owner, direction, elementDistance, minWidth, container, alignX,
alignY, separator (see the table's head).

Writes viewcore/layout/distributed_lists.gen.h (one constant VPListSlot
vpList_<view>_<owner> per row and the list of all of them, in table order)
and viewcore/layout/distributed_lists.gen.cpp (their values); a constant's
declaration and definition are marked by #line as its row.
"""
import re

from output import LINE_BACK, line_marked
from table import TableError

ALIGN_X = {"left": "ALIGN_LEFT", "center": "ALIGN_CENTER", "right": "ALIGN_RIGHT", "scale": "ALIGN_SCALE",
           "": "ALIGN_SCALE", "caller": "VP_BY_VIEW"}
ALIGN_Y = {"top": "ALIGN_TOP", "center": "ALIGN_CENTER", "bottom": "ALIGN_BOTTOM", "scale": "ALIGN_SCALE",
           "": "ALIGN_SCALE", "caller": "VP_BY_VIEW"}
DIRECTIONS = {"1": "1", "2": "2", "caller": "VP_BY_VIEW"}
IDENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")


def literal(text):
    return '"%s"' % text.replace("\\", "\\\\").replace('"', '\\"')


def number(text, at, what):
    if not re.match(r"^[0-9]+$", text):
        raise TableError("%s: %s %r is no count" % (at, what, text))
    return int(text)


def rows(table):
    out = []
    seen = {}
    for row in table.rows("lists"):
        at = "%s:%d" % (table.path.name, row["_line"])
        view, owner = row["view"], row["owner"]
        if not IDENT.match(view) or not IDENT.match(owner):
            raise TableError("%s: view and owner are names" % at)
        if (view, owner) in seen:
            raise TableError("%s: %s %s twice (%s)" % (at, view, owner, seen[(view, owner)]))
        seen[(view, owner)] = at
        if row["direction"] not in DIRECTIONS:
            raise TableError("%s: direction %r" % (at, row["direction"]))
        if row["alignX"] not in ALIGN_X or row["alignY"] not in ALIGN_Y:
            raise TableError("%s: alignment %r/%r" % (at, row["alignX"], row["alignY"]))
        values = [literal(view), literal(owner), DIRECTIONS[row["direction"]],
                  str(number(row["elementDistance"], at, "elementDistance")),
                  str(number(row["minWidth"], at, "minWidth")), literal(row["container"]),
                  ALIGN_X[row["alignX"]], ALIGN_Y[row["alignY"]], literal(row["separator"])]
        out.append(("vpList_%s_%s" % (view, owner), values, (table.path, row["_line"])))
    return out


def generate(tables, out):
    if len(tables) != 1:
        raise TableError("%s: the list slots come from one table" % (", ".join(t.path.name for t in tables) or "no table"))
    slots = rows(tables[0])
    head = [
        "// The distributed list slots of the drawing views, one constant each.",
        "#ifndef WEBVL_VIEWCORE_DISTRIBUTED_LISTS_GEN_H",
        "#define WEBVL_VIEWCORE_DISTRIBUTED_LISTS_GEN_H",
        "",
        '#include "viewcore/layout/vp_list_slot.h"',
        "",
    ]
    for name, _, row in slots:
        head += line_marked(["extern VPListSlot const %s;" % name], *row)
    head += [
        LINE_BACK,
        "",
        "inline constexpr int vpListSlotCount = %d;" % len(slots),
        "extern VPListSlot const* const vpListSlots[vpListSlotCount];",
        "",
        "#endif",
        "",
    ]
    out.write("viewcore/layout/distributed_lists.gen.h", "\n".join(head))
    text = ['#include "viewcore/layout/distributed_lists.gen.h"', "", '#include "runtime/geometry.h"', ""]
    for name, values, row in slots:
        text += line_marked(["VPListSlot const %s = {%s};" % (name, ", ".join(values))], *row)
    text += [LINE_BACK, "", "VPListSlot const* const vpListSlots[vpListSlotCount] = {"]
    text += ["    &%s," % name for name, _, _ in slots]
    text += ["};", ""]
    out.write("viewcore/layout/distributed_lists.gen.cpp", "\n".join(text))
