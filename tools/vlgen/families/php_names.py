"""The names generated PHP functions and variables must not take.

Table: codegen/php_names.tbl, sections [keywords], [site] and [functions],
each with the one column `name`, whose names count alike for functions;
section [variables] with the columns `name` and `kind` (superglobal or
site) for variables.

Writes codegen/php_names.gen.cpp: PHP_TAKEN_NAMES, the function names in
lower case, sorted bytewise and without repetitions, PHP_TAKEN_NAME_COUNT,
and PHP_TAKEN_VARIABLES / PHP_TAKEN_VARIABLE_COUNT, the variable names as
they are, sorted bytewise, each with its kind (declared in codegen/escape.h).
"""

from table import TableError

SECTIONS = ("keywords", "site", "functions")
KINDS = {"superglobal": "true", "site": "false"}


def _checked(t, row, name):
    if not name or any(c.isspace() or c in "\"\\" for c in name):
        raise TableError("%s:%d: bad name %r" % (t.path.name, row["_line"], name))
    return name


def generate(tables, out):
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
