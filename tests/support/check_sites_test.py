#!/usr/bin/env python3
"""A failing check names the file and line of its call, the passes of
a loop through one line are told apart, and two long lists that differ
(a view's calls) are shown by their first differing element: the Tcl tests' library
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
set calls {}
for {set i 0} {$i < 30} {incr i} { lappend calls [list ::vlDraw::createObject 0x$i rect {0 0 10 10}] }
::t::check calls {lreplace $calls 17 17 {::vlDraw::measure 0x17}} $calls
::t::check "calls short" {lrange $calls 0 end-1} $calls
"""
TCL_WANT = [
    "FAIL loop (s.test.tcl:3): expected result <2>, got result <1>",
    "FAIL loop (s.test.tcl:3, pass 3): expected result <2>, got result <3>",
    "FAIL helper (s.test.tcl:6, pass 2): expected true, got result <0>",
    "FAIL rows #2 (expr 1) (s.test.tcl:10, pass 2): expected result <3>, got result <1>",
    "FAIL calls (s.test.tcl:16): the lists differ first at index 17 (30 elements expected, 30 got):"
    " expected <::vlDraw::createObject 0x17 rect {0 0 10 10}>, got <::vlDraw::measure 0x17>",
    "FAIL calls short (s.test.tcl:17): the lists differ first at index 29 (30 elements expected, 29 got):"
    " expected <::vlDraw::createObject 0x29 rect {0 0 10 10}>, got no element",
    "4 passed, 6 failed",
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
