"""The drawing specifications of the diagram views.

Table: viewcore/drawing/drawings.tbl with the sections [colors], [styles],
[drawings], [figures], [containers], [dummies] and [stretch] (see the
table's head).

Writes viewcore/drawing/drawings.gen.h (the colour constants, one class
T<name>Drawing per drawing, its global <name>Drawing and the list of all
drawings) and viewcore/drawing/drawings.gen.cpp (each class's draw(), the globals
in the order of [drawings], the list). A class derives from
VisVectorDrawing and has no fields; its draw() declares the drawing's
figures with their points, then its containers, its dummy containers, its
stretch intervals in x and those in y, each in the order of the rows.
A class's declaration and draw() are marked by #line as the drawing's row,
each declaration in draw() as the row it comes from.
"""
import re

from output import LINE_BACK, line_marked
from table import TableError

KINDS = ("roundedRectangle", "line", "image", "text")
# Kinds whose option string stands in the figure's row instead of a style.
INLINE_KINDS = ("image", "text")
ALIGN_X = {"left": "VisAlignLeft", "center": "VisAlignCenter", "right": "VisAlignRight",
           "scale": "VisAlignScale"}
ALIGN_Y = {"top": "VisAlignTop", "center": "VisAlignCenter", "bottom": "VisAlignBottom",
           "scale": "VisAlignScale"}
IDENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")


def where(table, row):
    return "%s:%d" % (table.path.name, row["_line"])


def ident(text, at):
    if not IDENT.match(text):
        raise TableError("%s: %r is no name" % (at, text))
    return text


def ints(text, at, count=None):
    try:
        values = [int(v) for v in text.split()]
    except ValueError:
        raise TableError("%s: %r is no list of integers" % (at, text))
    if count is not None and len(values) != count:
        raise TableError("%s: %d numbers wanted, got %r" % (at, count, text))
    return values


def literal(text):
    return '"%s"' % text.replace("\\", "\\\\").replace('"', '\\"')


class Drawing:
    def __init__(self, name, drawn_for, row):
        self.name = name
        self.drawn_for = drawn_for
        self.row = row        # (table path, line)
        # Each entry ends with the line of its row.
        self.figures = []     # (kind, style constant or literal, points, line)
        self.containers = []  # (name, corners, alignX, alignY, line)
        self.dummies = []     # (name, line)
        self.stretch = {"x": [], "y": []}  # (left, right, priority, quantum, line)

    def cls(self):
        return "T%sDrawing" % self.name

    def obj(self):
        return "%sDrawing" % self.name

    def body(self):
        path = self.row[0]
        lines = []
        for kind, style, points, line in self.figures:
            figure = ["    figure(%d, %s, %s);" % (len(points) // 2, literal(kind), style)]
            for i in range(0, len(points), 2):
                figure.append("    point(%d, %d);" % (points[i], points[i + 1]))
            lines += line_marked(figure, path, line)
        for name, c, ax, ay, line in self.containers:
            lines += line_marked(["    container(%s, %d, %d, %d, %d, %s, %s);"
                                  % (literal(name), c[0], c[1], c[2], c[3], ALIGN_X[ax], ALIGN_Y[ay])],
                                 path, line)
        for name, line in self.dummies:
            lines += line_marked(["    dummyContainer(%s);" % literal(name)], path, line)
        for axis in ("x", "y"):
            for left, right, priority, quantum, line in self.stretch[axis]:
                lines += line_marked(["    stretch%s(%d, %d, %d, %d);"
                                      % (axis.upper(), left, right, priority, quantum)], path, line)
        return lines


def read(table):
    colors = []
    for row in table.rows("colors"):
        at = where(table, row)
        colors.append((ident(row["name"], at), row["value"]))

    styles = {}
    style_rows = {}
    for row in table.rows("styles"):
        at = where(table, row)
        name = ident(row["style"], at)
        if name in styles:
            raise TableError("%s: style %s twice (%s)" % (at, name, style_rows[name]))
        style_rows[name] = at
        if row["kind"] not in KINDS or row["kind"] in INLINE_KINDS:
            raise TableError("%s: a style is for roundedRectangle or line, not %r" % (at, row["kind"]))
        styles[name] = (row["kind"], row["options"])

    drawings = {}
    order = []
    for row in table.rows("drawings"):
        at = where(table, row)
        name = ident(row["name"], at)
        if name in drawings:
            raise TableError("%s: drawing %s twice (%s:%d)" % (at, name, table.path.name, drawings[name].row[1]))
        drawings[name] = Drawing(name, row["drawnFor"], (table.path, row["_line"]))
        order.append(drawings[name])

    def drawing(row):
        at = where(table, row)
        if row["drawing"] not in drawings:
            raise TableError("%s: no drawing %r in [drawings]" % (at, row["drawing"]))
        return drawings[row["drawing"]], at

    for row in table.rows("figures"):
        d, at = drawing(row)
        points = ints(row["points"], at)
        if not points or len(points) % 2:
            raise TableError("%s: points come as x y pairs" % at)
        figure = row["figure"]
        if figure in INLINE_KINDS:
            if not row["options"]:
                raise TableError("%s: an %s figure needs its option string" % (at, figure))
            d.figures.append((figure, literal(row["options"]), points, row["_line"]))
        elif figure in styles:
            if row["options"]:
                raise TableError("%s: a styled figure takes its options from the style" % at)
            d.figures.append((styles[figure][0], "style_" + figure, points, row["_line"]))
        else:
            raise TableError("%s: %r is neither a style nor image or text" % (at, figure))

    for row in table.rows("containers"):
        d, at = drawing(row)
        if row["alignX"] not in ALIGN_X or row["alignY"] not in ALIGN_Y:
            raise TableError("%s: alignment %r/%r" % (at, row["alignX"], row["alignY"]))
        d.containers.append((row["name"], ints(row["corners"], at, 4), row["alignX"], row["alignY"],
                             row["_line"]))

    for row in table.rows("dummies"):
        d, at = drawing(row)
        d.dummies.append((row["name"], row["_line"]))

    for row in table.rows("stretch"):
        d, at = drawing(row)
        if row["axis"] not in ("x", "y"):
            raise TableError("%s: axis %r" % (at, row["axis"]))
        left, right = ints(row["left"], at, 1)[0], ints(row["right"], at, 1)[0]
        priority = ints(row["priority"], at, 1)[0] if row["priority"] else 0
        quantum = ints(row["quantum"], at, 1)[0] if row["quantum"] else 1
        d.stretch[row["axis"]].append((left, right, priority, quantum, row["_line"]))

    used = {f[1] for d in order for f in d.figures}
    unused = sorted(s for s in styles if "style_" + s not in used)
    if unused:
        raise TableError("%s: a style no figure uses: %s" % (style_rows[unused[0]], ", ".join(unused)))
    return colors, styles, order


def header(colors, order):
    text = [
        "// The drawing specifications of the diagram views, one global object of",
        "// its own class per kind of drawn element, and the colour constants.",
        "#ifndef WEBVL_VIEWCORE_DRAWINGS_GEN_H",
        "#define WEBVL_VIEWCORE_DRAWINGS_GEN_H",
        "",
        '#include "viewcore/drawing/vis_vector_drawing.h"',
        "",
        "#include <memory>",
        "",
    ]
    for name, value in colors:
        text.append("inline constexpr char %s[] = %s;" % (name, literal(value)))
    text.append("")
    for d in order:
        text += line_marked([
            "// Drawn by %s." % ("no view" if d.drawn_for == "no view" else "the " + d.drawn_for),
            "class %s : public VisVectorDrawing {" % d.cls(),
            "public:",
            "    void draw() override;",
            "};",
            "extern %s %s;" % (d.cls(), d.obj()),
        ], *d.row) + [LINE_BACK, ""]
    text += [
        "// Every drawing in declaration order: its object's name, the object, and",
        "// a fresh instance of its class that has declared nothing yet.",
        "struct VisDrawingEntry {",
        "    char const* name;",
        "    VisVectorDrawing* object;",
        "    std::unique_ptr<VisVectorDrawing> (*make)();",
        "};",
        "inline constexpr int visDrawingCount = %d;" % len(order),
        "extern VisDrawingEntry const visDrawings[visDrawingCount];",
        "",
        "#endif",
        "",
    ]
    return "\n".join(text)


def source(styles, order):
    text = ['#include "viewcore/drawing/drawings.gen.h"', "", "namespace {", ""]
    for name, (kind, options) in styles.items():
        text.append("constexpr char style_%s[] = %s;" % (name, literal(options)))
    text += ["", "}  // namespace", ""]
    for d in order:
        text += line_marked(["void %s::draw()" % d.cls(), "{"], *d.row) + d.body()
        text += line_marked(["}"], *d.row) + [LINE_BACK, ""]
    text.append("// Constructed in this order, destroyed in the reverse order.")
    for d in order:
        text.append("%s %s;" % (d.cls(), d.obj()))
    text += ["", "VisDrawingEntry const visDrawings[visDrawingCount] = {"]
    for d in order:
        text.append('    {"%s", &%s, [] { return std::unique_ptr<VisVectorDrawing>(new %s); }},'
                    % (d.obj(), d.obj(), d.cls()))
    text += ["};", ""]
    return "\n".join(text)


def generate(tables, out):
    if len(tables) != 1:
        raise TableError("%s: the drawings come from one table" % (", ".join(t.path.name for t in tables) or "no table"))
    colors, styles, order = read(tables[0])
    out.write("viewcore/drawing/drawings.gen.h", header(colors, order))
    out.write("viewcore/drawing/drawings.gen.cpp", source(styles, order))
