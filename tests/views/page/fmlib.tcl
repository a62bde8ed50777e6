# Helpers of the form tests, beside pglib.tcl: forms and their elements built
# through the ::c commands, and the calls of one form picked from a run.
#
#   ::fm::form FRAME ?ROLE VALUE ...?   appends a form to FRAME's components
#   ::fm::element FORM KIND ?ROLE VALUE ...?  appends a form element of KIND
#                          (Text, Password, TextArea, Checkbox, Select,
#                          RadioGroup) with a form condition; the element
#   ::fm::conditionOf ELEM  the element's form condition
#   ::fm::option SELECT KIND   appends an option (Constant, DataSource,
#                          PHPScript); the option
#   ::fm::button GROUP ?ROLE VALUE ...?  appends a radio button; the button
#   ::fm::image NAME W H   ::vlDraw::measureImage answers W x H for NAME
source [file join [file dirname [info script]] pglib.tcl]

namespace eval ::fm {
    variable images
    array set images {}
}

proc ::fm::form {frame args} {
    ::pg::add $frame components [::pg::new Formular {*}$args]
}
proc ::fm::element {form kind args} {
    set e [::pg::add $form elements [::pg::new Formular${kind}Element {*}$args]]
    ::pg::add $e condition [::c::FormularCondition_new]
    return $e
}
proc ::fm::conditionOf {elem} {
    lindex [::c::getSubElements [::pg::attr $elem condition]] 0
}
proc ::fm::option {select kind} {
    ::pg::add $select options [::c::Formular${kind}SelectOption_new]
}
proc ::fm::button {group args} {
    ::pg::add $group elements [::pg::new FormularRadioElement {*}$args]
}
proc ::fm::image {name w h} { set ::fm::images($name) [list $w $h] }
::rec::answer ::vlDraw::measureImage {
    set name [lindex $args 0]
    if {[info exists ::fm::images($name)]} { return $::fm::images($name) }
    list 16 16
}

# A page whose frame holds one form; answers {page frame form}.
proc ::fm::onPage {args} {
    set page [::pg::page]
    set frame [::pg::frameOf $page]
    list $page $frame [form $frame {*}$args]
}
# The calls of one form's drawing: from its first figure to its insertion
# line, both included.
proc ::fm::drawn {calls form} {
    set from [lsearch -index 1 $calls $form]
    while {$from >= 0 && [lindex $calls $from 0] ne "::vlDraw::createObject"} {
        set from [lsearch -index 1 -start [expr {$from + 1}] $calls $form]
    }
    set to [lsearch -exact -index 0 -start $from $calls ::vlDraw::createInsertionLine]
    while {[lindex $calls $to 1] ne $form} {
        set to [lsearch -exact -index 0 -start [expr {$to + 1}] $calls ::vlDraw::createInsertionLine]
    }
    lrange $calls $from $to
}
# The calls naming HANDLE, as {command kind-or-points ...} without the handle.
proc ::fm::naming {calls handle} {
    lmap c $calls { if {[lindex $c 1] ne $handle} continue; lreplace $c 1 1 }
}
