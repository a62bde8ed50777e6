# Helpers of the tests of the style sheet, navigation-bar, meta-information
# and dialog views: small models built through the ::c commands, runs through
# the recording stand-in, and measuring and naming answers set per test.
#
#   ::sv::attr ELEM ROLE       the attribute object of ELEM with that role
#   ::sv::add ELEM ROLE CHILD  appends CHILD to the list ROLE of ELEM; CHILD
#   ::sv::new TYPE ?ROLE VALUE ...?   a new element with values set
#   ::sv::run VIEW ELEM        resets the log, runs the view; the calls
#   ::sv::name ELEM TEXT       the scripts' simple and relative name of ELEM
#   ::sv::size TEXT W H        "::vlDraw::measure" answers W H for TEXT;
#                              other texts measure 7 per character x 10
#   ::sv::draws ?CALLS?        the createObject calls as {handle kind coords opts}
source [file join $::testSupportDir recorder.tcl]
source [file join $::testSupportDir model.tcl]
namespace eval ::sv { namespace import ::model::* }

namespace eval ::sv {
    variable names [dict create]
    variable sizes [dict create]
}

proc ::sv::run {view elem} {
    ::rec::reset
    set ::rec::objectCount 0
    ::c::startProcessor_$view $elem
    return $::rec::log
}
proc ::sv::name {elem text} { dict set ::sv::names $elem $text }
proc ::sv::size {text w h} { dict set ::sv::sizes $text [list $w $h] }
proc ::sv::draws {{calls {}}} {
    if {![llength $calls]} { set calls [::rec::calls ::vlDraw::createObject] }
    lmap c $calls { lrange $c 1 4 }
}

::rec::answer ::vlDraw::measure {
    set text [lindex $args 0]
    if {[dict exists $::sv::sizes $text]} { return [dict get $::sv::sizes $text] }
    list [expr {[string length $text] * 7}] 10
}
::rec::answer ::vlDraw::getSimpleName {
    set e [lindex $args 0]
    if {[dict exists $::sv::names $e]} { return [dict get $::sv::names $e] }
    return ""
}
::rec::answer ::vlDraw::getRelativeName {
    set e [lindex $args 0]
    if {[dict exists $::sv::names $e]} { return [dict get $::sv::names $e] }
    return ""
}
