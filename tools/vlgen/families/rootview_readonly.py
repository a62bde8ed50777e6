"""The read-only visits of the root view: visit 1 of the rules whose nodes
only read model values and walk on (frame content, form content, style
sheet, meta information and output content, and the value slots of drawn
elements).

Tables: views/root/rootView_grammar.tbl ([rules]), model/model.tbl ([types],
[attributes]: an attribute's kind and value class, inherited along the
supertypes) and views/root/rootView_visits.tbl ([visits] with the column
`family`: the rows of family "readonly" are made here; each must be visit 1
with proc "-", so that family viewtree enters _VS1<rule> in VS1MAP).

Writes views/root/readonly.gen.cpp, per rule kind:
  element  the element becomes the nearest of its symbol and the nearest
           element; visit 1 of each child in order; then the value and
           reference attribute of each leaf child, in child order;
  leaf     the slot's attribute of the nearest element of its owner's
           symbol, read as its value class;
  owner    visit 1 of the list, then the list attribute object;
  chain    visit 1 of the element standing in the slot, then the slot's
           attribute object.
"""

VALUE_READ = {"VLString": "VLString", "VLInt": "VLInt", "VLBoolean": "VLBoolean", "VLPoint": "VLPoint"}


class ReadOnlyError(Exception):
    pass


def generate(tables, out):
    rules, types, attributes, rows = [], {}, {}, []
    for t in tables:
        if "rules" in t.sections:
            rules += t.rows("rules")
        if "types" in t.sections:
            for r in t.rows("types"):
                types[r["type"]] = r["supertype"]
        if "attributes" in t.sections:
            for r in t.rows("attributes"):
                attributes[(r["type"], r["role"])] = r
        if "visits" in t.sections:
            rows += [(r, "%s:%d" % (t.path.name, r["_line"])) for r in t.rows("visits")
                     if r.get("family") == "readonly"]
    by_name = {r["name"]: r for r in rules}
    elements = {r["lhs"]: r for r in rules if r["kind"] == "element"}

    def attribute(ty, role, where):
        while ty:
            a = attributes.get((ty, role))
            if a is not None:
                return a
            ty = types.get(ty, "")
        raise ReadOnlyError("%s: no attribute %s" % (where, role))

    def owner_of(symbol, where):
        # rootView_<Element>_<role>: the element symbol and the role.
        best = None
        for e in elements:
            if symbol.startswith(e + "_") and (best is None or len(e) > len(best)):
                best = e
        if best is None:
            raise ReadOnlyError("%s: slot %s of no element" % (where, symbol))
        return best, symbol[len(best) + 1:]

    def element_class(symbol):
        return "ME" + symbol[len("rootView_"):]

    def read(symbol, role, where, ctx):
        # The statement that reads role of the nearest element of symbol.
        owner = element_class(symbol)
        a = attribute(owner[2:], role, where)
        get = "rv::enclosing<%s, SYM_%s>(%s)->getAttr_%s()" % (owner, symbol, ctx, role)
        if a["kind"] == "value":
            return "rv::readValue<%s>(%s);" % (VALUE_READ[a["class"]], get)
        if a["kind"] == "reference":
            return "rv::readValue<VLObjectPointer>(%s);" % get
        return "rv::touch(%s);" % get

    lines = ["// The read-only visits of the root view.",
             '#include "views/root/support.h"', ""]
    for row, where in rows:
        r = by_name.get(row["rule"])
        if r is None:
            raise ReadOnlyError("%s: unknown rule %s" % (where, row["rule"]))
        if row["visit"] != "1" or row["proc"] != "":
            raise ReadOnlyError("%s: a read-only visit is visit 1 with proc -" % where)
        name, kind = r["name"], r["kind"]
        t = "_TP" + name
        proc = "void _VS1%s(NODEPTR n, void* c)" % name
        children = ["    vt::visit(1, t->_desc%d, c);" % (i + 1) for i in range(len(r["rhs"].split()))]
        if kind == "element":
            sym = r["lhs"]
            attrs = [a.split(":")[0] for a in r["attrs"].split()]
            body = ["    auto* t = static_cast<%s*>(n);" % t,
                    "    rv::Context& ctx = rv::ctxOf(c);"]
            if "objPtr" in attrs:
                body.append("    auto* e = rv::bindElement<%s>(t);" % element_class(sym))
            else:
                body += ["    rv::bindHandle(t);", "    void* e = nullptr;"]
            body.append("    rv::Enclose<SYM_%s> in(ctx, e, t->_ATobjId);" % sym)
            body += children
            for child in r["rhs"].split():
                c_rules = [x for x in rules if x["lhs"] == child]
                if len(c_rules) == 1 and c_rules[0]["kind"] == "leaf":
                    _, role = owner_of(child, where)
                    a = attribute(element_class(sym)[2:], role, where)
                    if a["kind"] != "list":
                        body.append("    " + read(sym, role, where, "ctx"))
            lines += [proc, "{"] + body + ["}"]
        elif kind in ("leaf", "owner", "chain"):
            sym, role = owner_of(r["lhs"], where)
            body = []
            if children:
                body.append("    auto* t = static_cast<%s*>(n);" % t)
                body += children
            else:
                body.append("    (void)n;")
            body.append("    " + read(sym, role, where, "rv::ctxOf(c)"))
            lines += [proc, "{"] + body + ["}"]
        else:
            raise ReadOnlyError("%s: %s is a %s rule" % (where, name, kind))
    out.write("views/root/readonly.gen.cpp", "\n".join(lines) + "\n")
