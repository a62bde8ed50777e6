#!/usr/bin/env bash
# Runs the real executable under xvfb-run with a test main.tcl beside a copy
# of it, from another folder, and checks what the script sees of its
# command line and, in the UTF-8 locale the suite runs it in, its system
# encoding. Each run is bounded: a hung one fails its checks.
set -u
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/elsewhere"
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
. "$(dirname "$0")/checklib.sh"
run() { rm -f "$work/seen.txt"; (cd "$work/elsewhere" && timeout 120 xvfb-run -a "$work/webvl" "$@" >/dev/null 2>"$work/err.txt"); echo $?; }

rc=$(run)
check "exit status without arguments" 0 "$rc"
check "script sees no arguments" "argc 0 argv {} argv0 main.tcl" "$(sed -n 1p "$work/seen.txt" 2>/dev/null)"
check "namespace ::c exists" "ns 1" "$(sed -n 2p "$work/seen.txt" 2>/dev/null | cut -d' ' -f1-2)"
check "in a UTF-8 locale the system encoding is UTF-8" "umlaut 3 utf-8" "$(sed -n 3p "$work/seen.txt" 2>/dev/null)"

rc=$(run -geometry 100x100 model.xml)
check "exit status with arguments" 0 "$rc"
check "arguments reach the script unchanged" "argc 3 argv {-geometry 100x100 model.xml} argv0 main.tcl" "$(sed -n 1p "$work/seen.txt" 2>/dev/null)"
geom=$(sed -n 2p "$work/seen.txt" 2>/dev/null | cut -d' ' -f4)
if [ "${geom%%+*}" != "100x100" ]; then passed=$((passed+1)); else failed=$((failed+1)); echo "FAIL geometry was applied (${BASH_SOURCE[0]##*/}:$LINENO): $geom"; fi

# Without a display Tk_Init fails: the script still runs, without ::c.
rm -f "$work/seen.txt"
(cd "$work/elsewhere" && timeout 120 env -u DISPLAY "$work/webvl" >/dev/null 2>"$work/err.txt")
check "no display: the script runs without the ::c namespace" "ns 0 geometry none" "$(sed -n 2p "$work/seen.txt" 2>/dev/null)"
check "no display: the toolkit reports the failed initialisation" 1 "$(grep -c 'application-specific initialization failed' "$work/err.txt")"

# The view processors run inside the real process: a complete small model
# through rootView and codeGen, and a page without frame refused. The
# scripts' procedures that the views call come from the recording stand-in.
recorder=$(cd "$(dirname "$0")/../support" && pwd)/recorder.tcl
cat > "$work/main.tcl" <<TCL
source {$recorder}
TCL
cat >> "$work/main.tcl" <<'TCL'
proc attr {elem role} {
    foreach a [::c::getSubElements $elem] { if {[::c::getRole $a] eq $role} { return $a } }
}
proc add {elem role type} {
    set child [::c::${type}_new]
    ::c::insertBefore_internal [::c::getEOL [attr $elem $role]] $child
    return $child
}
set root [::c::Root_new]
set app [add $root webApp WebApplication]
foreach {role type} {webZone RootWebZone navigationBar NavigationBar styleSheet StyleSheet
        meta MetaInformation database DataBase} { set part($role) [add $app $role $type] }
add [add $part(webZone) webTargets WebPage] frame Frame
# The code generator gets no output directory, so no file is written.
set ::rec::outputDirectory ""
set out [open [file join [file dirname [info script]] seen.txt] w]
foreach view {rootView codeGen rootView} {
    ::rec::reset
    puts $out [list $view [catch {::c::startProcessor_$view $root} msg] $msg]
}
puts $out [list drawn [expr {[llength [::rec::calls ::vlDraw::createObject]] > 0}]]
add $part(webZone) webTargets WebPage
puts $out [list rootView [catch {::c::startProcessor_rootView $root} msg] $msg]
close $out
exit 0
TCL
rc=$(run)
check "views: exit status" 0 "$rc"
check "views: rootView runs" "rootView 0 {}" "$(sed -n 1p "$work/seen.txt" 2>/dev/null)"
check "views: codeGen runs" "codeGen 0 {}" "$(sed -n 2p "$work/seen.txt" 2>/dev/null)"
check "views: rootView runs again" "rootView 0 {}" "$(sed -n 3p "$work/seen.txt" 2>/dev/null)"
check "views: rootView draws through the scripts" "drawn 1" "$(sed -n 4p "$work/seen.txt" 2>/dev/null)"
check "views: a page without frame is refused" \
    "rootView 1 {Error during function execution: Required subelement is missing}" \
    "$(sed -n 5p "$work/seen.txt" 2>/dev/null)"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
