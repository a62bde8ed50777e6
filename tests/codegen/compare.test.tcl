# The comparison with the expected files: a file that differs is told by
# its first differing line in each of the two files, a missing or an extra
# file by its name, and the output folder is named and kept for a look.
# Its fixture is a first run of the action site, not expected/action, so
# that a template's change fails the tests comparing a site (with how to
# renew its files), not this one.
source [file join [file dirname [info script]] cglib.tcl]

set s [::cg::actionSite]
set want [::cg::freshDir]
::cg::run [dict get $s root] $want
set dir [::cg::freshDir]
::cg::run [dict get $s root] $dir
set lines [split [::cg::read $dir/save.php] \n]
set fd [open $dir/save.php wb]
puts -nonewline $fd [join [lreplace $lines 2 2 changed] \n]
close $fd
set fd [open $dir/start.php ab]
puts -nonewline $fd "\nmore"
close $fd
file delete $dir/done.php
close [open $dir/extra.txt w]
::t::check "each difference told, the folder named" {::cg::compare $dir action $want} [list \
    "done.php: missing" \
    "extra.txt: not expected" \
    "save.php line 3: got <changed>, expected <[lindex $lines 2]>" \
    "start.php line [expr {[llength [split [::cg::read [file join $want start.php]] \n]] + 1}]:\
        got <more>, expected the file's end" \
    "output kept in $dir"]
::t::check "against a case's expected files, one text, last how to renew them" {
    set got [::cg::compare $dir action]
    list [llength $got] [lindex [split [lindex $got 0] \n] end]
} [list 1 "tests/codegen/expected/action is stale if the generator's or a template's change is meant:\
        scripts/renew-expected.sh renews it, review it with git diff"]
::cg::cleanup
::t::check "... and kept" {file isdirectory $dir} 1
file delete -force $dir

set long [string repeat x 200]
::t::cases "a line's difference" [list \
    {::cg::firstDifference f {a b} {a c}} ok {f line 2: got <b>, expected <c>} \
    {::cg::firstDifference f {a {}} {a}} ok {f line 2: got <>, expected the file's end} \
    {::cg::firstDifference f [list ${long}y] [list ${long}z]} ok \
        "f line 1: got <...[string repeat x 40]y>, expected <...[string repeat x 40]z>" \
    {::cg::firstDifference f [list y$long] [list z$long]} ok \
        "f line 1: got <y[string repeat x 119]...>, expected <z[string repeat x 119]...>"]
