"""The visits of the cells and ends of the codeGen lists that join their
elements' results.

Tables: codegen/codeGen_grammar.tbl ([rules]: the lists' cells and ends) and
codegen/codeGen_visits.tbl: [folds] (list = the owner slot rule, visit, fold,
one of the cg::Fold kinds of codegen/list_folds.h) and [visits] (the visit
table that family viewtree turns into the visit maps: every cell and the
end of a folding list must stand there for the fold's visit with proc "-").

Writes codegen/list_folds.gen.cpp: _VS<visit><cell rule> as cg::foldCell of
the list's fold and _VS<visit><end rule> as cg::foldEnd, one line each.
"""

FOLDS = ("NewLine", "CommaSeq", "Seq", "DataSources", "FormElements")


class FoldError(Exception):
    pass


def generate(tables, out):
    rules = []
    folds = []
    visits = {}
    for t in tables:
        if "rules" in t.sections:
            rules += t.rows("rules")
        if "folds" in t.sections:
            folds += [(row, "%s:%d" % (t.path.name, row["_line"])) for row in t.rows("folds")]
        if "visits" in t.sections:
            for row in t.rows("visits"):
                visits[(row["rule"], row["visit"])] = row["proc"]
    by_name = {r["name"]: r for r in rules}
    lines = ["// The cells and ends of the folding codeGen lists.",
             '#include "codegen/list_folds.h"', ""]
    seen = set()
    for row, where in folds:
        owner = by_name.get(row["list"])
        if owner is None or owner["kind"] != "owner":
            raise FoldError("%s: %s is no list owner rule" % (where, row["list"]))
        if row["list"] in seen:
            raise FoldError("%s: list %s folds twice" % (where, row["list"]))
        seen.add(row["list"])
        if row["fold"] not in FOLDS:
            raise FoldError("%s: unknown fold %r" % (where, row["fold"]))
        k = row["visit"]
        if k not in ("1", "2", "3"):
            raise FoldError("%s: bad visit %r" % (where, k))
        symbol = owner["rhs"]
        members = sorted((r for r in rules if r["lhs"] == symbol and r["kind"] in ("cell", "end")),
                         key=lambda r: int(r["no"]))
        lines.append("// %s: %s" % (row["list"], row["fold"]))
        for m in members:
            if visits.get((m["name"], k), None) != "":
                raise FoldError("%s: %s needs the row %s %s - in [visits]" % (where, row["list"], m["name"], k))
            proc = "_VS%s%s" % (k, m["name"])
            if m["kind"] == "cell":
                lines.append("void %s(NODEPTR n, void* c) { cg::foldCell<cg::Fold::%s>(%s, n, c); }"
                             % (proc, row["fold"], k))
            else:
                lines.append("void %s(NODEPTR, void* c) { cg::foldEnd(c); }" % proc)
        lines.append("")
    out.write("codegen/list_folds.gen.cpp", "\n".join(lines))
