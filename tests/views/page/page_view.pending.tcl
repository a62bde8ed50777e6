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

::t::finish
