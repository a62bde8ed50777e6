# Output files in a hostile output directory: a FIFO, a directory or a
# device in place of an output file is refused without being opened (the
# run would hang on a FIFO); a symbolic link is replaced, its target left
# alone; a file is replaced only when its new content is whole, through a
# temporary file that does not stay.
source [file join [file dirname [info script]] cglib.tcl]

set s [::cg::site]
::cg::page [dict get $s zone] P
set root [dict get $s root]

set dir [::cg::freshDir]
exec mkfifo [file join $dir P.php]
::t::check "a FIFO named like an output file is refused" {::cg::run $root $dir} \
    [list error "Error during function execution: output file '$dir/P.php' can't be opened."]
::t::check "... and stays a FIFO; the files before it stay, no temporary file" {
    list [file type [file join $dir P.php]] [::cg::files $dir]
} {fifo {P.php connect.php meta.dat navigationbar.php site.css}}

set dir [::cg::freshDir]
file mkdir [file join $dir P.php]
::t::check "a directory named like an output file is refused" {::cg::run $root $dir} \
    [list error "Error during function execution: output file '$dir/P.php' can't be opened."]

set dir [::cg::freshDir]
file link -symbolic [file join $dir P.php] /dev/null
::t::check "a device behind a name is not reached: the link is replaced" {::cg::run $root $dir} \
    [list ok [file join $dir globals.php]]
::t::check "... by a regular file" {file type [file join $dir P.php]} file

set dir [::cg::freshDir]
set outside [file join [::cg::freshDir] target.txt]
set fd [open $outside w]; puts -nonewline $fd outside; close $fd
file link -symbolic [file join $dir P.php] $outside
::t::check "a symbolic link in the output directory" {::cg::run $root $dir} [list ok [file join $dir globals.php]]
::t::check "... is replaced by the file" {list [file type [file join $dir P.php]] [string match *<?php* [::cg::read [file join $dir P.php]]]} {file 1}
::t::check "... its target is left alone" {::cg::read $outside} outside

set dir [::cg::freshDir]
set fd [open [file join $dir P.php] w]; puts -nonewline $fd old; close $fd
file attributes [file join $dir P.php] -permissions 0640
::t::check "an existing file is replaced" {::cg::run $root $dir} [list ok [file join $dir globals.php]]
::t::check "... keeping its permissions, no temporary file left" {
    list [file attributes [file join $dir P.php] -permissions] [::cg::files $dir]
} {00640 {P.php connect.php globals.php meta.dat navigationbar.php site.css}}

::cg::cleanup
