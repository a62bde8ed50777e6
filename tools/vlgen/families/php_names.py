"""The names a generated PHP function must not take.

Table: codegen/php_names.tbl, sections [keywords], [site] and [functions],
each with the one column `name`; every section's names count alike.

Writes codegen/php_names.gen.cpp: PHP_TAKEN_NAMES, the names in lower
case, sorted bytewise and without repetitions, and PHP_TAKEN_NAME_COUNT
(declared in codegen/escape.h).
"""

SECTIONS = ("keywords", "site", "functions")


class NamesError(Exception):
    pass


def generate(tables, out):
    names = set()
    for t in tables:
        for section in SECTIONS:
            for row in t.rows(section):
                name = row["name"]
                if not name or any(c.isspace() or c in "\"\\" for c in name):
                    raise NamesError("%s:%d: bad name %r" % (t.path.name, row["_line"], name))
                names.add(name.lower())
    ordered = sorted(names, key=lambda s: s.encode("utf-8"))
    lines = ["// The names a generated PHP function must not take, in lower case and sorted.",
             '#include "codegen/escape.h"', "",
             "char const* const PHP_TAKEN_NAMES[] = {"]
    lines += ['    "%s",' % n for n in ordered]
    lines += ["};", "int const PHP_TAKEN_NAME_COUNT = %d;" % len(ordered), ""]
    out.write("codegen/php_names.gen.cpp", "\n".join(lines))
