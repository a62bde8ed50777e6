# The navigation-bar view through the recording stand-in: the drawing chosen
# by the alignment, entries side by side sharing the spare length or stacked
# from the top, underlined names, "###", insertion lines, start errors.
source [file join [file dirname [info script]] stylib.tcl]

set F {Helvetica 10}
set wide {-outline {} -width 3 -fill #cdd0d0 -stipple {} -dash {} -cornerradius 0}
set blue {-outline {} -width 1 -fill #194299 -stipple {} -dash {} -cornerradius 0}
set gray {-outline {} -width 1 -fill #cdd0d0 -stipple {} -dash {} -cornerradius 0}
set page {-outline #cdd0d0 -width 1 -fill #ffffff -stipple {} -dash {6 6} -cornerradius 0}
# The five figures of each drawing at (10, 10) unstretched, {coords options}.
set figures [dict create \
    top    [list [list {10 10 30 315} $wide] [list {425 10 430 315} $wide] [list {10 10 430 50} $blue] \
                 [list {10 310 430 315} $gray] [list {50 70 400 290} $page]] \
    bottom [list [list {10 10 30 315} $wide] [list {425 10 430 315} $wide] [list {10 275 430 315} $blue] \
                 [list {10 10 430 15} $gray] [list {50 35 400 255} $page]] \
    left   [list [list {10 10 430 15} $wide] [list {425 10 430 315} $wide] [list {10 10 110 315} $blue] \
                 [list {10 310 430 315} $gray] [list {135 35 400 295} $page]] \
    right  [list [list {10 10 430 15} $wide] [list {10 10 15 315} $wide] [list {330 10 430 315} $blue] \
                 [list {10 310 430 315} $gray] [list {35 30 310 290} $page]]]
proc figs {bar drawing} {
    lmap f [dict get $::figures $drawing] { list ::vlDraw::createObject $bar roundedRectangle {*}$f {} }
}
proc line {h coords} { list ::vlDraw::createInsertionLine $h $coords }

# --- The drawing follows the alignment's exact text ----------------------------
# Without entries the list asks 0 along and 30 across; its one line, on the
# elements attribute, stands at half its length: the middle of the 410 wide
# area of a bar at the top or bottom, the top of the area of a bar at a side.
foreach {alignment drawing end} {
    bottom bottom {220 280 220 310}
    right  right  {335 15 425 15}
    top    top    {220 15 220 45}
    Top    left   {15 15 105 15}
    left   left   {15 15 105 15}
    {}     left   {15 15 105 15}
    {top } left   {15 15 105 15}
} {
    set bar [::sv::new NavigationBar alignment $alignment]
    ::t::check "alignment \"$alignment\": the $drawing drawing, the end line" {::sv::run navigationBarView $bar} \
        [concat [figs $bar $drawing] [list [line [::sv::attr $bar elements] $end]]]
}

# --- Side by side: 410 along shared over three entries of 100 ----------------
# Each name measures 90 x 14, an entry 100 x 24 with its pad (30 across, the
# least); the spare 110 goes 36, 37, 37: the entries start at 0, 136 and 273.
set bar [::sv::new NavigationBar alignment top]
set entries {}
foreach n {first_page secondpage third_page} {
    set target [::sv::new WebPage title $n]
    ::sv::name $target $n
    lappend entries [::sv::add $bar elements [::sv::new NavigationBarElement target $target]] $target $n
}
::sv::size first_page 90 14
::sv::size secondpage 90 14
::sv::size third_page 90 14
set measuring {}
foreach {e target n} $entries {
    lappend measuring {::font::get {_standard -underline 1}} [list ::vlDraw::getRelativeName $target $e] \
        [list ::vlDraw::measure $n $F]
}
set drawing {}
foreach {e target n} $entries centre {{83 30} {219 30} {356 30}} x {15 151 288} {
    lappend drawing [list ::vlDraw::createObject $e text $centre [list -text $n -anchor c -font $F -fill #b4c1de] {}] \
        [line $e [list $x 15 $x 45]]
}
::t::check "three entries at the top: names, the drawing, texts and lines, the end" {::sv::run navigationBarView $bar} \
    [concat $measuring [figs $bar top] $drawing [list [line [::sv::attr $bar elements] {425 15 425 45}]]]

# --- One below the other: entries 30, 40 and 50 high start at 0, 30, 70 ----
set bar [::sv::new NavigationBar alignment Top]
set drawing {}
foreach n {a b c} h {20 30 40} y {15 45 85} cy {30 65 110} {
    set target [::c::WebPage_new]
    ::sv::name $target $n
    ::sv::size $n 40 $h
    set e [::sv::add $bar elements [::sv::new NavigationBarElement target $target]]
    lappend drawing [list ::vlDraw::createObject $e text [list 60 $cy] [list -text $n -anchor c -font $F -fill #b4c1de] {}] \
        [line $e [list 15 $y 105 $y]]
}
set calls [::sv::run navigationBarView $bar]
::t::check "\"Top\" stacks the entries from the area's top, without spare" {lrange $calls 9 end} \
    [concat [figs $bar left] $drawing [list [line [::sv::attr $bar elements] {15 135 105 135}]]]

# --- "###" -------------------------------------------------------------------
# An entry without a target passes the null handle; an empty relative name
# shows "###", measured in the underlined font.
set bar [::sv::new NavigationBar alignment right]
set e [::sv::add $bar elements [::c::NavigationBarElement_new]]
set calls [::sv::run navigationBarView $bar]
::t::check "an entry without a target" {lrange $calls 0 2} [list {::font::get {_standard -underline 1}} \
    [list ::vlDraw::getRelativeName 0x0 $e] [list ::vlDraw::measure ### $F]]
# "###" measures 21 x 10: the entry 31 x 20 stands at the right area's top.
::t::check "... shows ###, centred in its 90 x 20 place" {lrange $calls 8 end} [list \
    [list ::vlDraw::createObject $e text {379 25} [list -text ### -anchor c -font $F -fill #b4c1de] {}] \
    [line $e {335 15 425 15}] [line [::sv::attr $bar elements] {335 35 425 35}]]

# --- Failures and start errors -------------------------------------------------
set bar [::sv::new NavigationBar alignment top]
::sv::add $bar elements [::c::NavigationBarElement_new]
::rec::fail ::vlDraw::createInsertionLine nope
::t::error "a failing script ends the run with its error" {::sv::run navigationBarView $bar} \
    {Error during function execution: Error while executing command: nope}
::t::check "... what was drawn before stays" {lmap c $::rec::log { lindex $c 0 }} [concat \
    {::font::get ::vlDraw::getRelativeName ::vlDraw::measure} [lrepeat 6 ::vlDraw::createObject] ::vlDraw::createInsertionLine]
::rec::answer ::vlDraw::createInsertionLine { return "" }
foreach h [list [::c::NavigationBarElement_new] 0x0] {
    ::rec::reset
    ::t::error "start on $h: refused" [list ::c::startProcessor_navigationBarView $h] \
        "Parameter 1 is invalid: Object pointer has invalid type: $h"
    ::t::check "... with no call made" {set ::rec::log} {}
}
