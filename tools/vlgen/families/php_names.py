"""The names generated PHP functions and variables must not take.

Table: codegen/php_names.tbl, sections [keywords], [site] and [functions],
each with the one column `name`, whose names count alike for functions;
section [variables] with the columns `name` and `kind` (superglobal or
site) for variables; section [scripts] with the column `template`, the
templates of a command-line file, whose variables are not checked.

Writes codegen/php_names.gen.cpp: PHP_TAKEN_NAMES, the function names in
lower case, sorted bytewise and without repetitions, PHP_TAKEN_NAME_COUNT,
and PHP_TAKEN_VARIABLES / PHP_TAKEN_VARIABLE_COUNT, the variable names as
they are, sorted bytewise, each with its kind (declared in codegen/escape.h).

Sources: the files the site's PHP is written from, a table of templates
(its [pieces] rows) or a PHP file. Every function they define by a name of
their own ("function name(", not a template's argument) must stand in
[site]; one that does not fails at the row or line defining it. Every
variable they use at their top level (php_scopes.py: outside the bodies
of the functions the template or file defines, with each global name and
$GLOBALS['name']) must stand in [variables]; one that does not fails at
the row or line that first uses it. A template is read whole, its pieces
in order, its arguments as nothing PHP names.
"""
import re
from table import TableError, read_table
from families.php_scopes import top_level_variables

SECTIONS = ("keywords", "site", "functions")
KINDS = {"superglobal": "true", "site": "false"}


def _checked(t, row, name):
    if not name or any(c.isspace() or c in "\"\\" for c in name):
        raise TableError("%s:%d: bad name %r" % (t.path.name, row["_line"], name))
    return name


DEFINED = re.compile(r"\bfunction\s+([A-Za-z_][A-Za-z0-9_]*)\s*\(")


def _defined(path):
    """(line, where, name) of each function the file defines by its own name."""
    if path.suffix == ".tbl":
        for row in read_table(path).rows("pieces"):
            for name in DEFINED.findall(row["text"]):
                yield row["_line"], "template %s" % row["template"], name
    else:
        for line, text in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            for name in DEFINED.findall(text):
                yield line, "it", name


MARK = re.compile("«([^»]*)»")
MARK_TEXT = {"NL": "\n", "LF": "\n", "TAB": "\t", "+I": "", "-I": "", "[": "", "]": ""}


def _piece(text):
    """A template's piece as the PHP it prints: its marks as the characters
    they print, an argument as a character no PHP name holds."""
    if len(text) >= 2 and text[0] == text[-1] == "|":
        text = text[1:-1]
    return MARK.sub(lambda m: MARK_TEXT.get(m.group(1), "\x01"), text)


def _used(path, scripts):
    """(line, where, name) of each variable the file uses at its top level."""
    if path.suffix == ".tbl":
        templates = {}
        for row in read_table(path).rows("pieces"):
            if row["template"] not in scripts:
                templates.setdefault(row["template"], []).append((row["_line"], _piece(row["text"])))
        for template, pieces in templates.items():
            for line, name in top_level_variables(pieces):
                yield line, "template %s" % template, name
    else:
        lines = path.read_text(encoding="utf-8").splitlines()
        for line, name in top_level_variables([(n, text + "\n") for n, text in enumerate(lines, 1)]):
            yield line, "it", name


def _check_site(site, variables, scripts, sources):
    for path in sources:
        for line, where, name in _defined(path):
            if name.lower() not in site:
                raise TableError("%s:%d: %s defines the function %s, which [site] of php_names.tbl lacks"
                                 % (path.name, line, where, name))
        for line, where, name in _used(path, scripts):
            if name not in variables:
                raise TableError("%s:%d: %s uses the top-level variable $%s, which [variables] of php_names.tbl lacks"
                                 % (path.name, line, where, name))


def generate(tables, out, sources=()):
    names = set()
    variables = {}
    for t in tables:
        for section in SECTIONS:
            for row in t.rows(section):
                names.add(_checked(t, row, row["name"]).lower())
        for row in t.rows("variables"):
            name = _checked(t, row, row["name"])
            if row["kind"] not in KINDS or name in variables:
                raise TableError("%s:%d: bad or repeated variable %r" % (t.path.name, row["_line"], name))
            variables[name] = KINDS[row["kind"]]
    scripts = {row["template"] for t in tables for row in t.rows("scripts")}
    _check_site({row["name"].lower() for t in tables for row in t.rows("site")}, variables, scripts, sources)
    ordered = sorted(names, key=lambda s: s.encode("utf-8"))
    lines = ["// The names generated PHP functions and variables must not take, sorted.",
             '#include "codegen/escape.h"', "",
             "char const* const PHP_TAKEN_NAMES[] = {"]
    lines += ['    "%s",' % n for n in ordered]
    lines += ["};", "int const PHP_TAKEN_NAME_COUNT = %d;" % len(ordered), ""]
    lines += ["PhpTakenVariable const PHP_TAKEN_VARIABLES[] = {"]
    lines += ['    {"%s", %s},' % (n, variables[n]) for n in sorted(variables, key=lambda s: s.encode("utf-8"))]
    lines += ["};", "int const PHP_TAKEN_VARIABLE_COUNT = %d;" % len(variables), ""]
    out.write("codegen/php_names.gen.cpp", "\n".join(lines))
