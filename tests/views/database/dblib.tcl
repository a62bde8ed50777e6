# Helpers of the database-view tests: small models built through the ::c
# commands, a flow stand-in that measures, and a run of the database view
# through the recording stand-in.
#
#   ::db::new TYPE ?ROLE VALUE ...?   a new element with values set
#   ::db::add ELEM ROLE CHILD  appends CHILD to the list ROLE of ELEM; CHILD
#   ::db::attr ELEM ROLE       the attribute object of ELEM with that role
#   ::db::database ?ROLE VALUE ...?   a new database
#   ::db::run DB               resets the log and the properties, runs the
#                              view; the calls
#   ::db::rerun DB             the same, keeping the properties
#   ::db::draws ?CALLS?        the createObject calls as {handle kind coords opts}
#   ::db::pieces ?CALLS?       the flow calls without their flow states
#
# Flow stand-in: a state is {x y x0 0 m w}; a text, keyword or reference
# text of n characters moves x by n * 7 and sets w to x - x0; "!EOF" answers
# the state with y moved down by ::db::lineHeight (14), so that element 1 is
# the height and element 5 the width of what a measuring flow placed.
# Names: "::vlDraw::getSimpleName" answers the element's name attribute (""
# when it has none), "::vlDraw::getRelativeName" the target's name, "?" for
# the null handle; "c::getSubElement" answers the attribute of that role.
source [file join $::testSupportDir recorder.tcl]
source [file join $::testSupportDir model.tcl]
namespace eval ::db { namespace import ::model::* }

namespace eval ::db {
    variable lineHeight 14
}

proc ::db::database {args} { new DataBase {*}$args }

# The value of an attribute without passing the recorded "c::getValue".
proc ::db::value {a} {
    set cmd ::c::getValue
    if {[info exists ::rec::spied(c::getValue)]} { set cmd $::rec::spied(c::getValue) }
    $cmd $a
}
proc ::db::nameOf {e} {
    if {$e eq "0x0"} { return ? }
    if {[catch {attr $e name} a]} { return "" }
    value $a
}

proc ::db::advance {state text} {
    lassign $state x y x0 - m
    foreach v {x y x0 m} { if {![string is integer -strict [set $v]]} { set $v 0 } }
    if {$text eq "!EOF"} {
        return [list $x [expr {$y + $::db::lineHeight}] $x0 0 $m [expr {$x - $x0}]]
    }
    set nx [expr {$x + 7 * [string length $text]}]
    list $nx $y $x0 0 $m [expr {$nx - $x0}]
}
foreach name {::vlDraw::createText ::vlDraw::createKeyword ::vlDraw::createRefText} {
    ::rec::answer $name { ::db::advance [lindex $args 1] [lindex $args 2] }
}
::rec::answer ::vlDraw::getSimpleName { ::db::nameOf [lindex $args 0] }
::rec::answer ::vlDraw::getRelativeName { ::db::nameOf [lindex $args 0] }
::rec::answer c::getSubElement { ::db::attr [lindex $args 0] [lindex $args 1] }
::rec::spy c::getValue

proc ::db::rerun {db} {
    ::rec::reset
    set ::rec::objectCount 0
    ::c::startProcessor_dataBaseView $db
    return $::rec::log
}
proc ::db::run {db} {
    array unset ::rec::props
    rerun $db
}
proc ::db::draws {{calls {}}} {
    if {![llength $calls]} { set calls [::rec::calls ::vlDraw::createObject] }
    lmap c $calls { lrange $c 1 4 }
}
proc ::db::pieces {{calls {}}} {
    if {![llength $calls]} { set calls $::rec::log }
    set out {}
    foreach c $calls {
        switch -- [lindex $c 0] {
            ::vlDraw::createText - ::vlDraw::createRefText - ::vlDraw::createKeyword {
                lappend out [lreplace $c 2 2]
            }
            ::vlDraw::createInsertionPoint - ::vlDraw::getRelativeName { lappend out $c }
        }
    }
    return $out
}
# The calls from the first one of name NAME naming HANDLE as first argument
# up to the end.
proc ::db::from {name handle {calls {}}} {
    if {![llength $calls]} { set calls $::rec::log }
    set i 0
    foreach c $calls {
        if {[lindex $c 0] eq $name && [lindex $c 1] eq $handle} { return [lrange $calls $i end] }
        incr i
    }
    return {}
}
