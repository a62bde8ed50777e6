# The comparison with the expected files: a file that differs is told by
# its first differing line in each of the two files, a missing or an extra
# file by its name, and the output folder is named and kept for a look.
source [file join [file dirname [info script]] cglib.tcl]

set s [::cg::actionSite]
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
::t::check "each difference told, the folder named" {::cg::compare $dir action} [list \
    "done.php: missing" \
    "extra.txt: not expected" \
    "save.php line 3: got <changed>, expected <[lindex $lines 2]>" \
    "start.php line [expr {[llength [split [::cg::read [file join $::cg::here expected action start.php]] \n]] + 1}]:\
        got <more>, expected the file's end" \
    "output kept in $dir"]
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
