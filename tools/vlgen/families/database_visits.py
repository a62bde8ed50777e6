"""The database view's visits made from the rows of its visits table: each
row names a rule, a visit and the template (family) that the visit
instantiates; the generated procedure _VS<visit><rule> calls the template
of namespace dbv with the node's type and what the family needs.

Tables: views/database/dataBaseView_grammar.tbl ([rules]) and
views/database/dataBaseView_visits.tbl ([visits]: rule, visit, proc,
family, role, args). Rows of family "-" are hand-written procedures.

Families (the slot's owner is the element symbol its own symbol begins
with; its attribute is the role, by default the rest of the slot's name):
  keyword       args: the keyword                 dbv::keyword
  value         a value slot                      dbv::valueText
  reference     a reference slot                  dbv::reference
  flowlist      a list of one flowed element      dbv::flowList
  coltype       a column type's element rule      dbv::columnType
  expression    an expression's element rule      dbv::expression
  row           a row's element rule              dbv::row
  rowlist       a row list's owner                dbv::rowList
  condition     args: the container               dbv::condition
  range         the limit's range row             dbv::range
  box           args: the box kind                dbv::box
  simplename    a data source's name line         dbv::simpleName
  attrname      a modification's name line        dbv::attributeName
  joincondition the join's condition line         dbv::joinCondition
  connection    role: the reference; args: arrow  dbv::connection
  fold, foldstart  an area's cells and ends       dbv::foldCorner, dbv::startFold

Writes views/database/visits.gen.cpp.
"""

VIEW = "dataBaseView"


class VisitsError(Exception):
    pass


def generate(tables, out):
    rules, rows = [], []
    for t in tables:
        if "rules" in t.sections:
            rules += t.rows("rules")
        if "visits" in t.sections:
            rows += [(r, "%s:%d" % (t.path.name, r["_line"])) for r in t.rows("visits") if r.get("family")]
    by_name = {r["name"]: r for r in rules}
    elements = {r["lhs"] for r in rules if r["kind"] == "element"}

    def owner_of(symbol, where):
        best = None
        for e in elements:
            if symbol.startswith(e + "_") and (best is None or len(e) > len(best)):
                best = e
        if best is None:
            raise VisitsError("%s: %s is a slot of no element" % (where, symbol))
        return best, symbol[len(best) + 1:]

    def cls(symbol):
        return "ME" + symbol[len(VIEW) + 1:]

    def attr(symbol, role, where):
        owner, own_role = owner_of(symbol, where)
        return "dbv::enclosing<%s, SYM_%s>(ctx)->getAttr_%s()" % (cls(owner), owner, role or own_role)

    lines = ["// The database view's visits from its visits table.",
             '#include "views/database/areas.h"',
             '#include "views/database/boxes.h"',
             '#include "views/database/flow.h"',
             '#include "views/database/rows.h"', ""]
    for row, where in rows:
        r = by_name.get(row["rule"])
        if r is None:
            raise VisitsError("%s: unknown rule %s" % (where, row["rule"]))
        if row["proc"]:
            raise VisitsError("%s: a generated visit has proc -" % where)
        k, name, lhs, family = row["visit"], r["name"], r["lhs"], row["family"]
        role, args = row.get("role", ""), row.get("args", "")
        node = "_TP" + name
        own = "%s, %s, SYM_%s" % (node, cls(lhs), lhs)
        a = lambda given=role: attr(lhs, given, where)  # noqa: E731
        calls = {
            "keyword": lambda: 'dbv::keyword<%s>(%s, n, ctx, "%s")' % (node, k, args),
            "value": lambda: "dbv::valueText<%s>(%s, n, ctx, %s)" % (node, k, a()),
            "reference": lambda: "dbv::reference<%s>(%s, n, ctx, %s)" % (node, k, a()),
            "flowlist": lambda: "dbv::flowList<%s>(%s, n, ctx, %s)" % (node, k, a()),
            "coltype": lambda: "dbv::columnType<%s, SYM_%s>(%s, n, ctx)" % (node, lhs, k),
            "expression": lambda: "dbv::expression<%s>(%s, n, ctx)" % (own, k),
            "row": lambda: "dbv::row<%s>(%s, n, ctx)" % (own, k),
            "rowlist": lambda: "dbv::rowList<%s>(%s, n, ctx, vpList_%s_%s, %s)"
                       % (node, k, VIEW, lhs[len(VIEW) + 1:], a()),
            "condition": lambda: 'dbv::condition<%s>(%s, n, ctx, %s, "%s")' % (node, k, a(), args),
            "range": lambda: "dbv::range<%s>(%s, n, ctx)" % (node, k),
            "box": lambda: "dbv::box<%s>(%s, n, ctx, dbv::%s)" % (own, k, args),
            "simplename": lambda: "dbv::simpleName<%s>(%s, n, ctx)" % (node, k),
            "attrname": lambda: "dbv::attributeName<%s>(%s, n, ctx, %s)" % (node, k, a("name")),
            "joincondition": lambda: "dbv::joinCondition<%s>(%s, n, ctx, dbv::enclosing<MEDataSourceJoin, SYM_%s_DataSourceJoin>(ctx))"
                             % (node, k, VIEW),
            "connection": lambda: 'dbv::connection<%s>(%s, n, ctx, %s, "%s")' % (node, k, a(), args),
            "fold": lambda: "dbv::foldCorner(n, ctx)",
            "foldstart": lambda: "dbv::startFold(ctx)",
        }
        if family not in calls:
            raise VisitsError("%s: unknown family %s" % (where, family))
        lines += ["void _VS%s%s(NODEPTR n, void* c)" % (k, name), "{",
                  "    dbv::Context& ctx = dbv::ctxOf(c);", "    (void)n;",
                  "    %s;" % calls[family](), "}"]
    out.write("views/database/visits.gen.cpp", "\n".join(lines) + "\n")
