#!/usr/bin/env python3
"""Expands one family's declarative table(s) into C++ sources.

Usage: vlgen.py FAMILY OUTDIR TABLE... [--sources FILE...]

FAMILY names a module tools/vlgen/families/FAMILY.py with a function
generate(tables, out) where `tables` is a list of parsed tables (see
table.py) and `out` is an Output that writes files below OUTDIR. Sources
after --sources are handed to generate(tables, out, sources) as paths, for
the families that check hand-written code against their tables. A failing
check raises TableError (table.py), the one class of a table's or a
source's fault, for every family. It is reported as one line "vlgen:
<table>:<line>: <fault>", naming the row at fault (a source file's line
for a fault of the code), with exit status 1. Any other exception, one a
family defines for its own bug too, is a fault of vlgen itself and ends it
with its full trace.
"""
import importlib
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from table import TableError, read_table  # noqa: E402
from output import Output  # noqa: E402


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    family, outdir, rest = argv[0], Path(argv[1]), argv[2:]
    sources = []
    if "--sources" in rest:
        i = rest.index("--sources")
        rest, sources = rest[:i], [Path(p) for p in rest[i + 1:]]
    module = importlib.import_module("families." + family)
    out = Output(outdir, "tools/vlgen/families/%s.py" % family, [Path(p).name for p in rest])
    try:
        tables = [read_table(Path(p)) for p in rest]
        if sources:
            module.generate(tables, out, sources)
        else:
            module.generate(tables, out)
    except Exception as e:
        if not isinstance(e, TableError):
            raise
        sys.stderr.write("vlgen: %s\n" % e)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
