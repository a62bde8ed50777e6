#!/usr/bin/env bash
# Runs the real executable under xvfb-run with a test main.tcl beside a copy
# of it, and checks what the script sees of its command line.
set -u
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$exe" "$work/webvl"
cat > "$work/main.tcl" <<'TCL'
set out [open [file join [file dirname [info script]] seen.txt] w]
fconfigure $out -encoding utf-8
puts $out [list argc $argc argv $argv argv0 [file tail $argv0]]
if {[catch {wm geometry .} geometry]} { set geometry none }
puts $out [list ns [namespace exists ::c] geometry $geometry]
puts $out [list umlaut [string length "\u00e4\u00f6\u00fc"] [encoding system]]
close $out
exit 0
TCL
passed=0 failed=0
check() { # name expected-file-line actual-file-line
    if [ "$2" = "$3" ]; then passed=$((passed+1)); else failed=$((failed+1)); echo "FAIL $1: expected <$2>, got <$3>"; fi
}
run() { rm -f "$work/seen.txt"; (cd /tmp && xvfb-run -a "$work/webvl" "$@" >/dev/null 2>"$work/err.txt"); echo $?; }

rc=$(run)
check "exit status without arguments" 0 "$rc"
check "script sees no arguments" "argc 0 argv {} argv0 main.tcl" "$(sed -n 1p "$work/seen.txt" 2>/dev/null)"
check "namespace ::c exists" "ns 1" "$(sed -n 2p "$work/seen.txt" 2>/dev/null | cut -d' ' -f1-2)"
check "system encoding is UTF-8" "umlaut 3 utf-8" "$(sed -n 3p "$work/seen.txt" 2>/dev/null)"

rc=$(run -geometry 100x100 model.xml)
check "exit status with arguments" 0 "$rc"
check "arguments reach the script unchanged" "argc 3 argv {-geometry 100x100 model.xml} argv0 main.tcl" "$(sed -n 1p "$work/seen.txt" 2>/dev/null)"
geom=$(sed -n 2p "$work/seen.txt" 2>/dev/null | cut -d' ' -f4)
if [ "${geom%%+*}" != "100x100" ]; then passed=$((passed+1)); else failed=$((failed+1)); echo "FAIL geometry was applied: $geom"; fi

# Without a display Tk_Init fails: the script still runs, without ::c.
rm -f "$work/seen.txt"
(cd /tmp && env -u DISPLAY "$work/webvl" >/dev/null 2>"$work/err.txt")
check "no display: the script runs without the ::c namespace" "ns 0 geometry none" "$(sed -n 2p "$work/seen.txt" 2>/dev/null)"
check "no display: the toolkit reports the failed initialisation" 1 "$(grep -c 'application-specific initialization failed' "$work/err.txt")"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
