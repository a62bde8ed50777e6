# Helpers of the action-view tests: small models built through the ::c
# commands, a run of the action view through the recording stand-in, and the
# calls the tests expect, written the way the stand-in logs them.
#
#   ::av::new TYPE ?ROLE VALUE ...?   a new element with values set
#   ::av::add ELEM ROLE CHILD  appends CHILD to the list ROLE of ELEM; CHILD
#   ::av::attr ELEM ROLE       the attribute object of ELEM with that role
#   ::av::action               a WebAction with one success handler; answers
#                              {action handler}
#   ::av::run ACTION           resets the log, runs the view; the calls
#   ::av::fig H KIND POINTS OPTS   the createObject call of a figure
#   ::av::text H POINT TEXT    the createObject call of a centred text
#   ::av::ins H POINTS         the createInsertionLine call
#   ::av::flows ?STATE?        text and keyword answers: each item answers the
#                              state it got, "!EOF" answers STATE
source [file join $::testSupportDir recorder.tcl]
source [file join $::testSupportDir model.tcl]
namespace eval ::av { namespace import ::model::* }

namespace eval ::av {
    # Options of the drawing styles the view's figures use.
    variable style
    array set style {
        boxAction    {-outline #000000 -width 1 -fill #f3abad -stipple {} -dash {} -cornerradius 0}
        boxWhiteBold {-outline #000000 -width 2 -fill #ffffff -stipple {} -dash {} -cornerradius 0}
        boxPage      {-outline #000000 -width 1 -fill #c4f4be -stipple {} -dash {} -cornerradius 0}
        boxGray      {-outline #000000 -width 1 -fill #cdd0d0 -stipple {} -dash {} -cornerradius 0}
        boxModify    {-outline #000000 -width 1 -fill #fffbc2 -stipple {} -dash {} -cornerradius 0}
        line         {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none}
        arrowBold    {-fill #000000 -width 2 -dash {} -smooth 0 -arrow last}
        arrowRed     {-fill #ff0000 -width 1 -dash {6 6} -smooth 0 -arrow last}
    }
    variable eof {0 16 0 0 0 80}
    namespace export fig text ins
}

proc ::av::action {} {
    set a [::c::WebAction_new]
    list $a [add $a successpage [::c::ActionHandler_new]]
}
proc ::av::run {action} {
    ::rec::reset
    set ::rec::objectCount 0
    ::c::startProcessor_webActionView $action
    return $::rec::log
}
proc ::av::fig {h kind points opts} {
    variable style
    if {[info exists style($opts)]} { set opts $style($opts) }
    list ::vlDraw::createObject $h $kind $points $opts {}
}
proc ::av::text {h point text} {
    list ::vlDraw::createObject $h text $point [list -text $text -anchor c -font {Helvetica 10} -fill black] {}
}
proc ::av::ins {h points} { list ::vlDraw::createInsertionLine $h $points }
proc ::av::flows {{state {0 16 0 0 0 80}}} {
    set ::av::eof $state
    ::rec::answer ::vlDraw::createKeyword {
        expr {[lindex $args 2] eq "!EOF" ? $::av::eof : [lindex $args 1]}
    }
    ::rec::answer ::vlDraw::createText { lindex $args 1 }
    ::rec::answer ::vlDraw::createRefText { lindex $args 1 }
}
# The measuring calls of a text slot: font, the name asked with the words
# given, the measure of the text shown.
proc ::av::measured {ask text} {
    list {::font::get _standard} $ask [list ::vlDraw::measure $text {Helvetica 10}]
}
# The insertion lines of the log as {handle points}, for the handles given.
proc ::av::linesOf {handles} {
    lmap c [::rec::calls ::vlDraw::createInsertionLine] {
        if {[lindex $c 1] ni $handles} continue
        lrange $c 1 2
    }
}
