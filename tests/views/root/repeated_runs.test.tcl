# Twenty runs of the root view on an unchanged application of 1 000 pages
# in rows, each page's form leading to the next: memory stays flat.
source [file join [file dirname [info script]] rvlib.tcl]
source [file join [file dirname [info script]] .. repeated_runs.tcl]

::rec::answer ::vlDraw::getSimpleName { return page }
set m [::rv::app]
set pages {}
for {set i 0} {$i < 1000} {incr i} {
    lappend pages [::rv::target [dict get $m webZone] WebPage title p$i \
        position [list [expr {200 * ($i % 40)}] [expr {100 * ($i / 40)}]]]
}
foreach a [lrange $pages 0 end-1] b [lrange $pages 1 end] {
    set f [lindex [::c::getSubElements [::rv::attr $a frame]] 0]
    ::c::setValue_internal [::rv::attr [::rv::add $f components [::c::Formular_new]] action] $b
}
::rr::flat "root view, 1 000 pages with forms" rootView [dict get $m root]
