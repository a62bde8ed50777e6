#!/usr/bin/env python3
"""Expands one family's declarative table(s) into C++ sources.

Usage: vlgen.py FAMILY OUTDIR TABLE...

FAMILY names a module tools/vlgen/families/FAMILY.py with a function
generate(tables, out) where `tables` is a list of parsed tables (see
table.py) and `out` is an Output that writes files below OUTDIR.
"""
import importlib
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from table import read_table  # noqa: E402
from output import Output  # noqa: E402


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    family, outdir, table_paths = argv[0], Path(argv[1]), argv[2:]
    module = importlib.import_module("families." + family)
    tables = [read_table(Path(p)) for p in table_paths]
    out = Output(outdir, "tools/vlgen/families/%s.py" % family,
                 [Path(p).name for p in table_paths])
    module.generate(tables, out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
