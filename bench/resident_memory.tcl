# Resident memory (VmRSS, in MB as its kB / 1 000) of vltest around a
# generator run whose one page holds 33 500 000 letters and a character
# above U+FFFF: before the model, with it built, after its run, and after
# three runs with the text made small (not part of the test suite):
#   build/tests/vltest bench/resident_memory.tcl
source [file join [file dirname [info script]] .. tests codegen cglib.tcl]
::rec::logging 0
proc mb {what} { puts "$what [format %.1f [expr {[::t::memory] / 1000.0}]]" }
mb before; set s [::cg::site]; set dir [::cg::freshDir]
set f [::cg::frameOf [::cg::page [dict get $s zone] large]]
set text [::cg::new TextFragment value "[string repeat x 33500000]\U1F600"]
::cg::add [::cg::add $f components [::c::Paragraph_new]] fragments $text
mb built; ::cg::run [dict get $s root] $dir; mb large
::cg::setv $text value small
foreach i {1 2 3} { ::cg::run [dict get $s root] $dir }
mb small; ::cg::cleanup
