# The page view and the global-frame view through the recording stand-in:
# whole call lists of the smallest models, the page box's geometry, text
# fields, frames and component lists, paragraphs with text fragments,
# headings, trees that cannot be built and failing script procedures.
source [file join [file dirname [info script]] pglib.tcl]

set LINE {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none}
set HEADER {-outline #000000 -width 1 -fill #c4f4be -stipple {} -dash {} -cornerradius 0}
set BAR {-outline {} -width 1 -fill #194299 -stipple {} -dash {} -cornerradius 0}
set GREY {-outline {} -width 1 -fill #cdd0d0 -stipple gray50 -dash {2 4} -cornerradius 0}
set PANEL {-outline {} -width 1 -fill #ffffff -stipple {} -dash {} -cornerradius 0}
set WHITE {-outline black -fill white -stipple {}}
set GFHEAD {-outline #000000 -width 1 -fill #cdd0d0 -stipple {} -dash {} -cornerradius 0}
set GFBODY {-outline #000000 -width 1 -fill #ffffff -stipple {} -dash {} -cornerradius 0}
set PARA {-outline #cdd0d0 -width 1 -fill #ffffff -stipple {} -dash {2 4} -cornerradius 0}
set F {Helvetica 10}
proc text {h x y t fill} {
    list ::vlDraw::createObject $h text [list $x $y] \
        [list -text $t -anchor c -font $::F -fill $fill] {}
}
proc obj {h kind coords opts} { list ::vlDraw::createObject $h $kind $coords $opts {} }
proc iline {h coords} { list ::vlDraw::createInsertionLine $h $coords }

# --- The empty page: the whole call list ----------------------------------
# "(no text)" measures 63 x 14, so each field asks 73 x 24: the title's band
# grows by 4, the frame's band by 30 (the empty frame is 110 x 55); the box
# is 440 x 194, its template corner (65,20) at (10,10).
set page [::pg::page]
set frame [::pg::frameOf $page]
set calls [::pg::run webPageView $page]
::t::check "the empty page's calls, in order" {set calls} [list \
    {::font::get _standard} [list ::vlDraw::getSimpleName $page] [list ::vlDraw::measure "(no text)" $F] \
    {::font::get _standard} [list ::vlDraw::measure "(no text)" $F] \
    [obj $page line {180 55 10 199} $LINE] \
    [obj $page line {450 204 280 55} $LINE] \
    [obj $page roundedRectangle {180 10 280 55} $HEADER] \
    [obj $page line {180 35 280 35} $LINE] \
    [obj $page roundedRectangle {10 125 450 149} $BAR] \
    [obj $page line {10 125 180 10} $LINE] \
    [obj $page line {280 10 450 125} $LINE] \
    [text $page 229 22 "(no text)" black] \
    [iline [::pg::attr $page formalParameter] {180 45 280 45}] \
    [text $page 56 137 "(no text)" #b4c1de] \
    [obj $page rect {10 149 450 204} $WHITE] \
    [obj $frame roundedRectangle {10 149 450 204} $GREY] \
    [obj $frame roundedRectangle {15 154 445 199} $PANEL] \
    [iline [::pg::attr $frame components] {20 176 440 176}]]

# A second run of the unchanged page draws the same; the box stays at
# (10,10) whatever the page's position says.
::c::setValue_internal [::pg::attr $page position] {300 400}
::t::check "a second run, with a position set, draws the same" {::pg::run webPageView $page} $calls

# --- The page's text fields --------------------------------------------------
# A name of blanks is not empty; a long title widens the slanted parts on
# both sides of the header (x 155..160 and 425..430), not the header.
::rec::answer ::vlDraw::getSimpleName { return "   " }
set page2 [::pg::page title [string repeat t 70]]
::pg::run webPageView $page2
set d [::pg::draws]
::t::check "the blank name is measured and drawn unchanged" {
    list [lindex [::rec::calls ::vlDraw::measure] 0] [lindex $d 7 3 1]
} [list [list ::vlDraw::measure "   " $F] "   "]
# The title asks 500 wide: 80 more than the bar's 420, 40 into each side.
::t::check "a wide title widens the box, the header keeps its width" {
    list [lindex $d 2 2] [lindex $d 4 2]
} {{220 10 320 55} {10 125 530 149}}
::t::check "the title's text, fitted at the bar's left" {lindex $d 8} \
    [list $page2 text {270 137} [list -text [string repeat t 70] -anchor c -font $F -fill #b4c1de]]
::rec::answer ::vlDraw::getSimpleName { return "" }

# --- The empty global frame: the whole call list ---------------------------
# The template's corner (50,10) lies at (10,10); nothing grows: the name asks
# 73 x 24 of 100 x 30, the empty list 30 x 0 of 330 x 120.
set gf [::pg::globalFrame]
set gcalls [::pg::run globalFrameView $gf]
::t::check "the empty global frame's calls, in order" {set gcalls} [list \
    {::font::get _standard} [list ::vlDraw::getSimpleName $gf] [list ::vlDraw::measure "(no text)" $F] \
    [obj $gf roundedRectangle {130 10 240 50} $GFHEAD] \
    [obj $gf roundedRectangle {10 135 350 265} $GFBODY] \
    [obj $gf line {125 15 15 130} $LINE] \
    [obj $gf line {125 50 20 130} $LINE] \
    [obj $gf line {345 130 245 50} $LINE] \
    [obj $gf line {350 130 245 10} $LINE] \
    [text $gf 184 30 "(no text)" black] \
    [iline [::pg::attr $gf components] {15 200 345 200}]]
::c::setValue_internal [::pg::attr $gf setSize] {500 500}
::t::check "a set size changes nothing" {::pg::run globalFrameView $gf} $gcalls

# --- Component lists -------------------------------------------------------
# Two headings of 35 and 36 in the global frame's list area of 330 x 120:
# required 81, surplus 39 shared 19 then 20; tops 0 and 64 below 140; lines
# 5 above each, the end line on the bottom edge.
set gf [::pg::globalFrame]
set h1 [::pg::heading $gf 1 a]
set h2 [::pg::heading $gf 1 b]
::pg::size b 7 26
::pg::run globalFrameView $gf
::t::check "the surplus is shared front to back, gaps of 10" {::pg::lines} [list \
    [list $h1 {15 135 345 135}] [list $h2 {15 199 345 199}] \
    [list [::pg::attr $gf components] {15 260 345 260}]]
# Each text (17 wide) is centred in its component's region: 330 x 54 at
# y 140, 330 x 56 at y 204; the odd remainder truncates to the left.
::t::check "heading texts centred in their shares" {lmap c [lrange [::pg::draws] 7 8] { lindex $c 2 }} \
    {{179 167} {179 232}}

# --- Headings ----------------------------------------------------------------
# The level chooses the font description asked of ::font::get; anything that
# is no integer reads as 0.
set cases {0 20 1 18 2 16 3 14 4 12 5 10 -1 10 100 10 {} 20 word 20}
foreach {level size} $cases {
    set gf [::pg::globalFrame]
    set h [::pg::new Heading text x]
    ::c::setValue_internal [::pg::attr $h level] $level
    ::pg::add $gf components $h
    ::pg::run globalFrameView $gf
    ::t::check "heading level <$level>" {lindex [::rec::calls ::font::get] 1} \
        [list ::font::get "courier -size $size"]
}
# An empty heading shows "no heading" (80 x 24 asked) in a box of at least
# 175 x 35; alone in the list it takes the whole area, text at its centre.
set gf [::pg::globalFrame]
set h [::pg::heading $gf 2]
::pg::run globalFrameView $gf
::t::check "the empty heading's text and insertion line" {list [lindex [::pg::draws] 7] [lindex [::pg::lines] 0]} \
    [list [list $h text {180 200} [list -text "no heading" -anchor c -font $F -fill black]] \
         [list $h {15 135 345 135}]]

# --- Paragraphs and text fragments -------------------------------------------
# Two plain fragments measuring 60 x 14 and 200 x 14: rows 175 x 30 and
# 210 x 30, the list 210 x 60, the paragraph at least 220 x 70; alone in the
# global frame it gets (15,140) 330 x 120.
set gf [::pg::globalFrame]
set p [::pg::add $gf components [::c::Paragraph_new]]
set t1 [::pg::add $p fragments [::pg::new TextFragment value T1]]
set t2 [::pg::add $p fragments [::pg::new TextFragment value T2]]
::pg::size T1 60 14
::pg::size T2 200 14
set calls [::pg::run globalFrameView $gf]
::t::check "the paragraph's calls after the frame's header" {lrange $calls 3 end} [list \
    {::font::get {_standard }} [list ::vlDraw::measure T1 $F] \
    {::font::get {_standard }} [list ::vlDraw::measure T2 $F] \
    [obj $gf roundedRectangle {130 10 240 50} $GFHEAD] \
    [obj $gf roundedRectangle {10 135 350 265} $GFBODY] \
    [obj $gf line {125 15 15 130} $LINE] \
    [obj $gf line {125 50 20 130} $LINE] \
    [obj $gf line {345 130 245 50} $LINE] \
    [obj $gf line {350 130 245 10} $LINE] \
    [text $gf 184 30 "(no text)" black] \
    [obj $p roundedRectangle {15 140 345 260} $PARA] \
    [text $t1 55 160 T1 black] [iline $t1 {20 145 230 145}] \
    [text $t2 125 190 T2 black] [iline $t2 {20 175 230 175}] \
    [iline [::pg::attr $p fragments] {20 205 230 205}] \
    [iline $p {15 135 345 135}] \
    [iline [::pg::attr $gf components] {15 260 345 260}]]

# A linked fragment is blue and underlined, whatever the link names; an
# empty paragraph is 105 x 35 with its end line, 30 wide, at the top of its
# fragments container.
set gf [::pg::globalFrame]
set p [::pg::add $gf components [::c::Paragraph_new]]
set t [::pg::add $p fragments [::c::TextFragment_new]]
::c::setValue_internal [::pg::attr $t link] $gf
set e [::pg::add $gf components [::c::Paragraph_new]]
::pg::run globalFrameView $gf
::t::check "a linked fragment's font and colour" {
    list [lindex [::rec::calls ::font::get] 1] [lindex [::pg::draws] 8 3]
} [list {::font::get {_standard -underline 1}} [list -text "(no text)" -anchor c -font $F -fill blue]]
# First paragraph 40 high (its row 175 x 30 + 10), the empty one 35: required
# 85, surplus 35 shared 17 and 18; the second starts at 140 + 57 + 10.
::t::check "the empty paragraph's box and end line" {
    list [lindex [::pg::draws] 9] [lindex [::pg::lines] 3]
} [list [list $e roundedRectangle {15 207 345 260} $PARA] [list [::pg::attr $e fragments] {20 212 50 212}]]

# --- The page box's minimum ----------------------------------------------------
# With texts that measure 1 x 1 nothing but the frame (55 high in a band of
# 25) grows the template: the box is 440 x 190 at (10,10), in every run.
::rec::answer ::vlDraw::measure { list 1 1 }
set page [::pg::page]
foreach run {1 2} {
    ::pg::run webPageView $page
    set box [lmap c [lrange [::pg::draws] 0 6] { lindex $c 2 }]
    set xs {}; set ys {}
    foreach coords $box { foreach {x y} $coords { lappend xs $x; lappend ys $y } }
    ::t::check "the page box, run $run: 440 x 190 at (10,10)" {
        list [tcl::mathfunc::min {*}$xs] [tcl::mathfunc::min {*}$ys] \
            [expr {[tcl::mathfunc::max {*}$xs] - [tcl::mathfunc::min {*}$xs]}] \
            [expr {[tcl::mathfunc::max {*}$ys] - [tcl::mathfunc::min {*}$ys]}]
    } {10 10 440 190}
}
::rec::answer ::vlDraw::measure {
    set text [lindex $args 0]
    if {[info exists ::pg::sizes($text)]} { return $::pg::sizes($text) }
    list [expr {[string length $text] * $::rec::charWidth}] $::rec::charHeight
}

# A heading is measured as at least 175 x 35: two short headings make the
# page's list 80 high (35 + 10 + 35), its frame 100 and the frame area with it.
set page [::pg::page]
::pg::heading [::pg::frameOf $page] 1 a
::pg::heading [::pg::frameOf $page] 1 b
::pg::size b 7 14
::pg::run webPageView $page
::t::check "two headings of at least 35 in the page's frame" {lindex [::pg::draws] 9 2} {10 149 450 249}

# --- Frame references ----------------------------------------------------------
# The name, relative to the reference, fills the box's whole "components"
# container (25,150) 310 x 100: the box is the 330 x 120 of the list area.
::rec::answer ::vlDraw::getRelativeName {
    expr {[lindex $args 0] eq "0x0" ? "" : "F1"}
}
set target [::pg::globalFrame]
foreach {case frame shown} [list "with a frame" $target F1 "without a frame" {} ###] {
    set gf [::pg::globalFrame]
    set fr [::pg::add $gf components [::c::FrameRef_new]]
    if {$frame ne ""} { ::c::setValue_internal [::pg::attr $fr frame] $frame }
    set calls [::pg::run globalFrameView $gf]
    set asked [if {$frame eq ""} { string cat 0x0 } else { set frame }]
    set w [expr {[string length $shown] * 7}]
    ::t::check "a frame reference $case: its calls" {lrange $calls 3 5} [list \
        {::font::get _standard} [list ::vlDraw::getRelativeName $asked $fr] [list ::vlDraw::measure $shown $F]]
    ::t::check "a frame reference $case: the frame box and the name" {lrange [::pg::draws] 7 end} [list \
        [list $fr roundedRectangle {15 140 345 260} $GREY] \
        [list $fr roundedRectangle {20 145 340 255} $PANEL] \
        [list $fr text [list [expr {25 + 5 + (300 - $w) / 2 + $w / 2}] 200] \
             [list -text $shown -anchor c -font $F -fill black]]]
    ::t::check "a frame reference $case: its insertion line" {lindex [::pg::lines] 0} [list $fr {15 135 345 135}]
}
# The referenced frame's components are not drawn.
::pg::heading $target 0 never
set gf [::pg::globalFrame]
::c::setValue_internal [::pg::attr [::pg::add $gf components [::c::FrameRef_new]] frame] $target
::pg::run globalFrameView $gf
::t::check "the referenced frame's heading is not drawn" {
    lsearch -all [lmap c [::pg::draws] { lindex $c 3 1 }] never
} {}

# --- Output elements -------------------------------------------------------------
# An output element without content: the scripts are asked with "0x0", the
# empty answer shows "###" in the grey box (150 x 30 at its smallest) at the
# fragment list's left; a link changes nothing.
set OUTBAR {-outline {} -width 1 -fill #cdd0d0 -stipple {} -dash {} -cornerradius 0}
set ARROWBACK {-fill #000000 -width 1 -dash {} -smooth 0 -arrow first}
foreach linked {0 1} {
    set gf [::pg::globalFrame]
    set p [::pg::add $gf components [::c::Paragraph_new]]
    set oe [::pg::add $p fragments [::c::OutputElement_new]]
    if {$linked} { ::c::setValue_internal [::pg::attr $oe link] $gf }
    set calls [::pg::run globalFrameView $gf]
    ::t::check "an output element (link $linked): measured" {lrange $calls 3 5} [list \
        {::font::get _standard} [list ::vlDraw::getRelativeName 0x0 $oe] [list ::vlDraw::measure ### $F]]
    ::t::check "an output element (link $linked): drawn" {lrange $calls 13 end} [list \
        [obj $p roundedRectangle {15 140 345 260} $PARA] \
        [obj $oe roundedRectangle {20 145 170 175} $OUTBAR] \
        [obj $oe line {55 160 75 160} $ARROWBACK] \
        [obj $oe image {20 145} {-anchor nw -image img::bubble1}] \
        [text $oe 122 160 ### black] \
        [iline $oe {20 145 170 145}] \
        [iline [::pg::attr $p fragments] {20 175 170 175}] \
        [iline $p {15 135 345 135}] \
        [iline [::pg::attr $gf components] {15 260 345 260}]]
}
::rec::answer ::vlDraw::getRelativeName { return "" }

# --- Image fragments -----------------------------------------------------------
# The image the scripts name, 41 x 20, second after a text row of 210 x 30:
# its row is (20,175) 210 x 20, the image centred across it at (104,175).
::rec::answer getImageId { return pic }
::rec::answer ::vlDraw::getValidImage { return img::[lindex $args 0] }
::rec::answer ::vlDraw::measureImage { list 41 20 }
set gf [::pg::globalFrame]
set p [::pg::add $gf components [::c::Paragraph_new]]
set t1 [::pg::add $p fragments [::pg::new TextFragment value T1]]
set im [::pg::add $p fragments [::pg::new ImageFragment text ignored]]
::pg::size T1 200 14
set calls [::pg::run globalFrameView $gf]
::t::check "an image fragment: asked in the numbering pass, after the text" {lrange $calls 3 7} [list \
    {::font::get {_standard }} [list ::vlDraw::measure T1 $F] \
    [list getImageId $im] {::vlDraw::getValidImage pic} {::vlDraw::measureImage img::pic}]
::t::check "an image fragment: its one image and its insertion line" {lrange $calls end-4 end-2} [list \
    [obj $im image {104 175} {-anchor nw -image img::pic}] [iline $im {20 175 230 175}] \
    [iline [::pg::attr $p fragments] {20 195 230 195}]]
::rec::answer getImageId { return "" }
::rec::answer ::vlDraw::getValidImage { lindex $args 0 }
::rec::answer ::vlDraw::measureImage { list 16 16 }

# --- Answers the scripts should not give ------------------------------------
# A measure or image size that is no point, or one at the integers' end, and
# names that are no lists: the run goes on and draws every item.
set page [::pg::page]
set f [::pg::frameOf $page]
set p [::pg::add $f components [::c::Paragraph_new]]
::pg::add $p fragments [::pg::new TextFragment value T1]
::pg::add $p fragments [::c::ImageFragment_new]
::pg::add $p fragments [::c::OutputElement_new]
::pg::heading $f 2 h
::pg::add $f components [::c::FrameRef_new]
set normal [llength [::pg::run webPageView $page]]
foreach {proc answer} {
    ::vlDraw::measure {return "x y z"}
    ::vlDraw::measure {return "\{"}
    ::vlDraw::measure {return {-5 -7}}
    ::vlDraw::measure {return {2147483647 2147483647}}
    ::vlDraw::measureImage {return {-2147483648 2147483647}}
    getImageId {return "\{ a"}
    ::vlDraw::getRelativeName {return "\{"}
} {
    set saved $::rec::bodies($proc)
    ::rec::answer $proc $answer
    ::t::check "$proc answering <$answer>" {llength [::pg::run webPageView $page]} $normal
    ::rec::answer $proc $saved
}

# --- Trees that cannot be built --------------------------------------------
set bare [::c::WebPage_new]
::rec::reset
::t::error "a page without its frame" {::c::startProcessor_webPageView $bare} \
    {Error during function execution: Required subelement is missing}
::t::check "... makes no call" {set ::rec::log} {}

# --- A failing script procedure ----------------------------------------------
# The run ends with the script's error, what was drawn stays, the next run
# starts clean.
set page [::pg::page]
::rec::answer ::vlDraw::createObject {
    if {[incr ::rec::objectCount] == 3} { error boom }
    return $::rec::objectCount
}
::t::error "a failing createObject ends the run" {::pg::run webPageView $page} \
    {Error during function execution: Error while executing command: boom}
::t::check "... at the third figure, two drawn before" {llength [::rec::calls ::vlDraw::createObject]} 3
::rec::answer ::vlDraw::createObject { incr ::rec::objectCount }
::t::check "the next run starts clean" {llength [::pg::run webPageView $page]} 19

# The same for the procedures a component calls, in both views: the run
# stops at the failing call; the next run makes every call again.
set gf [::pg::globalFrame]
set p [::pg::add $gf components [::c::Paragraph_new]]
::pg::add $p fragments [::c::ImageFragment_new]
::pg::add $gf components [::c::FrameRef_new]
::pg::heading $gf 3 h
set normal [::pg::run globalFrameView $gf]
foreach {proc last} {
    getImageId {getImageId}
    ::vlDraw::getRelativeName {::vlDraw::getRelativeName}
    ::vlDraw::createInsertionLine {::vlDraw::createInsertionLine}
} {
    set saved $::rec::bodies($proc)
    ::rec::fail $proc "no $proc"
    ::t::error "a failing $proc ends the run" {::pg::run globalFrameView $gf} \
        "Error during function execution: Error while executing command: no $proc"
    ::t::check "... at its first call, the calls before it made" {
        list [lindex $::rec::log end 0] [lrange $::rec::log 0 end-1]
    } [list $last [lrange $normal 0 [expr {[lsearch -index 0 $normal $last] - 1}]]]
    ::rec::answer $proc $saved
    ::t::check "... and the next run makes every call" {::pg::run globalFrameView $gf} $normal
}
