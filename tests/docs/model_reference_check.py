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
    own = text.split("\n" + REFERENCE_BEGIN + "\n", 1)[0]
    prose = "\n".join(line for line in own.split("\n") if not line.startswith("    "))
    unknown = sorted(set(re.findall(r"`([A-Z][A-Za-z0-9]*)`", prose)) - types - NOT_TYPES)
    for name in unknown:
        print("FAIL: docs/model.md names the type %s, which model/model.tbl does not have" % name)
    if written == text:
        print("docs/model.md's reference is the one written from model/model.tbl")
        return 1 if unknown else 0
    sys.stdout.writelines(difflib.unified_diff(text.splitlines(True), written.splitlines(True),
                                               "docs/model.md (committed)", "docs/model.md (from model.tbl)"))
    print("FAIL: docs/model.md's reference differs from model/model.tbl; from the source tree's top run\n    "
          + COMMAND)
    return 1


if __name__ == "__main__":
    sys.exit(main())
