"""The visits of the dialog views' fields and of the elements that hold them.

Tables: the shared grammar (for its [numbering]), the grammars and visits
tables of the dialog views and views/style/dialog_fields.tbl with two
sections:
  [elements] rule, class: an element rule whose visits bind its element,
             make it the nearest enclosing one and pass the visit on to its
             children (every visit of the rule);
  [fields]   leaf, class, attr, widget, values, label: a leaf rule that
             stands for the attribute getAttr_<attr>() of the nearest
             enclosing element of that class. Visit 1 takes the field's
             label (label "role": the role the scripts give the attribute
             object; "path P": the value of the path expression P on the
             element; any other text: that text) and its width; visit 2
             creates the field with the widget type and the "-values" word
             ("-" for none). Widget "-": visit 2 is the view's own.
Every generated visit must stand in its view's [visits] with proc "-".

Writes views/style/dialog_fields.gen.cpp.
"""
import re

from families.viewtree import Numbering

IDENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")


class DialogError(Exception):
    pass


def literal(text):
    return '"%s"' % text.replace("\\", "\\\\").replace('"', '\\"')


def generate(tables, out):
    numbering = Numbering(tables)
    rules, where_of, stems, registered = {}, {}, {}, set()
    elements, fields = [], []
    for t in tables:
        at = t.path.name
        if "rules" in t.sections and "numbering" not in t.sections:
            stem = "%s/%s/%s" % (t.path.parent.parent.name, t.path.parent.name, t.path.stem[:-len("_grammar")])
            for r in t.rows("rules"):
                rules[r["name"]] = r
                stems[r["name"]] = stem
        if "visits" in t.sections:
            for r in t.rows("visits"):
                if r["proc"] == "":
                    registered.add((r["rule"], int(r["visit"])))
        if "elements" in t.sections:
            elements += [(r, "%s:%d" % (at, r["_line"])) for r in t.rows("elements")]
        if "fields" in t.sections:
            fields += [(r, "%s:%d" % (at, r["_line"])) for r in t.rows("fields")]

    def rule(name, kind, where):
        r = rules.get(name)
        if r is None or r["kind"] != kind:
            raise DialogError("%s: %s is no %s rule of a dialog view" % (where, name, kind))
        return r

    def need(name, k, where):
        if (name, k) not in registered:
            raise DialogError("%s: visit %d of %s needs the row %s %d - in [visits]" % (where, k, name, name, k))

    used = set()
    body = []
    for row, where in elements:
        r = rule(row["rule"], "element", where)
        if not IDENT.match(row["class"]):
            raise DialogError("%s: bad class %r" % (where, row["class"]))
        used.add(stems[r["name"]])
        for k in range(1, numbering.visits_of(int(r["no"])) + 1):
            need(r["name"], k, where)
            body.append("void _VS%d%s(NODEPTR n, void* c) { dlg::bound<_TP%s, %s>(%d, n, c); }"
                        % (k, r["name"], r["name"], row["class"], k))
    body.append("")
    body.append("namespace {")
    body.append("")
    procs = []
    for row, where in fields:
        r = rule(row["leaf"], "leaf", where)
        if not IDENT.match(row["class"]) or not IDENT.match(row["attr"]):
            raise DialogError("%s: bad class or attribute" % where)
        used.add(stems[r["name"]])
        label = row["label"]
        if label == "role":
            how = "dlg::LabelFrom::role, nullptr"
        elif label.startswith("path "):
            how = "dlg::LabelFrom::path, %s" % literal(label[5:])
        else:
            how = "dlg::LabelFrom::text, %s" % literal(label)
        widget = row["widget"]
        name = r["name"]
        body.append("Tclinter_Object* attr_%s(void* e) { return static_cast<%s*>(e)->getAttr_%s(); }"
                    % (name, row["class"], row["attr"]))
        body.append("dlg::Field const field_%s{&attr_%s, %s, %s, %s};"
                    % (name, name, how, literal(widget) if widget else "nullptr",
                       literal(row["values"]) if row["values"] else "nullptr"))
        need(name, 1, where)
        procs.append("void _VS1%s(NODEPTR n, void* c) { dlg::label(field_%s, n, c); }" % (name, name))
        if widget:
            need(name, 2, where)
            procs.append("void _VS2%s(NODEPTR n, void* c) { dlg::create(field_%s, n, c); }" % (name, name))
    body += ["", "}  // namespace", ""] + procs + [""]
    head = ["// The visits of the dialog views' fields and of their elements.",
            '#include "views/style/dialog_support.h"']
    head += ['#include "%s_nodes.gen.h"' % s for s in sorted(used)]
    out.write("views/style/dialog_fields.gen.cpp", "\n".join(head + [""] + body))
