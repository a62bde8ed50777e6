# Helpers of the root-view tests: small models built through the ::c
# commands and a run of the root view through the recording stand-in.
#
#   ::rv::app                  Root with its WebApplication "shop", root zone,
#                              navigation bar, style sheet, meta information
#                              and database; answers a dict of these
#   ::rv::new TYPE ?ROLE VALUE ...?   a new element with values set
#   ::rv::add ELEM ROLE CHILD  appends CHILD to the list ROLE of ELEM; CHILD
#   ::rv::attr ELEM ROLE       the attribute object of ELEM with that role
#   ::rv::target ZONE TYPE ?ROLE VALUE ...?  a page (with its frame) or action
#   ::rv::run ROOT             resets the log, runs the root view; the calls
#   ::rv::draws ?CALLS?        the createObject calls as {handle kind coords opts}
source [file join $::testSupportDir recorder.tcl]
source [file join $::testSupportDir model.tcl]
namespace eval ::rv { namespace import ::model::* }

namespace eval ::rv {}

proc ::rv::app {} {
    set root [::c::Root_new]
    set app [add $root webApp [new WebApplication name shop]]
    set m [dict create root $root app $app]
    foreach {role type} {webZone RootWebZone navigationBar NavigationBar
            styleSheet StyleSheet meta MetaInformation database DataBase} {
        dict set m $role [add $app $role [::c::${type}_new]]
    }
    return $m
}

# Sub-zones nested in app m's root zone so that the innermost stands at
# depth (the application at 1, its root zone at 2), built from the inside
# out: every insertion is into a detached chain.
proc ::rv::nestZones {m depth} {
    set inner {}
    for {set i 3} {$i <= $depth} {incr i} {
        set z [::c::SubWebZone_new]
        if {$inner ne ""} { ::rv::add $z webTargets $inner }
        set inner $z
    }
    if {$inner ne ""} { ::rv::add [dict get $m webZone] webTargets $inner }
}
# A web page or action in zone with values set; a page gets its frame.
proc ::rv::target {zone type args} {
    set t [add $zone webTargets [new $type {*}$args]]
    if {$type eq "WebPage"} { add $t frame [::c::Frame_new] }
    return $t
}
proc ::rv::run {root} {
    ::rec::reset
    set ::rec::objectCount 0
    ::c::startProcessor_rootView $root
    return $::rec::log
}
proc ::rv::draws {{calls {}}} {
    if {![llength $calls]} { set calls [::rec::calls ::vlDraw::createObject] }
    lmap c $calls { lrange $c 1 4 }
}
