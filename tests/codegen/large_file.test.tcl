# One file of 33.5 MB (a paragraph with a character above U+FFFF, so that
# it is converted too), written and checked in both builds, its size that of
# the same page with one x plus the other x's: once its text is made small
# again, the next run leaves the process within 4 MB of its size before the
# model, holding none of the file's memory. Resident
# memory: skipped in the sanitizer build, whose allocator holds freed
# memory back.
source [file join [file dirname [info script]] cglib.tcl]
::rec::logging 0
set sanitized [::t::sanitized]
set before [::t::memory]
set s [::cg::site]
set f [::cg::frameOf [::cg::page [dict get $s zone] large]]
set fragment [::cg::new TextFragment value "[string repeat x 33500000]\U1F600"]
::cg::add [::cg::add $f components [::c::Paragraph_new]] fragments $fragment
set dir [::cg::freshDir]
set run [::cg::run [dict get $s root] $dir]
set large [file size [file join $dir large.php]]
# The same page with one x: the templates' own length cancels out.
::cg::setv $fragment value "x\U1F600"
::cg::run [dict get $s root] $dir
::t::check "a file of 33.5 MB is written, the page with one x and 33499999 more" {
    list $run [expr {$large - [file size [file join $dir large.php]]}]
} [list [list ok [file join $dir globals.php]] 33499999]
if {$sanitized} {
    puts "skipped: resident memory is the sanitizer's"
} else {
    set after [::t::memory]
    ::t::true "... then with its text small: $before KiB before the model, $after KiB after a run" {
        expr {$after <= $before + 4096}
    }
}
::cg::cleanup
