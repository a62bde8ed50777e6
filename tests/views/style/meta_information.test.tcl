# The meta-information view through the recording stand-in: the flow text
# META INFORMATION { property = value ... } in a measuring and a drawing
# pass, separators between elements, insertion lines, start errors.
source [file join [file dirname [info script]] stylib.tcl]

# Every flow item answers the next state of a counter: the k-th answer is
# {k k k 0 0 0}, so each call shows which state it was handed.
foreach name {::vlDraw::createKeyword ::vlDraw::createText ::vlDraw::createSeparators} {
    ::rec::answer $name { incr ::k; list $::k $::k $::k 0 0 0 }
}
proc st {k} { expr {[llength $k] == 6 ? $k : [list $k $k $k 0 0 0]} }
proc kw {h k text} { list ::vlDraw::createKeyword $h [st $k] $text }
proc tx {h k text} { list ::vlDraw::createText $h [st $k] $text {} }
proc sep {h k} { list ::vlDraw::createSeparators $h [st $k] {} }
# The region between a state and itself (one 14 high line at its pen
# position) and the insertion line over it.
proc ins {h k} {
    list [list ::vlDraw::getTextRegion [st $k] [st $k]] \
        [list ::vlDraw::createInsertionLine $h [list $k $k $k [expr {$k + 14}]]]
}
proc run {meta} { set ::k 0; ::sv::run metaInformation $meta }

# --- No elements ----------------------------------------------------------------
set m [::sv::new MetaInformation name meta]
::t::check "no elements: the keywords in both passes, !EOF closing the first, the end line after {" {run $m} [list \
    [kw $m {0 0 0 0 1 0} META] [kw $m 1 INFORMATION] [kw $m 2 "\{"] [kw $m 3 "\}"] [kw $m 4 !EOF] \
    [kw $m {15 15 15 0 0 0} META] [kw $m 6 INFORMATION] [kw $m 7 "\{"] {*}[ins [::sv::attr $m elements] 8] \
    [kw $m 8 "\}"]]

# --- Three elements ---------------------------------------------------------------
# Two separator calls per pass, on the meta information's handle; the second
# element's empty texts are sent as empty texts; texts and keywords of an
# element carry its handle; each element's line, at the state it started
# from, follows its items and separators; the list's line comes before "}".
set m [::c::MetaInformation_new]
set e1 [::sv::add $m elements [::sv::new MetaInformationElement property author value me]]
set e2 [::sv::add $m elements [::c::MetaInformationElement_new]]
set e3 [::sv::add $m elements [::sv::new MetaInformationElement property keywords value {shop, web}]]
set measuring [list [kw $m {0 0 0 0 1 0} META] [kw $m 1 INFORMATION] [kw $m 2 "\{"] \
    [tx $e1 3 author] [kw $e1 4 =] [tx $e1 5 me] [kw $e1 6 !NL] [sep $m 7] \
    [tx $e2 8 ""] [kw $e2 9 =] [tx $e2 10 ""] [kw $e2 11 !NL] [sep $m 12] \
    [tx $e3 13 keywords] [kw $e3 14 =] [tx $e3 15 {shop, web}] [kw $e3 16 !NL] \
    [kw $m 17 "\}"] [kw $m 18 !EOF]]
set drawing [list [kw $m {15 15 15 0 0 0} META] [kw $m 20 INFORMATION] [kw $m 21 "\{"] \
    [tx $e1 22 author] [kw $e1 23 =] [tx $e1 24 me] [kw $e1 25 !NL] [sep $m 26] {*}[ins $e1 22] \
    [tx $e2 27 ""] [kw $e2 28 =] [tx $e2 29 ""] [kw $e2 30 !NL] [sep $m 31] {*}[ins $e2 27] \
    [tx $e3 32 keywords] [kw $e3 33 =] [tx $e3 34 {shop, web}] [kw $e3 35 !NL] {*}[ins $e3 32] \
    {*}[ins [::sv::attr $m elements] 36] [kw $m 36 "\}"]]
::t::check "three elements: both passes, call for call" {run $m} [concat $measuring $drawing]

# --- One element: no separator at all -----------------------------------------
set m [::c::MetaInformation_new]
::sv::add $m elements [::sv::new MetaInformationElement property a value b]
::t::check "one element: no separators" {llength [lsearch -all -index 0 [run $m] ::vlDraw::createSeparators]} 0

# --- Failures and start errors -------------------------------------------------
::rec::fail ::vlDraw::getTextRegion broken
::t::error "a failing script ends the run with its error" {run $m} \
    {Error during function execution: Error while executing command: broken}
::t::check "... after the items before it" {lmap c $::rec::log { lindex $c 0 }} [concat \
    [lrepeat 3 ::vlDraw::createKeyword] ::vlDraw::createText ::vlDraw::createKeyword ::vlDraw::createText \
    [lrepeat 6 ::vlDraw::createKeyword] ::vlDraw::createText ::vlDraw::createKeyword ::vlDraw::createText \
    ::vlDraw::createKeyword ::vlDraw::getTextRegion]
foreach h [list [::c::MetaInformationElement_new] 0x0] {
    ::rec::reset
    ::t::error "start on $h: refused" [list ::c::startProcessor_metaInformation $h] \
        "Parameter 1 is invalid: Object pointer has invalid type: $h"
    ::t::check "... with no call made" {set ::rec::log} {}
}
