#!/usr/bin/env python3
"""A failing check names the file and line of its call, and the passes of
a loop through one line are told apart: the Tcl tests' library
(testlib.tcl, run by vltest) and the shell tests' (tests/e2e/checklib.sh),
each on a small script whose checks fail at known lines.

Usage: check_sites_test.py VLTEST SOURCE_DIR"""
import subprocess
import sys
import tempfile
from pathlib import Path

TCL = """::t::check ok {expr 1} 1
foreach i {1 2 3} {
    ::t::check loop {set i} 2
}
proc helper {v} {
    ::t::true helper [list expr $v]
}
helper 1
helper 0
::t::cases rows {
    {expr 1} ok 1
    {expr 1} ok 3
}
"""
TCL_WANT = [
    "FAIL loop (s.test.tcl:3): expected result <2>, got result <1>",
    "FAIL loop (s.test.tcl:3, pass 3): expected result <2>, got result <3>",
    "FAIL helper (s.test.tcl:6, pass 2): expected true, got result <0>",
    "FAIL rows #2 (expr 1) (s.test.tcl:10, pass 2): expected result <3>, got result <1>",
    "4 passed, 4 failed",
]
SHELL = """. "%s/tests/e2e/checklib.sh"
check one a a
for i in 1 2 3; do
    check loop 2 "$i"
done
echo "$passed passed, $failed failed"
"""
SHELL_WANT = [
    "FAIL loop (s_test.sh:4): expected <2>, got <1>",
    "FAIL loop (s_test.sh:4, pass 3): expected <2>, got <3>",
    "2 passed, 2 failed",
]


def main(vltest, root):
    failed = 0
    with tempfile.TemporaryDirectory() as tmp:
        tcl, shell = Path(tmp) / "s.test.tcl", Path(tmp) / "s_test.sh"
        tcl.write_text(TCL)
        shell.write_text(SHELL % Path(root).resolve())
        for name, cmd, want in (("testlib.tcl", [vltest, str(tcl)], TCL_WANT),
                                ("checklib.sh", ["bash", "-u", str(shell)], SHELL_WANT)):
            r = subprocess.run(cmd, capture_output=True, text=True, timeout=60)
            got = r.stdout.splitlines()
            ok = got == want
            print("%s: %s%s" % ("ok" if ok else "FAILED", name,
                                "" if ok else "\n  wanted:\n    %s\n  got:\n    %s" % ("\n    ".join(want), "\n    ".join(got))))
            failed += not ok
    print("%d passed, %d failed" % (2 - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
