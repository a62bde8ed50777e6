"""The names generated PHP functions and variables must not take.

Table: codegen/php_names.tbl, sections [keywords], [site] and [functions],
each with the one column `name`, whose names count alike for functions;
section [variables] with the columns `name` and `kind` (superglobal or
site) for variables.

Writes codegen/php_names.gen.cpp: PHP_TAKEN_NAMES, the function names in
lower case, sorted bytewise and without repetitions, PHP_TAKEN_NAME_COUNT,
and PHP_TAKEN_VARIABLES / PHP_TAKEN_VARIABLE_COUNT, the variable names as
they are, sorted bytewise, each with its kind (declared in codegen/escape.h).

Sources: the files the site's PHP is written from, a table of templates
(its [pieces] rows) or a PHP file. Every function they define by a name of
their own ("function name(", not a template's argument) must stand in
[site]; one that does not fails at the row or line defining it.
"""
import re
from table import read_table

from table import TableError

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


def _check_site(site, sources):
    for path in sources:
        for line, where, name in _defined(path):
            if name.lower() not in site:
                raise TableError("%s:%d: %s defines the function %s, which [site] of php_names.tbl lacks"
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
    _check_site({row["name"].lower() for t in tables for row in t.rows("site")}, sources)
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
