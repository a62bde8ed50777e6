"""The reference part of docs/model.md, the document for a model's author:
every element type of the model, its attributes and what the views make of
them, the views and the lists each view needs filled.

Table: model/model.tbl (its [types], [attributes], [views] and [builders]).
Source: docs/model.md, the committed document.

Writes model.md: the document as it stands, with the lines between its two
mark lines (REFERENCE_BEGIN and REFERENCE_END) replaced by the reference
written from the table. The document is no generated file: it is written
without the generated files' head, its mark line names this family, and
tests/docs/model_reference_check.py compares it with what this writes. So
a type or a role that the table gains, loses or tells otherwise fails that
test until the document is written anew:

    python3 tools/vlgen/vlgen.py model_doc docs model/model.tbl --sources docs/model.md

A list that a view needs filled is one that the view's tree builder takes
as one required member (families/viewtree.py's builder_children, the rule
the generated builders follow): an empty one fails the view's run with
"Required subelement is missing".
"""
import textwrap
from types import SimpleNamespace

from families.model import FAMILIES, MULTIPLICITIES, VALUE_CLASSES, read_model
from families.viewtree import builder_children, full_attributes
from table import TableError

REFERENCE_BEGIN = ("<!-- The reference below is written from model/model.tbl by "
                   "tools/vlgen/families/model_doc.py. Edit the table, not these lines. -->")
REFERENCE_END = "<!-- The end of the reference written from model/model.tbl. -->"

# Each family's heading, in the order of model.FAMILIES.
FAMILY_TITLES = {
    "structure": "Structure: the root, the application, zones, pages, frames, roles, the navigation bar, "
                 "the meta information",
    "content": "Content: paragraphs, texts, images, headings, tables, link targets",
    "form": "Forms: fields, options, radio buttons, conditions",
    "param": "Parameters and expressions of pages and actions",
    "database": "The database: tables, columns, filters, limits, joins, modifications, expressions",
    "style": "The style sheet: blocks, pairs, values",
    "action": "Actions: operations and handlers",
}
KINDS = {
    "value": "a value of the class in the column class; `::c::getValue` reads it, `::c::setValue_internal` "
             "sets it",
    "reference": "the handle of another element, or `0x0` for none; set and read as a value",
    "list": "the elements it holds, in order; each is of the type in the column class or of one of its "
            "subtypes; `::c::insertBefore_internal` adds one",
}
CLASSES = {
    "VLString": "a text",
    "VLInt": "an integer",
    "VLBoolean": "0 or 1",
    "VLPoint": "two integers, x and y, as a Tcl list (`{0 120}`)",
}
MULTIPLICITY = {
    "%": "exactly one: every view that reaches the element needs it",
    "!": "one: the code generator needs it; a drawing view draws an empty list as empty",
    "?": "at most one",
    "*": "any number",
}
NULL = {"0": "no", "1": "yes"}


def paragraph(text):
    """A paragraph's lines, wrapped as the documents' prose is."""
    return textwrap.wrap(text, 76, break_long_words=False, break_on_hyphens=False)


def code(name):
    return "`%s`" % name


def codes(names):
    return ", ".join(code(n) for n in names)


def cell(text):
    """A table cell's text: a "|" of the table's text would end the cell."""
    return text.replace("|", "\\|") if text else ""


def subtypes_of(order, types, ty):
    """The types that are ty or derive from it, in table order."""
    out = []
    for t in order:
        s = t
        while s and s is not ty:
            s = types[s.supertype] if s.supertype else None
        if s is ty:
            out.append(t)
    return out


def required_lists(order, types, views, builder_rows):
    """(owner type, role) -> the views that need the list filled, in the
    order of [views]."""
    departures = {(r["type"], r["view"]): (r["children"].split() if r["children"] else [], r.where)
                  for r in builder_rows}
    world = SimpleNamespace(types=types)
    needed = {}

    def collect(children, view):
        for name, how, detail in children:
            if how == "required":
                needed.setdefault((detail.owner, detail.role), set()).add(view)
            elif how == "grouped":
                collect(detail, view)

    for ty in order:
        for view in ty.views:
            children, at = departures.get((ty.name, view), (None, ty.where))
            collect(builder_children(world, ty, view, children, at), view)
    rank = {v: i for i, (v, _) in enumerate(views)}
    return {key: sorted(vs, key=rank.get) for key, vs in needed.items()}


def legend():
    lines = paragraph("An attribute's row in the tables below:") + ["",
             "| Column | What it says |", "|---|---|",
             "| role | the attribute's name, which `::c::getRole` answers |",
             "| kind | value, reference or list (see below) |",
             "| class | a value's class; a list's type; empty for a reference |",
             "| mult | a list's multiplicity (see below) |",
             "| none | for a value or a reference: whether it may be left empty (yes) or not (no), as "
             "`::c::getNullAllowed` tells the editor's scripts; the views and the code generator do not check it |",
             "| meaning | what the views make of it |", "",
             "| Kind | What the attribute holds |", "|---|---|"]
    lines += ["| %s | %s |" % (k, v) for k, v in KINDS.items()]
    lines += ["", "| Class | A value of it |", "|---|---|"]
    lines += ["| %s | %s |" % (k, v) for k, v in CLASSES.items()]
    lines += ["", "| Mult | The list holds |", "|---|---|"]
    lines += ["| `%s` | %s |" % (k, v) for k, v in MULTIPLICITY.items()]
    return lines


def views_part(views, needed, order):
    lines = ["### The views", ""]
    lines += paragraph("Each view starts on an element of one type. A list that a view needs filled, when it is "
                       "empty, fails the view's run with \"Error during function execution: Required subelement "
                       "is missing\". The message names neither the element nor the list.")
    lines += ["",
             "| View | Starts on | Its start command |", "|---|---|---|"]
    for view, root in views:
        lines.append("| `%s` | `%s` | `::c::startProcessor_%s HANDLE` |" % (view, root, view))
    lines += [""] + paragraph("The lists a view needs filled, when its run reaches an element that holds one:")
    lines += ["",
              "| Type | List | Holds | Needed by |", "|---|---|---|---|"]
    for ty in order:
        for a in ty.attributes:
            if (ty.name, a.role) in needed:
                lines.append("| `%s` | `%s` | `%s` (`%s`) | %s |"
                             % (ty.name, a.role, a.cls, a.mult, codes(needed[(ty.name, a.role)])))
    return lines


def type_part(ty, order, types, holders):
    lines = ["#### %s" % ty.name, ""]
    said = []
    if ty.abstract:
        concrete = [t.name for t in subtypes_of(order, types, ty) if not t.abstract]
        said.append("Abstract: an element of it is one of %s." % codes(concrete))
    else:
        said.append("`::c::%s_new` makes one." % ty.name)
    if ty.supertype:
        inherited = [a.role for a in full_attributes(SimpleNamespace(types=types), types[ty.supertype])]
        said.append("A subtype of `%s`%s." % (ty.supertype,
                                              ", whose attributes come first: %s" % codes(inherited)
                                              if inherited else ""))
    places = holders.get(ty.name, [])
    if places:
        said.append("It stands in %s." % codes(places))
    if ty.views:
        said.append("Views with a tree for it: %s." % codes(ty.views))
    lines += paragraph(" ".join(said)) + [""]
    if not ty.attributes:
        lines += ["No attributes of its own.", ""]
        return lines
    lines += ["| Role | Kind | Class | Mult | None | Meaning |", "|---|---|---|---|---|---|"]
    for a in ty.attributes:
        lines.append("| `%s` | %s | %s | %s | %s | %s |"
                     % (a.role, a.kind, code(a.cls) if a.cls else "", code(a.mult) if a.mult else "",
                        NULL.get(a.null, ""), cell(a.meaning)))
    lines.append("")
    return lines


def reference(tables):
    order, types = read_model(tables)
    views = read_model.views
    model = next(t for t in tables if "types" in t.sections)
    meanings = {(r["type"], r["role"]): r["meaning"] for r in model.rows("attributes")}
    for ty in order:
        for a in ty.attributes:
            a.meaning = meanings[(ty.name, a.role)]
            if not a.meaning:
                raise TableError("%s: the attribute %s.%s has no meaning" % (a.where, ty.name, a.role))
            if a.kind == "value" and a.cls not in CLASSES:
                raise TableError("%s: the value class %s is not described" % (a.where, a.cls))
            if a.kind == "list" and a.mult not in MULTIPLICITY:
                raise TableError("%s: the multiplicity %s is not described" % (a.where, a.mult))
    if set(FAMILY_TITLES) != set(FAMILIES) or set(CLASSES) != set(VALUE_CLASSES) \
            or set(MULTIPLICITY) != set(MULTIPLICITIES):
        raise AssertionError("model_doc.py describes other families, classes or multiplicities than model.py checks")
    builder_rows = model.rows("builders") if "builders" in model.sections else []
    needed = required_lists(order, types, views, builder_rows)
    holders = {}
    for ty in order:
        for a in ty.attributes:
            if a.kind == "list":
                for t in subtypes_of(order, types, types[a.cls]):
                    holders.setdefault(t.name, []).append("%s.%s" % (ty.name, a.role))
    lines = ["## The element types", ""]
    lines += paragraph("Every element type of `model/model.tbl` with its own attributes, family by family. "
                       "An element's attributes are those of its supertypes, then its own. "
                       "`::c::getSubElements` answers them in that order.") + [""]
    lines += legend() + [""]
    lines += views_part(views, needed, order) + [""]
    for family in FAMILIES:
        lines += ["### %s" % FAMILY_TITLES[family], ""]
        for ty in order:
            if ty.family == family:
                lines += type_part(ty, order, types, holders)
    while lines[-1] == "":
        lines.pop()
    return lines


def generate(tables, out, sources=()):
    if len(sources) != 1:
        raise TableError("model_doc wants the document as its one source")
    doc = sources[0]
    text = doc.read_text(encoding="utf-8")
    lines = text.split("\n")
    for mark in (REFERENCE_BEGIN, REFERENCE_END):
        at = [i for i, line in enumerate(lines, 1) if line == mark]
        if len(at) != 1:
            raise TableError("%s:%d: want one line %s, there are %d%s"
                           % (doc.name, at[1] if at else len(lines), mark, len(at),
                              " (lines %s)" % ", ".join(map(str, at)) if at else ""))
    begin, end = lines.index(REFERENCE_BEGIN), lines.index(REFERENCE_END)
    if end < begin:
        raise TableError("%s:%d: the reference's end mark stands before its begin mark (line %d)"
                       % (doc.name, end + 1, begin + 1))
    written = lines[:begin + 1] + [""] + reference(tables) + [""] + lines[end:]
    out.write(doc.name, "\n".join(written), head=False)
