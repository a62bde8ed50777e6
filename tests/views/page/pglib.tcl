# Helpers of the page- and frame-view tests: small models built through the
# ::c commands and runs of both views through the recording stand-in.
#
#   ::pg::attr ELEM ROLE        the attribute object of ELEM with that role
#   ::pg::add ELEM ROLE CHILD   appends CHILD to the list ROLE of ELEM; CHILD
#   ::pg::new TYPE ?ROLE VALUE ...?  a new element with values set
#   ::pg::page ?ROLE VALUE ...? a web page with its (empty) frame; the page
#   ::pg::frameOf PAGE          the page's frame
#   ::pg::globalFrame ?ROLE VALUE ...?  a global frame without components
#   ::pg::run VIEW ELEM         resets the log, runs the view; the calls
#   ::pg::draws ?CALLS?         the createObject calls as {handle kind coords opts}
#   ::pg::lines ?CALLS?         the createInsertionLine calls as {handle coords}
#   ::pg::size TEXT W H         ::vlDraw::measure answers W x H for TEXT
#   ::pg::heading FRAME LEVEL ?TEXT?  appends a heading to FRAME's components
source [file join $::testSupportDir recorder.tcl]
source [file join $::testSupportDir model.tcl]
namespace eval ::pg { namespace import ::model::* }

namespace eval ::pg {
    variable sizes
    array set sizes {}
}

proc ::pg::page {args} {
    set p [new WebPage {*}$args]
    add $p frame [::c::Frame_new]
    return $p
}
proc ::pg::frameOf {page} {
    lindex [::c::getSubElements [attr $page frame]] 0
}
proc ::pg::globalFrame {args} { new GlobalFrame {*}$args }
proc ::pg::heading {frame level {text ""}} {
    add $frame components [new Heading level $level text $text]
}
proc ::pg::run {view elem} {
    ::rec::reset
    set ::rec::objectCount 0
    ::c::startProcessor_$view $elem
    return $::rec::log
}
proc ::pg::draws {{calls {}}} {
    if {![llength $calls]} { set calls [::rec::calls ::vlDraw::createObject] }
    lmap c $calls { lrange $c 1 4 }
}
proc ::pg::lines {{calls {}}} {
    if {![llength $calls]} { set calls [::rec::calls ::vlDraw::createInsertionLine] }
    lmap c $calls { lrange $c 1 2 }
}
# Measuring: a text with a size set answers it, any other text 7 x 14 per
# character (the stand-in's default).
proc ::pg::size {text w h} { set ::pg::sizes($text) [list $w $h] }
::rec::answer ::vlDraw::measure {
    set text [lindex $args 0]
    if {[info exists ::pg::sizes($text)]} { return $::pg::sizes($text) }
    list [expr {[string length $text] * $::rec::charWidth}] $::rec::charHeight
}
