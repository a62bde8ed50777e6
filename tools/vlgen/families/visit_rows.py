"""Visits made from a view's table rows: each row of family "kit" of a
view's [visits] names a rule, a visit and a kind, and gets a one-line
procedure _VS<visit><rule> that calls the template of viewcore/ for that
kind, instantiated for the rule's node type, the element class and symbol
it reads, and the view's run context. Family viewtree enters the same
procedure in the visit table.

Tables: the view's grammar ([rules]) and its visits table ([context]: type,
header; [visits]: rule, visit, proc, family, kind, arg).

Kinds (templates in viewcore/visits/vp_flow_rows.h and vp_list_visits.h):
  row             a flow row (element): visits 1 number, 2 measure, 3 place
  keyword         a keyword item (leaf), arg its text
  text            a text item (leaf): the value of the owner element's
                  attribute named by the slot
  reftext         a reference text item (leaf), likewise
  flowlist        a list inside the flow (owner) with its "..." placeholder
                  and the owner element's list attribute named by the slot
  keywordelement  an element shown by its keyword (a column type)
  expression      an element whose slots flow its items (an expression)
  handover        a list cell handing the chains to its element, arg the
                  context's hand-over record

Writes <folder>/<view>_visit_rows.gen.cpp.
"""


class VisitRowsError(Exception):
    pass


def generate(tables, out):
    rules, rows, context, view_file = [], [], None, None
    for t in tables:
        if "rules" in t.sections:
            rules += t.rows("rules")
        if "visits" in t.sections:
            view_file = t.path
            rows += [(r, "%s:%d" % (t.path.name, r["_line"])) for r in t.rows("visits") if r.get("family") == "kit"]
            if "context" in t.sections:
                context = t.rows("context")[0]
    if context is None or view_file is None:
        raise VisitRowsError("the visits table needs [context] and [visits]")
    by_name = {r["name"]: r for r in rules}
    elements = {r["lhs"]: r for r in rules if r["kind"] == "element"}
    view = next(iter(elements)).split("_")[0]
    ctx = context["type"]

    def element_class(symbol):
        return "ME" + symbol[len(view) + 1:]

    def owner_of(symbol, where):
        best = None
        for e in elements:
            if symbol.startswith(e + "_") and (best is None or len(e) > len(best)):
                best = e
        if best is None:
            raise VisitRowsError("%s: slot %s of no element" % (where, symbol))
        return best, symbol[len(best) + 1:]

    def attribute_read(symbol, where):
        owner, role = owner_of(symbol, where)
        me = element_class(owner)
        return "%s, SYM_%s, &%s::getAttr_%s" % (me, owner, me, role)

    lines = ["// The %s visits made from the kit rows of its visits table." % view,
             '#include "model/elements.gen.h"',
             '#include "viewcore/visits/vp_flow_rows.h"',
             '#include "viewcore/visits/vp_list_visits.h"',
             '#include "%s"' % context["header"], ""]
    for row, where in rows:
        r = by_name.get(row["rule"])
        if r is None:
            raise VisitRowsError("%s: unknown rule %s" % (where, row["rule"]))
        if row["proc"]:
            raise VisitRowsError("%s: a kit row's proc is -" % where)
        k, kind, arg = int(row["visit"]), row["kind"], row["arg"]
        node, sym = "_TP" + r["name"], r["lhs"]
        want = {"row": "element", "keyword": "leaf", "text": "leaf", "reftext": "leaf", "flowlist": "owner",
                "keywordelement": "element", "expression": "element", "handover": "cell"}.get(kind)
        if want is None:
            raise VisitRowsError("%s: unknown kind %s" % (where, kind))
        if r["kind"] != want:
            raise VisitRowsError("%s: kind %s needs a %s rule, %s is a %s rule" % (where, kind, want, r["name"], r["kind"]))
        if kind == "row":
            call = {1: "vt::flowRowNumber<%s, %s>" % (node, ctx),
                    2: "vt::flowRowMeasure<%s, SYM_%s, %s, %s>" % (element_class(sym), sym, node, ctx),
                    3: "vt::flowRowPlace<SYM_%s, %s, %s>" % (sym, node, ctx)}.get(k)
        elif kind == "keyword":
            if not arg:
                raise VisitRowsError("%s: a keyword row names its text" % where)
            text = '"%s"' % arg.replace("\\", "\\\\").replace('"', '\\"')
            call = {1: "vt::flowKeywordMeasure<%s, %s>" % (node, ctx),
                    2: "vt::flowKeywordDraw<%s, %s>" % (node, ctx)}.get(k)
            if k == 1:
                call = (call, text)
        elif kind in ("text", "reftext"):
            stem = "vt::flowText" if kind == "text" else "vt::flowRefText"
            call = {1: "%sMeasure<%s, %s, %s>" % (stem, attribute_read(sym, where), node, ctx),
                    2: "%sDraw<%s, %s>" % (stem, node, ctx)}.get(k)
        elif kind == "flowlist":
            call = {1: "vt::flowListMeasure<%s, %s>" % (node, ctx),
                    2: "vt::flowListDraw<%s, %s, %s>" % (attribute_read(sym, where), node, ctx)}.get(k)
        elif kind == "keywordelement":
            call = {1: "vt::flowKeywordElementMeasure<SYM_%s, %s, %s>" % (sym, node, ctx),
                    2: "vt::flowKeywordElementDraw<SYM_%s, %s, %s>" % (sym, node, ctx)}.get(k)
        elif kind == "expression":
            call = {1: "vt::flowExpressionMeasure<%s, SYM_%s, %s, %s>" % (element_class(sym), sym, node, ctx),
                    2: "vt::flowExpressionDraw<SYM_%s, %s, %s>" % (sym, node, ctx)}.get(k)
        else:
            if not arg:
                raise VisitRowsError("%s: a hand-over row names its record" % where)
            call = {1: "vt::handOverCell1<%s, &%s::%s>" % (ctx, ctx, arg),
                    3: "vt::handOverCell3<%s, &%s::%s>" % (ctx, ctx, arg)}.get(k)
        if call is None:
            raise VisitRowsError("%s: kind %s has no visit %d" % (where, kind, k))
        if isinstance(call, tuple):
            body = "%s(n, c, %s);" % call
        else:
            body = "%s(n, c);" % call
        lines.append("void _VS%d%s(NODEPTR n, void* c) { %s }" % (k, r["name"], body))
    folder = view_file.parent.relative_to(view_file.parents[2]).as_posix()
    out.write("%s/%s_visit_rows.gen.cpp" % (folder, view), "\n".join(lines) + "\n")
