#!/usr/bin/env python3
"""docs/model.md's reference of the element types is the one that
tools/vlgen writes from model/model.tbl (family model_doc): a type or a
role that the table gains, loses or tells otherwise, and that the document
does not, fails this check. It writes the document anew into a temporary
folder, compares it with the committed one and prints the difference and
the command that writes the document anew. Each name in backquotes that
begins with a capital letter in the document's own prose, before the
reference, must be a type of the table (but the kinds of expression that
shop::actual takes): a type that the table renames or drops fails it too.
Its table of the SQL type of each column type must be the one that the code
generator writes from viewcore/visits/column_types.tbl: a type whose SQL
the table changes, or a type it gains or drops, fails it.

Usage: model_reference_check.py SOURCE-DIR
"""
import difflib
import re
import subprocess
import sys
import tempfile
from pathlib import Path

# The kinds of expression of the example's helper shop::actual.
NOT_TYPES = {"Variable", "Constant", "Column"}
COMMAND = "python3 tools/vlgen/vlgen.py model_doc docs model/model.tbl --sources docs/model.md"
# The head of the document's table of the SQL types, and the table they come from.
SQL_HEAD = "| Column type | SQL type |"
COLUMN_TYPES = "viewcore/visits/column_types.tbl"


def sql_rows(lines):
    """The indexes of the lines of the table under SQL_HEAD, its head and
    rule included (none when the document has no such table)."""
    if SQL_HEAD not in lines:
        return []
    start = lines.index(SQL_HEAD)
    end = start
    while end < len(lines) and lines[end].startswith("|"):
        end += 1
    return list(range(start, end))


def sql_faults(lines, rows, table):
    """What the document's table of SQL types says otherwise than the
    table of column types: a line per fault."""
    if not rows:
        return ["FAIL: docs/model.md has no table headed %r" % SQL_HEAD]
    said = {}
    for i in rows[2:]:
        cells = [c.strip().strip("`") for c in lines[i].strip("|").split("|")]
        said[cells[0]] = cells[1] if len(cells) > 1 else ""
    meant = {row["class"]: row["sql"] for row in table.rows("columntypes")}
    faults = []
    for name in sorted(set(said) | set(meant)):
        if said.get(name) != meant.get(name):
            faults.append("FAIL: docs/model.md gives %s the SQL type %r, %s gives %r"
                          % (name, said.get(name), COLUMN_TYPES, meant.get(name)))
    return faults


def main():
    top = Path(sys.argv[1])
    committed = top / "docs" / "model.md"
    with tempfile.TemporaryDirectory() as out:
        run = subprocess.run([sys.executable, str(top / "tools/vlgen/vlgen.py"), "model_doc", out,
                              str(top / "model/model.tbl"), "--sources", str(committed)],
                             capture_output=True, text=True)
        if run.returncode != 0:
            sys.stdout.write(run.stdout + run.stderr)
            print("FAIL: vlgen could not write the reference")
            return 1
        written = (Path(out) / "model.md").read_text(encoding="utf-8")
    text = committed.read_text(encoding="utf-8")
    sys.path.insert(0, str(top / "tools/vlgen"))
    from table import read_table
    from families.model_doc import REFERENCE_BEGIN
    types = {row["type"] for row in read_table(top / "model/model.tbl").rows("types")}
    own = text.split("\n" + REFERENCE_BEGIN + "\n", 1)[0].split("\n")
    # The SQL types' table names SQL types, not the model's: its first column only.
    rows = sql_rows(own)
    faults = sql_faults(own, rows, read_table(top / COLUMN_TYPES))
    for fault in faults:
        print(fault)
    named = [line.split("|")[1] if i in rows else line for i, line in enumerate(own)]
    prose = "\n".join(line for line in named if not line.startswith("    "))
    unknown = sorted(set(re.findall(r"`([A-Z][A-Za-z0-9]*)`", prose)) - types - NOT_TYPES)
    for name in unknown:
        print("FAIL: docs/model.md names the type %s, which model/model.tbl does not have" % name)
    if written == text:
        print("docs/model.md's reference is the one written from model/model.tbl")
        return 1 if unknown or faults else 0
    sys.stdout.writelines(difflib.unified_diff(text.splitlines(True), written.splitlines(True),
                                               "docs/model.md (committed)", "docs/model.md (from model.tbl)"))
    print("FAIL: docs/model.md's reference differs from model/model.tbl; from the source tree's top run\n    "
          + COMMAND)
    return 1


if __name__ == "__main__":
    sys.exit(main())
