#!/usr/bin/env python3
"""Every fault tools/vlgen reports names its table and row: a family run on
a copy of its real tables with one row made bad (a column missing, a row
standing twice, a style nothing uses, overlapping ranges, a builder's
unknown child, a view without its grammar, a drawn leaf's kit row left
out, ...) fails with one line "vlgen: <table>:<line>: <fault>", the line
that of the bad row (or of the leaf left undrawn), an earlier row it
clashes with named too, without a trace and without a path.

Usage: vlgen_faults_check.py SOURCE_DIR"""
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

KIT = "tests/viewcore/visits/kit_fixtures"


def lines_of(text):
    return text.split("\n")


def section_rows(text, section):
    """(line of the header, [(line, row text)]) of a section's first block."""
    lines = lines_of(text)
    start = lines.index("[%s]" % section)
    header = next(i for i in range(start + 1, len(lines)) if lines[i].strip() and not lines[i].startswith("#"))
    rows = []
    for i in range(header + 1, len(lines)):
        if lines[i].startswith("["):
            break
        if lines[i].strip() and not lines[i].lstrip().startswith("#"):
            rows.append((i + 1, lines[i]))
    return header + 1, lines[header], rows


def appended(text, section, header, row):
    """The text with a block of the section holding the row at its end,
    and the row's line."""
    body = text.rstrip("\n") + "\n\n[%s]\n%s\n%s\n" % (section, header, row)
    return body, len(lines_of(body)) - 1


def again(text, section):
    """A row of the section standing again at the end: the text, the new
    row's line and the first one's."""
    _, header, rows = section_rows(text, section)
    first, row = rows[0]
    body, line = appended(text, section, header, row)
    return body, line, first


# Each case: the family, its tables (the first is the one made bad, the
# others as they stand), sources, and a function of the bad table's text
# giving the new text and the expected message after "vlgen: ".

def missing_column(text):
    head, header, rows = section_rows(text, "generic")
    return (text.replace(header, header.replace("\toperation", "\top"), 1),
            "commands.tbl:%d: [generic] has no column 'operation'" % rows[0][0])


def command_twice(model):
    def make(text):
        _, header, rows = section_rows(text, "generic")
        row = "WebPage_new" + rows[0][1][rows[0][1].index("\t"):]
        body, line = appended(text, "generic", header, row)
        page = next(n for n, r in section_rows(model, "types")[2] if r.startswith("WebPage\t"))
        return body, "model.tbl:%d: the command name WebPage_new stands twice (commands.tbl:%d)" % (page, line)
    return make


def twice(section, message):
    """The section's first row standing again at its end; message(new
    line, first line, the row's fields) is the expected fault."""
    def make(text):
        body, line, first = again(text, section)
        return body, message(line, first, section_rows(text, section)[2][0][1].split("\t"))
    return make


def added(section, row, message):
    """The row standing at the section's end; message names its line."""
    def make(text):
        _, header, _ = section_rows(text, section)
        body, line = appended(text, section, header, row)
        return body, message % line
    return make


def unused_style(text):
    _, header, rows = section_rows(text, "styles")
    row = "\t".join(["unusedStyle"] + rows[0][1].split("\t")[1:])
    body, line = appended(text, "styles", header, row)
    return body, "drawings.tbl:%d: a style no figure uses: unusedStyle" % line


def overlapping_marks(text):
    _, header, rows = section_rows(text, "marks")
    first, row = rows[0]
    lo, hi = row.split("\t")[:2]
    body, line = appended(text, "marks", header, "%s\t%s\t1" % (hi, hi))
    return body, "letter_forms.tbl:%d: mark range from %s overlaps the range %s-%s (letter_forms.tbl:%d)" % (
        line, hi, lo, hi, first)


def reference_unended(text):
    end = next(line for line in lines_of(text) if line.startswith("<!-- The end of the reference"))
    body = text.replace(end + "\n", "", 1)
    return body, "model.md:%d: want one line %s, there are 0" % (len(lines_of(body)), end)


def real_view_tables(root, first):
    """Family viewtree's tables as the build gives them (the views of
    viewcore/tree/generate.cmake), the table first at their head."""
    cmake = (root / "viewcore/tree/generate.cmake").read_text(encoding="utf-8")
    grammars = re.search(r"set\(VIEWTREE_GRAMMARS\s([^)]*)\)", cmake).group(1).split()
    tables = ["viewcore/tree/grammar.tbl", "model/model.tbl", "viewcore/layout/distributed_lists.tbl",
              "viewcore/visits/column_types.tbl", "viewcore/drawing/drawings.tbl"]
    tables += [g + end for g in grammars for end in ("_grammar.tbl", "_visits.tbl")]
    return [first] + [t for t in tables if t != first]


def unserved_leaf(grammar):
    """A drawn leaf without its kit row, as a new attribute's leaf stands
    until its view's [flow] row: the value of a meta information element."""
    leaf = "pmetaInformation_MetaInformationElement_value"
    line = next(i + 1 for i, r in enumerate(lines_of(grammar)) if r.split("\t")[1:2] == [leaf])

    def make(text):
        row = "%s\tvalue\t-\n" % leaf
        assert row in text, "metaInformation_visits.tbl has no row %r" % row
        return (text.replace(row, "", 1),
                "metaInformation_grammar.tbl:%d: no visit of metaInformation serves the leaf %s (node attributes"
                " nodePtr persValue textList objId): its kit row or [visits] row is missing" % (line, leaf))
    return make


def site_name_left_out(root, source, name, where):
    """A function the site's PHP defines, left out of [site]: the fault
    names the source's line that defines it."""
    text = (root / source).read_text(encoding="utf-8")
    line = next(i + 1 for i, r in enumerate(lines_of(text)) if "function %s(" % name in r)

    def make(names):
        assert "\n%s\n" % name in names, "php_names.tbl has no row %s" % name
        return (names.replace("\n%s\n" % name, "\n", 1),
                "%s:%d: %s defines the function %s, which [site] of php_names.tbl lacks"
                % (Path(source).name, line, where, name))
    return make


def site_variable_left_out(root, source, name, where, use):
    """A variable the site's PHP uses at its top level, left out of
    [variables]: the fault names the source's first line that uses it."""
    text = (root / source).read_text(encoding="utf-8")
    line = next(i + 1 for i, r in enumerate(lines_of(text)) if use in r)

    def make(names):
        row = "\n%s\tsite\n" % name
        assert row in names, "php_names.tbl has no variable %s" % name
        return (names.replace(row, "\n", 1),
                "%s:%d: %s uses the top-level variable $%s, which [variables] of php_names.tbl lacks"
                % (Path(source).name, line, where, name))
    return make


# The files a family checks against its tables, as the build hands them.
SOURCES = {"php_names": ["codegen/templates.tbl", "share/php/mysql_compat.php"]}


def cases(root):
    model = (root / "model/model.tbl").read_text(encoding="utf-8")
    kit = ["viewcore/tree/grammar.tbl"] + ["%s/%s_grammar.tbl" % (KIT, v) for v in ("kitView", "kitTwinView", "kitOddView")]
    return [
        ("a family's column that the section has not got", "commands",
         ["tclinterface/commands.tbl", "model/model.tbl"], missing_column),
        ("a generic command named as a type's", "commands",
         ["tclinterface/commands.tbl", "model/model.tbl"], command_twice(model)),
        ("a call-back wrapper twice", "callbacks", ["viewcore/callbacks/callbacks.tbl"], twice(
            "vlAccess", lambda line, first, f: "callbacks.tbl:%d: %s(%s) stands twice (callbacks.tbl:%d)"
            % (line, f[0], "" if f[1] == "-" else f[1], first))),
        ("a list slot twice", "distributed_lists", ["viewcore/layout/distributed_lists.tbl"], twice(
            "lists", lambda line, first, f: "distributed_lists.tbl:%d: %s %s twice (distributed_lists.tbl:%d)"
            % (line, f[0], f[1], first))),
        ("a style no figure uses", "drawings", ["viewcore/drawing/drawings.tbl"], unused_style),
        ("overlapping mark ranges", "letter_forms", ["codegen/letter_forms.tbl"], overlapping_marks),
        ("a role twice in a type", "model", ["model/model.tbl"], twice(
            "attributes", lambda line, first, f: "model.tbl:%d: the role %s stands twice in the attribute list"
            " of %s (model.tbl:%d)" % (line, f[1], f[0], first))),
        ("a pointer list without its element type", "ptrlist", ["codegen/ptr_lists.tbl"], added(
            "lists", "Lonely\t-", "ptr_lists.tbl:%d: an instance needs a name and an element type")),
        ("a text template twice", "zat_templates", ["codegen/templates.tbl"], twice(
            "templates", lambda line, first, f: "templates.tbl:%d: template %s twice (templates.tbl:%d)"
            % (line, f[0], first))),
        ("a builder's unknown child", "viewtree", ["%s/model.tbl" % KIT] + kit, added(
            "builders", "Root\tkitView\tname nope", "model.tbl:%d: builder of Root in kitView: unknown child 'nope'")),
        ("a view without its grammar", "viewtree", ["%s/model.tbl" % KIT] + kit, added(
            "views", "kitLostView\tRoot", "model.tbl:%d: view kitLostView has no grammar table")),
        ("a drawn leaf that no visit serves", "viewtree",
         real_view_tables(root, "views/style/metaInformation_visits.tbl"),
         unserved_leaf((root / "views/style/metaInformation_grammar.tbl").read_text(encoding="utf-8"))),
        ("the reference without its end mark", "model_doc", ["docs/model.md", "model/model.tbl"], reference_unended),
        ("a template's function that [site] lacks", "php_names", ["codegen/php_names.tbl"],
         site_name_left_out(root, "codegen/templates.tbl", "store_masks", "template SessionStart")),
        ("a function of mysql_compat.php that [site] lacks", "php_names", ["codegen/php_names.tbl"],
         site_name_left_out(root, "share/php/mysql_compat.php", "mysql_compat_link", "it")),
        ("a template's top-level variable that [variables] lacks", "php_names", ["codegen/php_names.tbl"],
         site_variable_left_out(root, "codegen/templates.tbl", "session_started", "template SessionStart",
                                "|$session_started = ")),
        ("a global name in a template's closure that [variables] lacks", "php_names", ["codegen/php_names.tbl"],
         site_variable_left_out(root, "codegen/templates.tbl", "form_taken", "template ActionGuard",
                                "|global $session_login, $form_taken;")),
        ("a $GLOBALS key of mysql_compat.php that [variables] lacks", "php_names", ["codegen/php_names.tbl"],
         site_variable_left_out(root, "share/php/mysql_compat.php", "mysql_compat_link", "it",
                                "$GLOBALS['mysql_compat_link']")),
    ]


# Each planted family: its name, its generate()'s body over the real
# codegen/templates.tbl, the file's line that raises and the trace's last
# line.
PLANTED = [
    ("a family's KeyError", "by_name = {row['name']: row for row in tables[0].rows('templates')}\n"
     "    return by_name['NoSuchTemplate']", 3, "KeyError: 'NoSuchTemplate'"),
    ("a family's assertion", "assert len(tables) == 2, 'two tables'", 2, "AssertionError: two tables"),
    ("a family's ValueError that names no table", "return int(tables[0].rows('templates')[0]['name'])", 2,
     "ValueError: invalid literal for int() with base 10: 'PHPGlobals'"),
    ("an error class a family defines for its own bug", "class Unforeseen(Exception):\n        pass\n"
     "    raise Unforeseen('a state the family never meant')", 4,
     "families.planted.generate.<locals>.Unforeseen: a state the family never meant"),
]


def run_planted(root, tmp, name, body, line, last):
    case = tmp / re.sub(r"\W+", "_", name)
    tool = case / "vlgen"
    shutil.copytree(root / "tools/vlgen", tool, ignore=shutil.ignore_patterns("__pycache__"))
    (tool / "families/planted.py").write_text("def generate(tables, out):\n    %s\n" % body, encoding="utf-8")
    r = subprocess.run([sys.executable, str(tool / "vlgen.py"), "planted", str(case / "out"),
                        str(root / "codegen/templates.tbl")], capture_output=True, text=True, timeout=120)
    lines = r.stderr.splitlines()
    ok = (r.returncode == 1 and lines[:1] == ["Traceback (most recent call last):"]
          and any(l.strip().startswith('File "%s", line %d, in generate' % (tool / "families/planted.py", line)) for l in lines)
          and lines[-1:] == [last] and not any(l.startswith("vlgen: ") for l in lines))
    print("%s: %s%s" % ("ok" if ok else "FAILED", name,
                        "" if ok else "\n  wanted a trace ending %s, got (%d): %s" % (last, r.returncode, r.stderr)))
    return ok


def run(root, tmp, name, family, tables, bad):
    case = tmp / re.sub(r"\W+", "_", name)
    case.mkdir()
    first = root / tables[0]
    copy = case / first.name
    text, expect = bad(first.read_text(encoding="utf-8"))
    copy.write_text(text, encoding="utf-8")
    given = [copy] + [root / t for t in tables[1:]]
    if family == "model_doc":  # the document is its source, the table its table
        args = [str(given[1]), "--sources", str(copy)]
    else:
        args = [str(t) for t in given] + (["--sources"] + [str(root / f) for f in SOURCES[family]] if family in SOURCES else [])
    r = subprocess.run([sys.executable, str(root / "tools/vlgen/vlgen.py"), family, str(case / "out")] + args,
                       capture_output=True, text=True, timeout=120)
    want = "vlgen: %s\n" % expect
    ok = r.returncode == 1 and r.stderr == want
    print("%s: %s%s" % ("ok" if ok else "FAILED", name,
                        "" if ok else "\n  wanted: %s  got (%d): %s" % (want, r.returncode, r.stderr)))
    return ok


def main(root):
    root = Path(root).resolve()
    all_cases = cases(root)
    failed = 0
    with tempfile.TemporaryDirectory() as tmp:
        for name, family, tables, bad in all_cases:
            failed += not run(root, Path(tmp), name, family, tables, bad)
        for name, body, line, last in PLANTED:
            failed += not run_planted(root, Path(tmp), name, body, line, last)
    print("%d passed, %d failed" % (len(all_cases) + len(PLANTED) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
