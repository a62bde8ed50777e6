#!/usr/bin/env python3
"""The visits generator's drawn list element rows and the numbered rules'
aliases on a small table: a [drawn] row makes the element's three visits
(the children of first kept before the number, the slots' pairs in child
order, the children of last after the slots, a chooser called with the
element and the context, the owner's font); a bad row fails naming its
fault, a misspelt drawing, chooser, font, fill or header among them; the
instances' lines are marked as their row (#line); a numbered chain rule is registered by its alias and the node header
declares it. Usage: kit_drawn_rows_test.py SOURCE_DIR"""
import subprocess
import sys
import tempfile
from pathlib import Path

FIXTURES = "tests/viewcore/visits/kit_drawn_fixtures"
DRAWN = "[drawn]\nrule\tdrawing\talign\tfirst\tsize\tlast\twhole\tfont\tfill\theader\n"
ALIAS = "[visits]\nrule\tvisit\tproc\nchain_kitDrawnView_Box_note\t1\t-\n"
VISITS = FIXTURES + "/kitDrawnView_visits.gen.cpp"
NODES = FIXTURES + "/kitDrawnView_nodes.gen.h"

# name, visits table, source text, expected message part (None: passes),
# texts the generated file holds.
CASES = [
    ("a drawn element", DRAWN + "pkitDrawnView_Box\tBoxDrawing\tleft\tcolor\tname\tnote\n", "", None,
     (VISITS, ["        kit::keepOffer<_TSkitDrawnView_Box_color>(t->_desc2, c);\n    }\n    kit::numberElement(t, c);",
               "kit::requireDrawn(t, c, BoxDrawing, kit::formElements({pair1, "
               "kit::keptOffer<_TSkitDrawnView_Box_color>(t->_desc2)}));",
               "VPDistributedListElement place = kit::placeDrawn(t, c, ALIGN_LEFT);",
               "kit::placeSlot(2, t->_desc1, kit::interfaceOf<_TSkitDrawnView_Box_name>(t->_desc1), c);\n"
               "    kit::placeSlot(2, t->_desc2, kit::interfaceOf<_TSkitDrawnView_Box_color>(t->_desc2), c);\n"
               "    kit::visit(1, t->_desc3, c);\n"
               "    c.list->drawElementLines(place, t->_ATobjId);"])),
    ("a chooser and the owner's font",
     DRAWN + "pkitDrawnView_Box\tns::boxDrawing\t-\t-\tname color\t-\tname\tns::boxFont\t-\tns/box.h\n", "", None,
     (VISITS, ['#include "ns/box.h"', "t->_ATfont = ns::boxFont(t, e);",
               "kit::Scoped<VLString> font(c.ownerFont, t->_ATfont);",
               "kit::requireDrawn(t, c, ns::boxDrawing(e, c), kit::formElements({pair1, pair2}));",
               "kit::placeSlotWhole(2, t->_desc1,", "placeDrawn(t, c, ALIGN_SCALE)"])),
    ("a chooser without its header", DRAWN + "pkitDrawnView_Box\tns::boxDrawing\tscale\t-\tname\n", "",
     "a header stands exactly when the row names a function", None),
    ("an unknown child", DRAWN + "pkitDrawnView_Box\tBoxDrawing\tscale\t-\tname size\n", "", "has no child size",
     None),
    ("a child twice", DRAWN + "pkitDrawnView_Box\tBoxDrawing\tscale\tcolor\tname color\n", "",
     "more than one of first, size and last", None),
    ("whole on no slot", DRAWN + "pkitDrawnView_Box\tBoxDrawing\tscale\t-\tname note\t-\tnote\n", "",
     "whole names a child that is no slot", None),
    ("a kept child without its pair", DRAWN + "pkitDrawnView_Box\tBoxDrawing\tscale\tname\n", "",
     "lacks the node attributes containerPosition2Ptr", None),
    ("a bad alignment", DRAWN + "pkitDrawnView_Box\tBoxDrawing\tright\t-\tname\n", "", "align is scale, left or center",
     None),
    ("a fill without its field",
     DRAWN + "pkitDrawnView_Box\tBoxDrawing\tscale\t-\tname\t-\t-\t-\tns::boxFill\tns/box.h\n", "",
     "lacks the node attributes color", None),
    ("a numbered chain rule by its alias", ALIAS, "void _VS1chain_kitDrawnView_Box_note(NODEPTR, void*) {}\n", None,
     (NODES, ["using _TPchain_kitDrawnView_Box_note = _TPrule_36;",
              "constexpr int RULE_chain_kitDrawnView_Box_note = RULE_rule_36;"])),
    ("the alias's visit under the numbered name", ALIAS, "void _VS1rule_36(NODEPTR, void*) {}\n",
     "_VS1chain_kitDrawnView_Box_note is registered but not defined", None),
]


# A misspelt name of a drawn row: the row's fields after its rule, the fault.
MISSPELT = [
    ("a misspelt drawing", "BoxDrawng\tscale\t-\tname", "no drawing BoxDrawng in drawings.tbl"),
    ("a misspelt chooser", "ns::boxDrawng\tscale\t-\tname\t-\t-\t-\t-\tns/box.h",
     "ns/box.h declares no chooser ns::boxDrawng"),
    ("a misspelt font", "BoxDrawing\tscale\t-\tname\t-\t-\tns::boxFnt\t-\tns/box.h",
     "ns/box.h declares no font ns::boxFnt"),
    ("a misspelt namespace", "nt::boxDrawing\tscale\t-\tname\t-\t-\t-\t-\tns/box.h", "ns/box.h opens no namespace nt"),
    ("a misspelt header", "ns::boxDrawing\tscale\t-\tname\t-\t-\t-\t-\tns/bx.h", "no header ns/bx.h"),
]
CASES += [(name, DRAWN + "pkitDrawnView_Box\t%s\n" % fields, "", "kitDrawnView_visits.tbl:3: " + fault, None)
          for name, fields, fault in MISSPELT]


def without_line_marks(text):
    """The generated text without its #line directives (their own case
    checks them)."""
    return "".join(line for line in text.splitlines(True) if not line.startswith("#line "))


def line_marks(case):
    """Every line of the drawn element's visits is marked as its row: the
    table's path at the first, the row's line before each."""
    text = (case / "out" / VISITS).read_text().splitlines()
    mark = '#line 3 "%s"' % (case / "kitDrawnView_visits.tbl").resolve().as_posix()
    body = text[text.index(mark):]
    return len(body) > 40 and all(body[i] in (mark, "#line 3") and not body[i + 1].startswith("#")
                                  for i in range(0, len(body), 2))


# The slots' leaves, drawn by hand-written visits of their own in every
# case (a leaf that no visit serves is a fault of kit_generator_test.py's).
LEAVES = ("pkitDrawnView_Box_name", "pkitDrawnView_Box_color")


def run_case(root, tmp, name, visits, source):
    case = tmp / name.replace(" ", "_").replace("'", "")
    src = case / FIXTURES
    src.mkdir(parents=True)
    visits += "\n[visits]\nrule\tvisit\tproc\n" + "".join("%s\t1\t-\n" % leaf for leaf in LEAVES)
    source += "".join("void _VS1%s(NODEPTR, void*) {}\n" % leaf for leaf in LEAVES)
    (case / "kitDrawnView_visits.tbl").write_text(visits)
    (src / "visits.cpp").write_text(source)
    tables = [root / "viewcore/tree/grammar.tbl", root / FIXTURES / "model.tbl", root / FIXTURES / "drawings.tbl",
              root / FIXTURES / "kitDrawnView_grammar.tbl", case / "kitDrawnView_visits.tbl"]
    cmd = [sys.executable, str(root / "tools/vlgen/vlgen.py"), "viewtree", str(case / "out")]
    cmd += [str(t) for t in tables] + ["--sources", str(src / "visits.cpp")]
    return case, subprocess.run(cmd, capture_output=True, text=True, timeout=120)


def main(root):
    root = Path(root).resolve()
    failed = 0
    with tempfile.TemporaryDirectory() as tmp:
        for name, visits, source, expect, writes in CASES:
            case, r = run_case(root, Path(tmp), name, visits, source)
            if expect is None:
                ok = r.returncode == 0
            else:
                ok = r.returncode == 1 and expect in r.stderr and "Traceback" not in r.stderr
            if ok and writes:
                path, texts = writes
                made = without_line_marks((case / "out" / path).read_text())
                missing = [t for t in texts if t not in made]
                ok = not missing
                if missing:
                    print("missing in %s: %s" % (path, missing))
            if ok and name == "a drawn element":
                ok = line_marks(case)
                if not ok:
                    print("the instances are not marked as their row")
            print("%s: %s%s" % ("ok" if ok else "FAILED", name, "" if ok else "\n" + r.stderr))
            failed += not ok
    print("%d passed, %d failed" % (len(CASES) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
