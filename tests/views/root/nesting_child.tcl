# Run by nesting.test.tcl in a process of its own (vltest): sub-zones nested
# so that the innermost stands at depth DEPTH (the root's application is at
# depth 1, its root zone at 2), then each VIEW started on the model; prints
# one line "VIEW ok" or "VIEW error MESSAGE" per view, then "goes on" after
# a run of a small model.
source [file join [file dirname [info script]] rvlib.tcl]
lassign $argv depth views
set m [::rv::app]
::rv::nestZones $m $depth
set ::rec::outputDirectory ""
# Positions are not written back: a change walks up to the root through
# every enclosing zone, which at this depth would be most of the run.
::rec::answer edit::setValue {}
::rec::logging 0
foreach view $views {
    if {[catch {::c::startProcessor_$view [dict get $m root]} msg]} {
        puts "$view error $msg"
    } else {
        puts "$view ok"
    }
}
set small [::rv::app]
::rv::target [dict get $small webZone] WebPage title t
::c::startProcessor_rootView [dict get $small root]
puts "goes on"
::t::true "the child ran" {expr 1}
