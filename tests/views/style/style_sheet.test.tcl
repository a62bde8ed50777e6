# The style sheet view through the recording stand-in: the box with its two
# bands, blocks with their names, pair tables, separators and insertion
# lines, the value kinds, a pair with two values, failures and start errors.
source [file join [file dirname [info script]] stylib.tcl]

set F {Helvetica 10}
set barDarkBlue {-outline {} -width 1 -fill #194299 -stipple {} -dash {} -cornerradius 0}
set barGray {-outline {} -width 1 -fill #cdd0d0 -stipple {} -dash {} -cornerradius 0}
set barLightBlue {-outline {} -width 1 -fill #b4c1de -stipple {} -dash {} -cornerradius 0}
set label {-font {Courier 10 normal roman} -anchor c}
# The box's eleven figures drawn at (10, 10) for a drawing whose bands were
# stretched by dy below the default band's interval and dc below the custom
# band's: {kind coords options} each.
proc boxFigures {dy dc} {
    set a [expr {395 + $dy + $dc}]
    set b [expr {445 + $dy + $dc}]
    set m [expr {210 + $dy}]
    list \
        [list roundedRectangle {10 10 420 50} $::barDarkBlue] \
        {image {15 15} {-anchor nw -image img::stylesheet1}} \
        [list roundedRectangle [list 10 50 15 [expr {$a}]] $::barDarkBlue] \
        [list roundedRectangle [list 415 50 420 $a] $::barDarkBlue] \
        [list roundedRectangle [list 10 [expr {$a - 5}] 420 $a] $::barDarkBlue] \
        [list text {95 28} "-text StyleSheet $::label -fill #b4c1de"] \
        [list roundedRectangle {15 50 415 70} $::barLightBlue] \
        [list text {223 58} "-text default $::label -fill #000000"] \
        [list roundedRectangle [list 15 [expr {$m + 5}] 415 [expr {$m + 25}]] $::barLightBlue] \
        [list roundedRectangle [list 10 $m 420 [expr {$m + 5}]] $::barDarkBlue] \
        [list text [list 224 [expr {$m + 13}]] "-text custom $::label -fill #000000"]
}
proc obj {h kind coords opts} { list ::vlDraw::createObject $h $kind $coords $opts {} }
proc line {h coords} { list ::vlDraw::createInsertionLine $h $coords }
proc txt {h at text fill} { obj $h text $at [list -text $text -anchor c -font $::F -fill $fill] }

# --- No blocks ---------------------------------------------------------------
# Both lists ask for (30, 0): each has its insertion line across its band's
# middle, the custom list's first; nothing is measured.
set sheet [::sv::new StyleSheet name mysheet]
set calls [::sv::run stylesheetView $sheet]
::t::check "an empty style sheet: the box, then both lists' lines, custom first" {set calls} [concat \
    [lmap f [boxFigures 0 0] { obj $sheet {*}$f }] \
    [list [line [::sv::attr $sheet custom] {30 312 400 312}] [line [::sv::attr $sheet default] {30 137 400 137}]]]

# --- Three custom blocks of heights 45, 60 and 45 ------------------------------
# The list needs 45 + 20 + 60 + 20 + 45 = 190: the custom band grows by 75.
# b1 and b3 have no pairs: their tables ask (10, 0), the grey area keeps its
# 25 with the table's line along its bottom. b2's two rows: attribute texts
# 61 x 20 and 52 x 20 give a 71 wide column; the values, a family of 40 x 15
# and a colour swatch, a 50 wide one: the table is 131 wide, 40 high.
::sv::size a1 61 20
::sv::size a2 52 20
::sv::size Arial 40 15
set sheet [::c::StyleSheet_new]
foreach n {b1 b2 b3} {
    set $n [::sv::add $sheet custom [::sv::new CustomStyleSheetBlock name $n]]
    ::sv::name [set $n] $n
}
set p0 [::sv::add $b2 pairs [::sv::new StyleSheetPair category Font attribute a1]]
set v0 [::sv::add $p0 value [::sv::new FamilyValue family Arial]]
set p1 [::sv::add $b2 pairs [::sv::new StyleSheetPair category Color attribute a2]]
set v1 [::sv::add $p1 value [::sv::new ColorValue color red]]
set calls [::sv::run stylesheetView $sheet]
set measuring [list \
    {::font::get _standard} [list ::vlDraw::measure a1 $F] {::font::get _standard} [list ::vlDraw::measure Arial $F] \
    {::font::get _standard} [list ::vlDraw::measure a2 $F]]
foreach b [list $b1 $b2 $b3] n {b1 b2 b3} {
    lappend measuring {::font::get _standard} [list ::vlDraw::getSimpleName $b] [list ::vlDraw::measure $n $F]
}
set block1 [list \
    [obj $b1 roundedRectangle {30 255 155 275} $barDarkBlue] [obj $b1 roundedRectangle {30 275 155 300} $barGray] \
    [line [::sv::attr $b1 pairs] {30 300 155 300}] [txt $b1 {92 265} b1 #b4c1de] [line $b1 {30 245 400 245}]]
set block2 [list \
    [obj $b2 roundedRectangle {30 320 161 340} $barDarkBlue] [obj $b2 roundedRectangle {30 340 161 380} $barGray] \
    [line [::sv::attr $b2 pairs] {30 380 161 380}] \
    [line $p0 {30 340 161 340}] [txt $p0 {65 350} a1 black] [txt $v0 {136 349} Arial black] \
    [line $p1 {30 360 161 360}] [txt $p1 {65 370} a2 black] \
    [obj $v1 rectangle {126 365 146 375} {-fill red -outline black -width 1 -stipple {}}] \
    [txt $b2 {95 330} b2 #b4c1de] [obj $b2 line {30 310 400 310} {-fill white}] [line $b2 {30 310 400 310}]]
set block3 [list \
    [obj $b3 roundedRectangle {30 400 155 420} $barDarkBlue] [obj $b3 roundedRectangle {30 420 155 445} $barGray] \
    [line [::sv::attr $b3 pairs] {30 445 155 445}] [txt $b3 {92 410} b3 #b4c1de] \
    [obj $b3 line {30 390 400 390} {-fill white}] [line $b3 {30 390 400 390}]]
::t::check "custom blocks 45, 60, 45: the whole run" {set calls} [concat $measuring \
    [lmap f [boxFigures 0 75] { obj $sheet {*}$f }] $block1 $block2 $block3 \
    [list [line [::sv::attr $sheet custom] {30 445 400 445}] [line [::sv::attr $sheet default] {30 137 400 137}]]]

# --- HTML blocks: value texts, column offsets, spare height -------------------
# h1: one 60-wide attribute cell and a swatch: the value column starts 70 in,
# the table is 115 wide; the one row takes the grey area's whole 25.
# h2: "Attribute" for an empty attribute; sizes "12 pt" and "12 " (empty
# measure); two rows of 10 share the spare 5 as 2 and 3.
# h3: a size with both parts empty is " ", an empty family "(no text)", an
# empty colour an empty fill; its three rows of 10 make it 50 high.
# The list is 45 + 20 + 45 + 20 + 50 = 180: the default band grows by 75.
::sv::size w50 50 10
set sheet [::c::StyleSheet_new]
foreach n {h1 h2 h3} {
    set $n [::sv::add $sheet default [::sv::new HtmlStyleSheetBlock name $n]]
    ::sv::name [set $n] $n
}
proc pair {block attribute type args} {
    set p [::sv::add $block pairs [::sv::new StyleSheetPair attribute $attribute]]
    list $p [::sv::add $p value [::sv::new $type {*}$args]]
}
lassign [pair $h1 w50 ColorValue color blue] q1 c1
lassign [pair $h2 "" SizeValue value 12 measure pt] q2 s2
lassign [pair $h2 x SizeValue value 12 measure ""] q3 s3
lassign [pair $h3 y SizeValue] q4 s4
lassign [pair $h3 z FamilyValue] q5 f5
lassign [pair $h3 q ColorValue] q6 c6
set calls [::sv::run stylesheetView $sheet]
::t::check "texts measured: attributes and values in row order, then the names" {
    lmap c [::rec::calls ::vlDraw::measure] { lindex $c 1 }
} {w50 Attribute {12 pt} x {12 } y { } z {(no text)} q h1 h2 h3}
::t::check "every measure asks for the standard font first" {
    lsearch -all -inline -not -exact [lmap c [lrange $calls 0 28] { lindex $c 0 }] ::vlDraw::measure
} [concat [lrepeat 10 ::font::get] [list ::font::get ::vlDraw::getSimpleName ::font::get ::vlDraw::getSimpleName ::font::get ::vlDraw::getSimpleName]]
set blocks [list \
    [obj $h1 roundedRectangle {30 85 155 105} $barDarkBlue] [obj $h1 roundedRectangle {30 105 155 130} $barGray] \
    [line [::sv::attr $h1 pairs] {30 130 155 130}] \
    [line $q1 {30 105 145 105}] [txt $q1 {60 117} w50 black] \
    [obj $c1 rectangle {112 112 132 122} {-fill blue -outline black -width 1 -stipple {}}] \
    [txt $h1 {92 95} h1 #b4c1de] [line $h1 {30 75 400 75}] \
    [obj $h2 roundedRectangle {30 150 158 170} $barDarkBlue] [obj $h2 roundedRectangle {30 170 158 195} $barGray] \
    [line [::sv::attr $h2 pairs] {30 195 158 195}] \
    [line $q2 {30 170 158 170}] [txt $q2 {66 176} Attribute black] [txt $s2 {135 176} {12 pt} black] \
    [line $q3 {30 182 158 182}] [txt $q3 {66 188} x black] [txt $s3 {135 188} {12 } black] \
    [txt $h2 {94 160} h2 #b4c1de] [line $h2 {30 140 400 140}] \
    [obj $h3 roundedRectangle {30 215 155 235} $barDarkBlue] [obj $h3 roundedRectangle {30 235 155 265} $barGray] \
    [line [::sv::attr $h3 pairs] {30 265 155 265}] \
    [line $q4 {30 235 130 235}] [txt $q4 {38 240} y black] [txt $s4 {93 240} { } black] \
    [line $q5 {30 245 130 245}] [txt $q5 {38 250} z black] [txt $f5 {93 250} {(no text)} black] \
    [line $q6 {30 255 130 255}] [txt $q6 {38 260} q black] \
    [obj $c6 rectangle {83 255 103 265} {-fill {} -outline black -width 1 -stipple {}}] \
    [txt $h3 {92 225} h3 #b4c1de] [line $h3 {30 205 400 205}]]
::t::check "HTML blocks: the drawing after the measures, no separator lines" {lrange $calls 29 end} [concat \
    [lmap f [boxFigures 75 0] { obj $sheet {*}$f }] [list [line [::sv::attr $sheet custom] {30 387 400 387}]] \
    $blocks [list [line [::sv::attr $sheet default] {30 265 400 265}]]]

# --- A pair with two values ----------------------------------------------------
# Both are measured and drawn; the cell is laid out for the last one alone;
# the earlier one, given no place, is drawn out of sight at (-20000, 0).
# Arial measures 40 x 15 (above); the attribute "a" 7 x 10: the attribute
# column is 17 wide, the value column starts at 27; the block, 45 high,
# stands centred in the custom band at y 290, its one row takes the grey
# area's 25 from y 310.
foreach {what first second} {
    "a family, then a colour" {FamilyValue family Arial} {ColorValue color green}
    "a colour, then a family" {ColorValue color green} {FamilyValue family Arial}
} {
    set sheet [::c::StyleSheet_new]
    set b [::sv::add $sheet custom [::c::CustomStyleSheetBlock_new]]
    set p [::sv::add $b pairs [::sv::new StyleSheetPair attribute a]]
    set e1 [::sv::add $p value [::sv::new {*}$first]]
    set e2 [::sv::add $p value [::sv::new {*}$second]]
    set calls [::sv::run stylesheetView $sheet]
    set items [lmap c [::sv::draws] { if {[lindex $c 0] ni [list $e1 $e2]} continue; set c }]
    if {[lindex $first 0] eq "FamilyValue"} {
        # The swatch's column is 45: the swatch centred in 35 x 25 from (62, 310).
        set expected [list [list $e1 text {-20000 0} [list -text Arial -anchor c -font $F -fill black]] \
            [list $e2 rectangle {69 317 89 327} {-fill green -outline black -width 1 -stipple {}}]]
    } else {
        # The family's column is 50: the text centred in 40 x 25 from (62, 310).
        set expected [list [list $e1 rectangle {-20000 0 -20000 0} {-fill green -outline black -width 1 -stipple {}}] \
            [list $e2 text {82 322} [list -text Arial -anchor c -font $F -fill black]]]
    }
    ::t::check "two values, $what: both drawn, the last in the cell" {set items} $expected
}

# --- Failures and start errors -------------------------------------------------
set sheet [::c::StyleSheet_new]
set b [::sv::add $sheet custom [::c::CustomStyleSheetBlock_new]]
::sv::add $b pairs [::sv::new StyleSheetPair attribute a]
::rec::fail ::vlDraw::getSimpleName boom
::t::error "a failing script ends the run with its error" {::sv::run stylesheetView $sheet} \
    {Error during function execution: Error while executing command: boom}
::t::check "... after the calls made before it" {lmap c $::rec::log { lindex $c 0 }} \
    {::font::get ::vlDraw::measure ::font::get ::vlDraw::getSimpleName}
::rec::answer ::vlDraw::getSimpleName {
    set e [lindex $args 0]
    if {[dict exists $::sv::names $e]} { return [dict get $::sv::names $e] }
    return ""
}
::sv::name $b ""
set calls [::sv::run stylesheetView $sheet]
::t::check "an empty block name shows (no text) in light blue" {
    lindex [lsearch -inline -index 1 [lsearch -all -inline -index 2 [::rec::calls ::vlDraw::createObject] text] $b] 4
} [list -text {(no text)} -anchor c -font $F -fill #b4c1de]
foreach h [list [::c::CustomStyleSheetBlock_new] 0x0] {
    ::rec::reset
    ::t::error "start on $h: refused" [list ::c::startProcessor_stylesheetView $h] \
        "Parameter 1 is invalid: Object pointer has invalid type: $h"
    ::t::check "... with no call made" {set ::rec::log} {}
}
