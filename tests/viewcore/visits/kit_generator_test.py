#!/usr/bin/env python3
"""The visits generator (family viewtree) on small tables: a good table
passes; an unregistered hand-written visit, a registration without its
function, a kit instance also written by hand, a visit registered twice, a
kit row on an unknown rule or on one without the node attributes its
template uses, an unknown kit family or section, a bad visit number, a read-only row on a value leaf
or one that does no more than the shared walker,
twins that differ, a twin row that follows the names' pattern, a twin visit
whose template, namespace or header is misspelt or whose arguments do not
fit, twins whose visits are served otherwise without a [twinunlike] row
(or with one where they are alike), a leaf with node attributes that no
visit serves (walked by the shared procedures only), a symbol code taken
twice, a row of more fields than columns and a section's blocks of other
columns each
fail with a message naming the fault at its row or source line, without a path; a twin visit row makes the instances of both twins,
twins found by name or listed (numbered chain rules), over their per-view
types or with the view's own types and arguments filled in.
Usage: kit_generator_test.py SOURCE_DIR"""
import subprocess
import sys
import tempfile
from pathlib import Path

FIXTURES = "tests/viewcore/visits/kit_fixtures"
VISITS_HEAD = "[visits]\nrule\tvisit\tproc\n"
TEXT = ("[texts]\nrule\tsource\tfont\tdefault\tfill\tpad\talign\tcontainer\n"
        "%s\tname\t_standard\t(no text)\tblack\t10 10\tcenter center\tname\n")

# name, visits table of kitView, source text, twins row, expected message part (None: passes)
TWINVIEW = "[twinview]\nview\nkitTwinView\n"
TWINVISITS = "[twinvisits]\nrule\tvisit\ttemplate\theader\targs\n"
HEADER = "tests/viewcore/visits/kit_fixtures/twin_visits.h"
UNLIKE = "[twinunlike]\nrule\tvisit\twhy\n"
CASES = [
    ("good", VISITS_HEAD + "pkitView_Root\t1\t-\n" + TEXT % "pkitView_Root_name",
     "void _VS1pkitView_Root(NODEPTR, void*) {}\n", None, None),
    ("unregistered", VISITS_HEAD,
     "void _VS1pkitView_Root(NODEPTR, void*) {}\n", None,
     "visits.cpp:1: visit _VS1pkitView_Root is defined but no visits table registers it"),
    ("no function", VISITS_HEAD + "pkitView_Root\t1\t-\n", "", None,
     "kitView_visits.tbl:3: _VS1pkitView_Root is registered but not defined"),
    ("kit and hand", TEXT % "pkitView_Root_name",
     "\nvoid _VS1pkitView_Root_name(NODEPTR, void*) {}\n", None,
     "visits.cpp:2: _VS1pkitView_Root_name is a kit instance and also defined"),
    ("twice", VISITS_HEAD + "pkitView_Root\t1\t-\npkitView_Root\t1\t-\n",
     "void _VS1pkitView_Root(NODEPTR, void*) {}\n", None, "stands twice"),
    ("unknown rule", TEXT % "pkitOddView_Root_name", "", None, "unknown rule"),
    ("missing attributes", "odd:" + TEXT % "pkitOddView_Root_name", "", None,
     "lacks the node attributes containerSubElement"),
    ("no such visit", VISITS_HEAD + "pkitView_Root_name\t5\t-\n", "", None, "has no visit 5"),
    ("unknown family", "[uses]\nfamily\nshapes\n", "", None, "unknown kit family"),
    ("unknown section", "[shapes]\nrule\npkitView_Root\n", "", None, "kitView_visits.tbl:1: unknown section [shapes]"),
    ("a bad visit number", "[routes]\nrule\tvisit\tbind\tcalls\npkitView_Root\tone\t-\t*\n", "", None,
     "kitView_visits.tbl:3: bad visit 'one'"),
    ("a read-only value leaf", "[readonly]\nrule\npkitView_Root_name\n", "", None,
     "kitView_visits.tbl:3: reading the value of pkitView_Root_name changes nothing: no row"),
    ("twins agree", TWINVIEW, "", None, None),
    ("twins differ", "[twinview]\nview\nkitOddView\n" + TWINVISITS
     + "pkitView_Root_name\t1\tsizeName\t%s\n" % HEADER, "", None,
     "kitView_visits.tbl:6: twins pkitView_Root_name and pkitOddView_Root_name differ in their attributes"),
    ("twins of one view", "", "", "pkitView_Root_name\tpkitView_Root", "another view"),
    ("twin rows that follow the names", "", "", "pkitView_Root_name\tpkitTwinView_Root_name",
     "follow the names' pattern: name kitTwinView in [twinview]"),
    ("a twin visit without a twin", TWINVISITS + "pkitView_Root_name\t1\tsizeName\t%s\n" % HEADER, "", None,
     "kitView_visits.tbl:3: pkitView_Root_name has no twin"),
    ("twin visits", TWINVIEW + TWINVISITS + "pkitView_Root_name\t1\tsizeName\t%s\n" % HEADER, "", None, None),
    ("chain twins", TWINVISITS + "rule_4\t1\tsizeChain\t%s\n" % HEADER, "", "rule_4\trule_14", None),
    ("chain and leaf twins", "", "", "rule_4\tpkitTwinView_Root_name", "differ in kind"),
    ("a section in two blocks", VISITS_HEAD + "pkitView_Root\t1\t-\n" + VISITS_HEAD + "pkitView_Root\t2\t-\n",
     "void _VS1pkitView_Root(NODEPTR, void*) {}\nvoid _VS2pkitView_Root(NODEPTR, void*) {}\n", None, None),
    ("blocks of other columns", VISITS_HEAD + "pkitView_Root\t1\t-\n[visits]\nrule\tvisit\n",
     "void _VS1pkitView_Root(NODEPTR, void*) {}\n", None, "kitView_visits.tbl:5: section [visits] again with other columns"),
    ("more fields than columns", VISITS_HEAD + "pkitView_Root\t1\t-\tmore\n", "", None,
     "kitView_visits.tbl:3: 4 fields for 3 columns"),
    ("qualified twin visits", TWINVIEW + TWINVISITS + "pkitView_Root_name\t1\tpf::sizeName\t%s\n" % HEADER,
     "", None, None),
    ("twin visits over the node", TWINVIEW + TWINVISITS + "pkitView_Root_name\t1\tpf::sizeName<node>\t%s\n" % HEADER,
     "", None, None),
    ("twin visits with arguments", TWINVIEW + TWINVISITS
     + 'pkitView_Root_name\t1\tpf::sizeLabel<node, symbol>\t%s\t"label", owner\n' % HEADER, "", None, None),
    ("twin visits, a bad template", TWINVIEW + TWINVISITS + "pkitView_Root_name\t1\tpf:sizeName\t%s\n" % HEADER,
     "", None, "the template is a name"),
    ("twin visits, a misspelt template", TWINVIEW + TWINVISITS + "pkitView_Root_name\t1\tpf::sizeNam\t%s\n" % HEADER,
     "", None, "kitView_visits.tbl:6: %s defines no template pf::sizeNam" % HEADER),
    ("twin visits, a misspelt namespace", TWINVIEW + TWINVISITS + "pkitView_Root_name\t1\tpg::sizeName\t%s\n" % HEADER,
     "", None, "kitView_visits.tbl:6: %s opens no namespace pg" % HEADER),
    ("twin visits, a misspelt header", TWINVIEW + TWINVISITS + "pkitView_Root_name\t1\tsizeName\tkit.h\n",
     "", None, "kitView_visits.tbl:6: no header kit.h"),
    ("twin visits, arguments miscounted", TWINVIEW + TWINVISITS
     + 'pkitView_Root_name\t1\tpf::sizeLabel<node>\t%s\t"label", owner\n' % HEADER, "", None,
     "kitView_visits.tbl:6: pf::sizeLabel takes 2 template arguments and 4 call arguments, the row gives 1 and 4"),
    ("twin visits, an unknown placeholder", TWINVIEW + TWINVISITS
     + "pkitView_Root_name\t1\tpf::sizeLabel<node, sym>\t%s\t\"label\", owner\n" % HEADER, "", None,
     "kitView_visits.tbl:6: unknown template argument 'sym'"),
    ("twins served otherwise", TWINVIEW + TEXT % "pkitView_Root_name", "", None,
     "kitView_visits.tbl:6: visit 1 of pkitView_Root_name is served otherwise than its twin pkitTwinView_Root_name's"
     " (the shared walker): declare it in [twinunlike]"),
    ("twins served otherwise, declared", TWINVIEW + TEXT % "pkitView_Root_name" + UNLIKE
     + "pkitView_Root_name\t1\tnamed here only\npkitView_Root_name\t2\tnamed here only\n", "", None, None),
    ("twins declared unlike but alike", TWINVIEW + UNLIKE + "pkitView_Root_name\t1\tnone\n", "", None,
     "kitView_visits.tbl:6: visit 1 of pkitView_Root_name and of pkitTwinView_Root_name are alike: no row"),
    ("a read-only slot", "[readonly]\nrule\nrule_4\n", "", None,
     "kitView_visits.tbl:3: rule_4 does no more than the shared walker: no row"),
    ("a read-only element nothing below asks for", "[readonly]\nrule\npkitView_Root\n", "", None,
     "kitView_visits.tbl:3: pkitView_Root does no more than the shared walker: no row"),
    ("a leaf no visit serves", "bare:" + VISITS_HEAD + "pkitView_Root\t1\t-\n",
     "void _VS1pkitView_Root(NODEPTR, void*) {}\n", None,
     "kitView_grammar.tbl:11: no visit of kitView serves the leaf pkitView_Root_name (node attributes internalFont"
     " finalText pad iPreferedSize containerSubElement objId): its kit row or [visits] row is missing"),
    ("a leaf walked by a shared procedure alone", "bare:" + VISITS_HEAD + "pkitView_Root_name\t1\t_VS1passToChild\n",
     "", None, "kitView_grammar.tbl:11: no visit of kitView serves the leaf pkitView_Root_name"),
    ("a read-only element a visit below asks for", VISITS_HEAD + "pkitView_Root_name\t1\t-\n[readonly]\nrule\npkitView_Root\n",
     "void _VS1pkitView_Root_name(NODEPTR, void*) {}\n", None, None),
]
# What a passing case writes: (case, generated file, text it holds).
WRITES = [
    ("twin visits", "tests/viewcore/visits/kit_fixtures/kitView_visits.gen.cpp", "sizeName<kitViewTwin>(n, cp);"),
    ("twin visits", "tests/viewcore/visits/kit_fixtures/kitTwinView_visits.gen.cpp", "sizeName<kitTwinViewTwin>(n, cp);"),
    ("twin visits", "tests/viewcore/visits/kit_fixtures/kitTwinView_twin.gen.h",
     "using pV_Root_name = _TPpkitTwinView_Root_name;"),
    ("twins agree", "tests/viewcore/visits/kit_fixtures/kitTwinView_twin.gen.h",
     "using pV_Root_name = _TPpkitTwinView_Root_name;"),
    ("twins agree", "tests/viewcore/visits/kit_fixtures/kitView_twin.gen.h", "using pV_Root = _TPpkitView_Root;"),
    ("good", "tests/viewcore/visits/kit_fixtures/kitView_visits.gen.cpp", "kit::sizeNameText<_TPpkitView_Root_name>"),
    ("chain twins", "tests/viewcore/visits/kit_fixtures/kitTwinView_twin.gen.h", "using chain_V_Root_name = _TPrule_14;"),
    ("chain twins", "tests/viewcore/visits/kit_fixtures/kitTwinView_visits.gen.cpp", "sizeChain<kitTwinViewTwin>(n, cp);"),
    ("qualified twin visits", "tests/viewcore/visits/kit_fixtures/kitTwinView_visits.gen.cpp",
     "pf::sizeName<kitTwinViewTwin>(n, cp);"),
    ("twin visits over the node", "tests/viewcore/visits/kit_fixtures/kitView_visits.gen.cpp",
     "pf::sizeName<_TPpkitView_Root_name>(n, cp);"),
    ("twin visits over the node", "tests/viewcore/visits/kit_fixtures/kitTwinView_visits.gen.cpp",
     "pf::sizeName<_TPpkitTwinView_Root_name>(n, cp);"),
    ("a read-only element a visit below asks for", "tests/viewcore/visits/kit_fixtures/kitView_visits.gen.cpp",
     "auto* e = kit::bindElement<MERoot>(t);\n    kit::Enclose<SYM_kitView_Root> in(c, e, t->_ATobjId);\n"
     "    kit::visit(1, t->_desc1, c);\n}"),
    ("twin visits with arguments", "tests/viewcore/visits/kit_fixtures/kitTwinView_visits.gen.cpp",
     'pf::sizeLabel<_TPpkitTwinView_Root_name, SYM_kitTwinView_Root_name>(n, cp, "label", '
     "kit::enclosing<MERoot, SYM_kitTwinView_Root>(kit::ctxOf(cp)));"),
]


def run_clash(root, tmp):
    """A symbol code of kitView's grammar taken again by another grammar's:
    the fault named at both rows."""
    tables = [root / "viewcore/tree/grammar.tbl", root / FIXTURES / "model.tbl",
              root / FIXTURES / "kitView_grammar.tbl", root / FIXTURES / "clash_grammar.tbl"]
    cmd = [sys.executable, str(root / "tools/vlgen/vlgen.py"), "viewtree", str(tmp / "clash")] + [str(t) for t in tables]
    r = subprocess.run(cmd, capture_output=True, text=True, timeout=120)
    expect = "clash_grammar.tbl:4: symbol code 2 of kitClash_Root is taken by kitView_Root_name (kitView_grammar.tbl:5)"
    ok = r.returncode == 1 and expect in r.stderr
    print("%s: a symbol code taken twice%s" % ("ok" if ok else "FAILED", "" if ok else "\n" + r.stderr))
    return ok


def served(view, text, source):
    """The view's table and the source with a hand-written visit 2 of the
    view's leaf, unless a text row of the table draws it: a leaf that no
    visit serves is a fault of its own (case "a leaf no visit serves")."""
    leaf = "p%s_Root_name" % view
    if "\n%s\tname\t" % leaf in "\n" + text:
        return text, source
    return (text + "\n" + VISITS_HEAD + "%s\t2\t-\n" % leaf,
            source + "void _VS2%s(NODEPTR, void*) {}\n" % leaf)


def run_case(root, tmp, name, visits, source, twins):
    case = tmp / name.replace(" ", "_")
    src = case / FIXTURES
    src.mkdir(parents=True)
    odd = VISITS_HEAD
    if visits.startswith("odd:"):
        odd, visits = visits[len("odd:"):], ""
    bare = visits.startswith("bare:")  # the case's table alone, no visit of the leaf added
    text = visits[len("bare:"):] if bare else visits
    if twins:
        text += "\n[twins]\nrule\ttwin\n%s\n" % twins
    if not bare:
        text, source = served("kitView", text, source)
    odd, source = served("kitOddView", odd, source)
    twin, source = served("kitTwinView", VISITS_HEAD, source)
    (case / "kitView_visits.tbl").write_text(text)
    (case / "kitOddView_visits.tbl").write_text(odd)
    (case / "kitTwinView_visits.tbl").write_text(twin)
    (src / "visits.cpp").write_text(source)
    tables = [root / "viewcore/tree/grammar.tbl", root / FIXTURES / "model.tbl"]
    for view in ("kitView", "kitTwinView", "kitOddView"):
        tables += [root / FIXTURES / ("%s_grammar.tbl" % view), case / ("%s_visits.tbl" % view)]
    cmd = [sys.executable, str(root / "tools/vlgen/vlgen.py"), "viewtree", str(case / "out")]
    cmd += [str(t) for t in tables] + ["--sources", str(src / "visits.cpp")]
    return subprocess.run(cmd, capture_output=True, text=True, timeout=120)


def main(root):
    root = Path(root).resolve()
    failed = 0
    with tempfile.TemporaryDirectory() as tmp:
        for name, visits, source, twins, expect in CASES:
            r = run_case(root, Path(tmp), name, visits, source, twins)
            if expect is None:
                ok = r.returncode == 0
            else:
                # The message names the table or source file, never its path.
                ok = r.returncode == 1 and expect in r.stderr and "Traceback" not in r.stderr \
                    and tmp not in r.stderr
            for case, path, text in WRITES:
                if case == name:
                    out = Path(tmp) / name.replace(" ", "_") / "out" / path
                    ok = ok and out.exists() and text in "".join(
                        line for line in out.read_text().splitlines(True) if not line.startswith("#line "))
            print("%s: %s%s" % ("ok" if ok else "FAILED", name, "" if ok else "\n" + r.stderr))
            failed += not ok
        failed += not run_clash(root, Path(tmp))
    print("%d passed, %d failed" % (len(CASES) + 1 - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
