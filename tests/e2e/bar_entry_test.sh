#!/usr/bin/env bash
# A navigation bar entry's text is its target's title, which only a page
# has. The real executable generates, with the example's scripts beside it,
# a small site whose bar leads to the targets of each case: entries to
# pages run; an entry to an action, an external link or a zone fails the
# run with the scripts' message naming the first such entry by its number
# and saying that its target must be a page.
# Usage: bar_entry_test.sh EXE EXAMPLE-DIR
set -u
exe=$1
example=$2
. "$(dirname "$0")/examplelib.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
example_in "$work"
# The site: the pages home and done, the action logout, the external link
# out and the zone members; the bar's entries lead to the targets named in
# argv.
cat >"$work/main.tcl" <<'TCL'
set here [file dirname [file normalize [info script]]]
foreach script {shop.tcl canvas.tcl answers.tcl} { source -encoding utf-8 [file join $here $script] }
set root [::c::Root_new]
set app [shop::add $root webApp [shop::new WebApplication name Bar]]
set zone [shop::add $app webZone [::c::RootWebZone_new]]
shop::add $app styleSheet [shop::new StyleSheet name bar]
shop::add $app meta [shop::new MetaInformation name bar]
shop::add $app database [shop::new DataBase name bar]
set bar [shop::add $app navigationBar [shop::new NavigationBar alignment top]]
set target(home) [shop::page $zone home Home]
set target(done) [shop::page $zone done Done]
set target(logout) [shop::add $zone webTargets [shop::new WebAction name logout]]
shop::add $target(logout) successpage [shop::new ActionHandler targetpage $target(done)]
set target(out) [shop::add $app linksExtern [shop::new LinkTargetExtern name out url http://example.org/]]
set target(members) [shop::add $zone webTargets [shop::new SubWebZone name members errorLink $target(home)]]
foreach name $argv { shop::add $bar elements [shop::new NavigationBarElement target $target($name)] }
set ::draw::root $root
set ::answers::outputDirectory [file join $here site]
file mkdir $::answers::outputDirectory
if {[catch {::c::startProcessor_codeGen $root} message]} { puts stderr $message; exit 1 }
puts "codeGen: [llength [glob -directory $::answers::outputDirectory *]] files in site/"
exit 0
TCL

prefix="Error during function execution: Error while executing command: the navigation bar's entry"
while IFS='|' read -r targets status said; do
    rm -rf "$work/site"
    (cd "$work" && timeout 120 xvfb-run -a ./webvl $targets >out.txt 2>err.txt)
    check "bar entries to $targets: exit status" "$status" "$?"
    check "... what the run says" "${said/#ENTRY/$prefix}" "$(cat "$work/out.txt"; errors "$work")"
done <<'CASES'
home done|0|codeGen: 8 files in site/
home logout|1|ENTRY 2 leads to the action 'logout', which has no title: an entry's target must be a page
out home|1|ENTRY 1 leads to the external link 'out', which has no title: an entry's target must be a page
home members logout|1|ENTRY 2 leads to the zone 'members', which has no title: an entry's target must be a page
home logout done logout|1|ENTRY 2 leads to the action 'logout', which has no title: an entry's target must be a page
CASES

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
