# A script procedure that returns a completion code other than ok and
# error (return -code ...) fails the run with a text naming the procedure
# and the code, not with the interpreter's leftover result; the next run
# is fine.
source [file join [file dirname [info script]] rvlib.tcl]
set m [::rv::app]
::rv::target [dict get $m webZone] WebPage title t
set rows {}
foreach {code named} {break break continue continue return return 5 {code 5} -1 {code -1}} {
    lappend rows [list proc ::vlDraw::getSimpleName args [list return -code $code leftover]] ok ""
    lappend rows [list ::c::startProcessor_rootView [dict get $m root]] error \
        "Error during function execution: Error while executing command: ::vlDraw::getSimpleName returned $named"
}
::t::cases "a call-back returning a non-error code" $rows
::rec::define ::vlDraw::getSimpleName { return abc }
::t::check "the next run is fine" {::c::startProcessor_rootView [dict get $m root]} ""

# The code generator's call-backs alike.
source [file join [file dirname [info script]] .. .. codegen cglib.tcl]
set s [::cg::site]
::cg::page [dict get $s zone] P
proc getErrorLink args { return -code break }
::t::check "a code-generator call-back returning break" {::cg::run [dict get $s root] [::cg::freshDir]} \
    {error {Error during function execution: Error while executing command: getErrorLink returned break}}
::cg::cleanup
