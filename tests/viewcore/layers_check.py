#!/usr/bin/env python3
"""Checks the layers of viewcore/: a file includes headers of its own layer
and of the layers below it only (visits -> layout -> drawing -> callbacks;
tree stands alone, visits may use it), and no view or the code generator
includes tclinterface/. Usage: layers_check.py SOURCE_DIR"""
import re
import sys
from pathlib import Path

USES = {
    "tree": {"tree"},
    "callbacks": {"callbacks"},
    "drawing": {"drawing", "callbacks"},
    "layout": {"layout", "drawing", "callbacks"},
    "visits": {"visits", "layout", "drawing", "callbacks", "tree"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def main(root):
    root = Path(root)
    faults = []
    for layer, allowed in USES.items():
        for f in sorted((root / "viewcore" / layer).glob("*")):
            if f.suffix not in (".h", ".cpp"):
                continue
            for inc in INCLUDE.findall(f.read_text()):
                parts = inc.split("/")
                if parts[0] != "viewcore":
                    continue
                if len(parts) != 3 or parts[1] not in allowed:
                    faults.append("%s: includes %s" % (f.relative_to(root), inc))
    for f in sorted(root.glob("viewcore/*.*")):
        if f.suffix in (".h", ".cpp"):
            faults.append("%s: outside the layers" % f.relative_to(root))
    for folder in ("views", "codegen", "viewcore"):
        for f in sorted((root / folder).rglob("*")):
            if f.suffix in (".h", ".cpp"):
                for inc in INCLUDE.findall(f.read_text()):
                    if inc.startswith("tclinterface/"):
                        faults.append("%s: includes %s" % (f.relative_to(root), inc))
    for line in faults:
        print(line)
    print("%d layer faults" % len(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
