# Tables, actual-parameter lines, expressions, list outputs and the page's
# formal parameters in the page view and the global-frame view, through the
# recording stand-in: exact call lists, column widths kept across runs,
# nested tables, the flow items of a line, and trees that cannot be built.
source [file join [file dirname [info script]] pglib.tcl]

set F {Helvetica 10}
set TABLE {-outline black -fill {} -stipple {}}
set WHITE {-outline black -fill white -stipple {}}
set GREY {-outline {} -width 1 -fill #cdd0d0 -stipple gray50 -dash {2 4} -cornerradius 0}
set PANEL {-outline {} -width 1 -fill #ffffff -stipple {} -dash {} -cornerradius 0}
set BORDER {-fill lightGray}
proc obj {h kind coords opts} { list ::vlDraw::createObject $h $kind $coords $opts {} }
proc iline {h coords} { list ::vlDraw::createInsertionLine $h $coords }

# A table appended to OWNER's components with the given columns (a count)
# and rows, each row a list of column numbers its cells name ("-" for no
# column); every cell holds an empty frame. Answers a dict: table columns
# rows cells frames (cells and frames in row order).
proc table {owner ncols rows} {
    set t [::pg::add $owner components [::c::Table_new]]
    set m [dict create table $t columns {} rows {} cells {} frames {}]
    for {set i 0} {$i < $ncols} {incr i} {
        dict lappend m columns [::pg::add $t columns [::c::TableColumn_new]]
    }
    foreach r $rows {
        set row [::pg::add $t rows [::c::TableRow_new]]
        dict lappend m rows $row
        foreach k $r {
            set cell [::pg::add $row cells [::c::TableCell_new]]
            if {$k ne "-"} {
                ::c::setValue_internal [::pg::attr $cell columnRef] [lindex [dict get $m columns] $k]
            }
            dict lappend m cells $cell
            dict lappend m frames [::pg::add $cell content [::c::Frame_new]]
        }
    }
    return $m
}
# The drawing calls (::vlDraw::*) of the last run from the first one
# naming HANDLE on.
proc from {handle} {
    set calls [::rec::calls ::vlDraw::*]
    lrange $calls [lsearch -index 1 $calls $handle] end
}
# An empty frame's calls in the region x0 y0 x1 y1 (its list area 10 in).
proc emptyFrame {f x0 y0 x1 y1} {
    set mid [expr {$y0 + 10 + ($y1 - $y0 - 20) / 2}]
    list [obj $f roundedRectangle [list $x0 $y0 $x1 $y1] $::GREY] \
        [obj $f roundedRectangle [list [expr {$x0 + 5}] [expr {$y0 + 5}] [expr {$x1 - 5}] [expr {$y1 - 5}]] $::PANEL] \
        [iline [::pg::attr $f components] [list [expr {$x0 + 10}] $mid [expr {$x1 - 10}] $mid]]
}
# A cell's calls at x0 y0 x1 y1 in ROW, naming COLUMN: its rect, its
# frame's white rect and the frame, the four border lines.
proc cell {c f row column x0 y0 x1 y1} {
    list [obj $c rect [list $x0 $y0 $x1 $y1] $::WHITE] [obj $c rect [list $x0 $y0 $x1 $y1] $::WHITE] \
        {*}[emptyFrame $f $x0 $y0 $x1 $y1] \
        [obj $row line [list $x0 $y0 $x0 $y1] $::BORDER] [obj $row line [list $x1 $y0 $x1 $y1] $::BORDER] \
        [obj $column line [list $x0 $y0 $x1 $y0] $::BORDER] [obj $column line [list $x0 $y1 $x1 $y1] $::BORDER]
}
proc key {h} { list ::vlProperty::get $h KEY 0x0 }

# --- The empty table -----------------------------------------------------------
# In the global frame's list (330 x 120 at (15,140)) the table, 10 x 10, gets
# the whole list: its frame over it, the grid 5 inside, the grid's bottom
# and right insertion lines, the component's line 5 above.
set gf [::pg::globalFrame]
set m [table $gf 0 {}]
set t [dict get $m table]
::t::check "the empty table" {::pg::run globalFrameView $gf; from $t} [list \
    [obj $t rect {15 140 345 260} $TABLE] \
    [iline [::pg::attr $t rows] {20 255 340 255}] \
    [iline [::pg::attr $t columns] {340 145 340 255}] \
    [iline $t {15 135 345 135}] \
    [iline [::pg::attr $gf components] {15 260 345 260}]]

# --- The 1 x 1 table, call by call -------------------------------------------
# Its cell's empty frame: 110 x 55, so the table prefers 120 x 65; the list
# gives it 330 x 120, its one column and row take the grid's 320 x 110.
set gf [::pg::globalFrame]
set m [table $gf 1 {0}]
lassign [dict get $m columns] col
lassign [dict get $m rows] row
lassign [dict get $m cells] c1
lassign [dict get $m frames] f1
set t [dict get $m table]
::pg::run globalFrameView $gf
set calls [from $t]
::t::check "the 1 x 1 table's column key: made by the cell, read by the column" {
    ::rec::calls ::vlProperty::*
} [list [key $col] [list ::vlProperty::set $col KEY [lindex [::rec::calls ::vlProperty::set] 0 3]] \
       [key $col] [key $col] [key $col]]
::t::check "the 1 x 1 table's drawing, in order" {set calls} [list \
    [obj $t rect {15 140 345 260} $TABLE] \
    [iline $col {20 145 20 255}] \
    {*}[cell $c1 $f1 $row $col 20 145 340 255] \
    [iline $row {20 145 340 145}] \
    [iline [::pg::attr $t rows] {20 255 340 255}] \
    [iline [::pg::attr $t columns] {340 145 340 255}] \
    [iline $t {15 135 345 135}] \
    [iline [::pg::attr $gf components] {15 260 345 260}]]

# --- Column widths shared out, cells placed by their column ------------------
# In the page's frame (its list 420 wide at (20,159)): three columns that
# need 110 each in a grid 410 wide share 80 as 26, 27, 27; the second row
# names the third column first and leaves the second out.
set page [::pg::page]
set m [table [::pg::frameOf $page] 3 {{0 1 2} {2 0}}]
lassign [dict get $m columns] k0 k1 k2
lassign [dict get $m rows] r0 r1
lassign [dict get $m cells] c0 c1 c2 c3 c4
lassign [dict get $m frames] f0 f1 f2 f3 f4
set t [dict get $m table]
::pg::run webPageView $page
::t::check "a 3-column table's drawing order and places" {from $t} [list \
    [obj $t rect {20 159 440 279} $TABLE] \
    [iline $k0 {25 164 25 274}] [iline $k1 {161 164 161 274}] [iline $k2 {298 164 298 274}] \
    {*}[cell $c0 $f0 $r0 $k0 25 164 161 219] \
    {*}[cell $c1 $f1 $r0 $k1 161 164 298 219] \
    {*}[cell $c2 $f2 $r0 $k2 298 164 435 219] \
    [iline $r0 {25 164 435 164}] \
    {*}[cell $c3 $f3 $r1 $k2 298 219 435 274] \
    {*}[cell $c4 $f4 $r1 $k0 25 219 161 274] \
    [iline $r1 {25 219 435 219}] \
    [iline [::pg::attr $t rows] {25 274 435 274}] \
    [iline [::pg::attr $t columns] {435 164 435 274}] \
    [iline $t {20 154 440 154}] \
    [iline [::pg::attr [::pg::frameOf $page] components] {20 279 440 279}]]

# The rect calls naming H, as their corners.
proc rects {h} {
    lmap c [::rec::calls ::vlDraw::createObject] {
        if {[lindex $c 1] ne $h || [lindex $c 2] ne "rect"} continue
        lindex $c 3
    }
}

# --- Two runs in one process: a column's width only grows ---------------------
# Run 1: the first cell's frame holds a 1 x 1 table (the frame 140 wide),
# the second an empty frame: the columns need 140 and 110 of the grid's 320
# and get 175 and 145. Run 2: the wide cell names the second column too;
# the first keeps 140 from run 1, so both get 160.
set gf [::pg::globalFrame]
set m [table $gf 2 {{0 1}}]
lassign [dict get $m columns] ka kb
lassign [dict get $m cells] wide narrow
table [lindex [dict get $m frames] 0] 1 {0}
::pg::run globalFrameView $gf
::t::check "run 1: the columns' widths from their cells" {list [rects $wide] [rects $narrow]} \
    {{{20 145 195 255} {20 145 195 255}} {{195 145 340 255} {195 145 340 255}}}
::c::setValue_internal [::pg::attr $wide columnRef] $kb
::pg::run globalFrameView $gf
::t::check "run 2: the first column keeps its width, both cells in the second" \
    {list [rects $wide] [rects $narrow] [lindex [::rec::calls ::vlDraw::createInsertionLine] 0]} \
    [list {{180 145 340 255} {180 145 340 255}} {{180 145 340 255} {180 145 340 255}} [iline $ka {20 145 20 255}]]

# --- A nested table keeps the outer table's running values -------------------
# One column, two rows; the first row's frame holds a table of two rows of
# empty frames (120 x 120, its frame 140 x 140): the outer rows need 140
# and 55, the global frame's list grows to 205. The nested rows lie at 160
# and 215 in the nested grid; the outer second row follows at 285.
set gf [::pg::globalFrame]
set m [table $gf 1 {0 0}]
lassign [dict get $m rows] r0 r1
lassign [dict get $m cells] c0 c1
set n [table [lindex [dict get $m frames] 0] 1 {0 0}]
lassign [dict get $n cells] n0 n1
lassign [dict get $n rows] nr0 nr1
::pg::run globalFrameView $gf
::t::check "the outer cells around a nested table" {list [rects $c0] [rects $c1]} \
    {{{20 145 340 285} {20 145 340 285}} {{20 285 340 340} {20 285 340 340}}}
::t::check "the nested table's cells" {list [rects $n0] [rects $n1]} \
    {{{35 160 325 215} {35 160 325 215}} {{35 215 325 270} {35 215 325 270}}}
::t::check "the rows' insertion lines, nested ones first" {
    lmap h [list $nr0 $nr1 $r0 $r1] { lindex [::rec::calls ::vlDraw::createInsertionLine] \
        [lsearch -index 1 [::rec::calls ::vlDraw::createInsertionLine] $h] 2 }
} {{35 160 325 160} {35 215 325 215} {20 145 340 145} {20 285 340 285}}

# --- A cell with no column ------------------------------------------------------
# Its key is that of the null handle; no column stored anything there: the
# cell lies at x 0 with width 0 in its row's band.
set gf [::pg::globalFrame]
set m [table $gf 0 {-}]
lassign [dict get $m cells] c0
::pg::run globalFrameView $gf
::t::check "an empty column reference asks the null handle's key" {lindex [::rec::calls ::vlProperty::*] 0} \
    [key 0x0]
::t::check "... and is drawn at x 0, 0 wide" {rects $c0} {{0 145 0 255} {0 145 0 255}}

# --- List outputs and their actual-parameter lines ---------------------------
# Flow items answer the state they got; "!EOF" answers 80 x 16, so a line
# is 90 x 26. A list output with P1 (a constant abc) and P2 (no
# expressions), its data source not set, in both views.
proc flows {{state {0 16 0 0 0 80}}} {
    set ::eof $state
    ::rec::answer ::vlDraw::createKeyword { expr {[lindex $args 2] eq "!EOF" ? $::eof : [lindex $args 1]} }
    ::rec::answer ::vlDraw::createText { lindex $args 1 }
    ::rec::answer ::vlDraw::createRefText { lindex $args 1 }
}
proc unflow {} {
    foreach name {::vlDraw::createKeyword ::vlDraw::createText ::vlDraw::createRefText} {
        ::rec::answer $name { return "" }
    }
}
proc listOutput {owner} {
    set lo [::pg::add $owner components [::c::ListOutputElement_new]]
    set p1 [::pg::add $lo dataSourceActualParams [::c::DataSourceActualParam_new]]
    set e1 [::pg::add $p1 expressions [::pg::new WebNodeConstantExpression value abc]]
    set p2 [::pg::add $lo dataSourceActualParams [::c::DataSourceActualParam_new]]
    list $lo $p1 $e1 $p2
}
# A line's measuring calls: the formal parameter's name (none set), "<-",
# the expressions' items (or "..."), "!EOF".
proc measuring {p items} {
    set s {0 0 0 0 1 0}
    list [list ::vlDraw::getRelativeName 0x0 $p] [list ::vlDraw::createRefText $p $s {} {}] \
        [list ::vlDraw::createKeyword $p $s <-] {*}[lmap i $items { linsert $i 2 $s }] \
        [list ::vlDraw::createKeyword $p $s !EOF]
}
# Its drawing calls from the state s, without the insertion line.
proc drawing {p s items} {
    list [list ::vlDraw::getRelativeName 0x0 $p] [list ::vlDraw::createRefText $p $s {} {}] \
        [list ::vlDraw::createKeyword $p $s <-] {*}[lmap i $items { linsert $i 2 $s }]
}
set LOFRAME {-outline #cdd0d0 -width 1 -fill #ffffff -stipple {} -dash {6 6} -cornerradius 0}
set LOBOX {-outline #000000 -width 1 -fill #b4c1de -stipple {} -dash {} -cornerradius 0}
set LOLINE {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none}
set LOARROW {-fill #000000 -width 1 -dash {} -smooth 0 -arrow last}
set LOGRID {-outline #000000 -width 1 -fill {} -stipple {} -dash {} -cornerradius 0}

flows
# The frame view: the element in the list's 330 at (15,140); the lines
# need 52 of the lower band's 20, so the box is 72 high, the element 137;
# the upper band stays empty.
set gf [::pg::globalFrame]
lassign [listOutput $gf] lo p1 e1 p2
set calls [::pg::run globalFrameView $gf]
set c1 [list [list ::vlDraw::createKeyword $e1 '] [list ::vlDraw::createText $e1 abc {}] \
    [list ::vlDraw::createKeyword $e1 ']]
set c2 [list [list ::vlDraw::createText $p2 ... {}]]
# The calls from the first measuring call of line P on, without those
# naming the handles given.
proc fromLine {calls p args} {
    set sub [lrange $calls [lsearch $calls [list ::vlDraw::getRelativeName 0x0 $p]] end]
    lmap c $sub { if {[lindex $c 1] in $args} continue; set c }
}
::t::check "the frame view's list output, call by call" {fromLine $calls $p1 $gf} [list \
    {*}[measuring $p1 $c1] {*}[measuring $p2 $c2] \
    [obj $lo roundedRectangle {15 140 345 277} $LOFRAME] \
    [obj $lo roundedRectangle {65 145 295 217} $LOBOX] \
    [obj $lo line {65 165 290 165} $LOLINE] \
    [obj $lo line {60 247 60 247} $LOLINE] \
    [obj $lo line {180 217 180 242} $LOARROW] \
    [obj $lo roundedRectangle {140 242 225 272} $LOGRID] \
    [obj $lo roundedRectangle {165 242 200 272} $LOGRID] \
    [obj $lo roundedRectangle {140 252 225 262} $LOGRID] \
    {*}[drawing $p1 {70 170 70 0 0 0} $c1] [iline $p1 {65 165 295 165}] \
    {*}[drawing $p2 {70 196 70 0 0 0} $c2] \
    [list ::vlDraw::getTextRegion {70 196 70 0 0 0} {70 196 70 0 0 0}] \
    [list ::vlDraw::createInsertionPoint [::pg::attr $p2 expressions] {70 196 70 210}] \
    [iline $p2 {65 191 295 191}] \
    [iline [::pg::attr $lo dataSourceActualParams] {65 217 295 217}] \
    [iline $lo {15 135 345 135}] \
    [iline [::pg::attr $gf components] {15 277 345 277}]]

# The page view: the same, and the data source's name: "###" for the empty
# answer about the null handle, in the upper band (which grows to 24).
set page [::pg::page]
lassign [listOutput [::pg::frameOf $page]] lo p1 e1 p2
set calls [::pg::run webPageView $page]
set c1 [list [list ::vlDraw::createKeyword $e1 '] [list ::vlDraw::createText $e1 abc {}] \
    [list ::vlDraw::createKeyword $e1 ']]
set c2 [list [list ::vlDraw::createText $p2 ... {}]]
::t::check "the page view's list output: the lines measured, then the name" {
    lrange [fromLine $calls $p1] 0 14
} [list {*}[measuring $p1 $c1] {*}[measuring $p2 $c2] \
    {::font::get _standard} [list ::vlDraw::getRelativeName 0x0 $lo] [list ::vlDraw::measure ### $F]]
::t::check "... drawn in its slot of the frame's list (420 at (20,159))" {
    lrange $calls [lsearch -index 1 $calls $lo] end
} [list \
    [obj $lo roundedRectangle {20 159 440 300} $LOFRAME] \
    [obj $lo roundedRectangle {70 164 390 240} $LOBOX] \
    [obj $lo line {70 188 385 188} $LOLINE] \
    [obj $lo line {65 270 65 270} $LOLINE] \
    [obj $lo line {230 240 230 265} $LOARROW] \
    [obj $lo roundedRectangle {190 265 275 295} $LOGRID] \
    [obj $lo roundedRectangle {215 265 250 295} $LOGRID] \
    [obj $lo roundedRectangle {190 275 275 285} $LOGRID] \
    {*}[drawing $p1 {75 193 75 0 0 0} $c1] [iline $p1 {70 188 390 188}] \
    {*}[drawing $p2 {75 219 75 0 0 0} $c2] \
    [list ::vlDraw::getTextRegion {75 219 75 0 0 0} {75 219 75 0 0 0}] \
    [list ::vlDraw::createInsertionPoint [::pg::attr $p2 expressions] {75 219 75 233}] \
    [iline $p2 {70 214 390 214}] \
    [iline [::pg::attr $lo dataSourceActualParams] {70 240 390 240}] \
    [obj $lo text {229 176} [list -text ### -anchor c -font $F -fill black]] \
    [iline $lo {20 154 440 154}] \
    [iline [::pg::attr [::pg::frameOf $page] components] {20 300 440 300}]]

# A data source's name as the scripts give it; in the frame view nothing.
set ds [::c::DataSourceDB_new]
::rec::answer ::vlDraw::getRelativeName { expr {[lindex $args 0] eq "0x0" ? "" : "db.items"} }
::c::setValue_internal [::pg::attr $lo dataSource] $ds
::pg::run webPageView $page
::t::check "the data source's name, asked of the scripts" {
    list [lsearch -inline [::rec::calls ::vlDraw::getRelativeName] [list ::vlDraw::getRelativeName $ds $lo]] \
        [lindex [lsearch -inline -index 1 [lsearch -all -inline -index 2 [::rec::calls ::vlDraw::createObject] text] \
            $lo] end-1 1]
} [list [list ::vlDraw::getRelativeName $ds $lo] db.items]
set gf [::pg::globalFrame]
lassign [listOutput $gf] lo2
::c::setValue_internal [::pg::attr $lo2 dataSource] $ds
::pg::run globalFrameView $gf
::t::check "the frame view asks no name of the data source" {
    lsearch -all -inline [::rec::calls ::vlDraw::getRelativeName] *$lo2
} {}
::rec::answer ::vlDraw::getRelativeName { return "" }

# An empty list output: the drawing keeps its 230 x 105 but is stretched
# over its 330 x 120 slot (8 more in the upper band, 7 in the lower); the
# empty parameter list's end line lies across the middle of the lower band.
set gf [::pg::globalFrame]
set lo [::pg::add $gf components [::c::ListOutputElement_new]]
::pg::run globalFrameView $gf
::t::check "an empty list output's box, divider and end line" {
    list [lindex [::pg::draws] 8 2] [lindex [::pg::draws] 9 2] \
        [lsearch -inline -index 0 [::pg::lines] [::pg::attr $lo dataSourceActualParams]]
} [list {65 145 295 200} {65 173 290 173} [list [::pg::attr $lo dataSourceActualParams] {65 186 295 186}]]

# --- A form's actual-parameter lines: centred across their list ---------------
# A line with a constant and one with a variable and a column expression
# (neither target set: the null handle's names); each 90 x 26, its content
# (80 wide) centred in its share less 5 on each side, 5 below its top.
set gf [::pg::globalFrame]
set form [::pg::add $gf components [::c::Formular_new]]
set a1 [::pg::add $form actualParams [::c::WebNodeActualParam_new]]
set e1 [::pg::add $a1 expressions [::pg::new WebNodeConstantExpression value abc]]
set a2 [::pg::add $form actualParams [::c::WebNodeActualParam_new]]
set e2 [::pg::add $a2 expressions [::c::WebNodeVariableExpression_new]]
set e3 [::pg::add $a2 expressions [::c::WebNodeColumnExpression_new]]
set calls [::pg::run globalFrameView $gf]
set mine [lmap c $calls {
    if {[lindex $c 1] ni [list $a1 $a2 $e1 $e2 $e3] && [lrange $c 0 1] ne {::vlDraw::getRelativeName 0x0}} continue
    if {[lindex $c 0] eq "::vlDraw::getRelativeName" && [lindex $c 2] ni [list $a1 $a2 $e1 $e2 $e3]} continue
    set c
}]
# Where the lines stand: their insertion lines on their top edges.
set ins [lsearch -inline -all -index 0 $calls ::vlDraw::createInsertionLine]
set l1 [lindex [lsearch -inline -index 1 $ins $a1] 2]
set l2 [lindex [lsearch -inline -index 1 $ins $a2] 2]
proc startOf {line} {
    lassign $line x0 y x1
    set x [expr {$x0 + 5 + ($x1 - $x0 - 10 - 80) / 2}]
    list $x [expr {$y + 5}] $x 0 0 0
}
set s0 {0 0 0 0 1 0}
set c1 [list [list ::vlDraw::createKeyword $e1 '] [list ::vlDraw::createText $e1 abc {}] \
    [list ::vlDraw::createKeyword $e1 ']]
set named [list [list ::vlDraw::getRelativeName 0x0 $e2] [list ::vlDraw::createRefText $e2 {} {}] \
    [list ::vlDraw::getRelativeName 0x0 $e3] [list ::vlDraw::createRefText $e3 {} {}]]
proc at {s items} { lmap i $items { expr {[lindex $i 0] eq "::vlDraw::getRelativeName" ? $i : [linsert $i 2 $s]} } }
::t::check "a form's two actual-parameter lines, call by call" {set mine} [list \
    {*}[measuring $a1 $c1] \
    {*}[lrange [measuring $a2 {}] 0 end-1] {*}[at $s0 $named] [list ::vlDraw::createKeyword $a2 $s0 !EOF] \
    {*}[drawing $a1 [startOf $l1] $c1] [iline $a1 $l1] \
    {*}[drawing $a2 [startOf $l2] {}] {*}[at [startOf $l2] $named] [iline $a2 $l2]]
::t::check "... one below the other, the first wider than its content" {
    list [expr {[lindex $l2 1] - [lindex $l1 1]}] [expr {[lindex $l1 2] - [lindex $l1 0] > 90}]
} {26 1}

# --- The page's formal parameters ---------------------------------------------
# One line per parameter in the page box's "formalParam" container (100
# wide at (180,35)): name, ":", the type's keyword naming the type
# element; each line 26 high, its content 5 in, its insertion line on its
# top edge; the list's end line below the last.
set page [::pg::page]
set p [::pg::add $page formalParameter [::pg::new WebNodeFormalParam name id]]
set int [::pg::add $p type [::c::DBInteger_new]]
set q [::pg::add $page formalParameter [::c::WebNodeFormalParam_new]]
set fp [::pg::attr $page formalParameter]
set calls [::pg::run webPageView $page]
set s0 {0 0 0 0 1 0}
set mine [lmap c $calls {
    if {[lindex $c 1] ni [list $p $int $q $fp [::pg::attr $q type]] && [lindex $c 0] ne "::vlDraw::getTextRegion"} {
        continue
    }
    set c
}]
::t::check "two formal parameters, with a type and without, call by call" {set mine} [list \
    [list ::vlDraw::createText $p $s0 id {}] \
    [list ::vlDraw::createKeyword $p $s0 :] \
    [list ::vlDraw::createKeyword $int $s0 Integer] \
    [list ::vlDraw::createKeyword $p $s0 !EOF] \
    [list ::vlDraw::createText $q $s0 {} {}] \
    [list ::vlDraw::createKeyword $q $s0 :] \
    [list ::vlDraw::createText $q $s0 ... {}] \
    [list ::vlDraw::createKeyword $q $s0 !EOF] \
    [list ::vlDraw::createText $p {185 40 185 0 0 0} id {}] \
    [list ::vlDraw::createKeyword $p {185 40 185 0 0 0} :] \
    [list ::vlDraw::createKeyword $int {185 40 185 0 0 0} Integer] \
    [iline $p {180 35 280 35}] \
    [list ::vlDraw::createText $q {185 66 185 0 0 0} {} {}] \
    [list ::vlDraw::createKeyword $q {185 66 185 0 0 0} :] \
    [list ::vlDraw::createText $q {185 66 185 0 0 0} ... {}] \
    [list ::vlDraw::getTextRegion {185 66 185 0 0 0} {185 66 185 0 0 0}] \
    [list ::vlDraw::createInsertionPoint [::pg::attr $q type] {185 66 185 80}] \
    [iline $q {180 61 280 61}] \
    [iline $fp {180 87 280 87}]]

# Every database type shows its keyword, naming the type element.
set page [::pg::page]
set types {}
foreach type {DBString DBInteger DBFloat DBDouble DBBigInt DBDate DBTimeStamp DBBoolean DBBlob} {
    set fpar [::pg::add $page formalParameter [::pg::new WebNodeFormalParam name $type]]
    lappend types [::pg::add $fpar type [::c::${type}_new]]
}
::pg::run webPageView $page
::t::check "the nine types' keywords, measured and drawn" {
    lmap c [::rec::calls ::vlDraw::createKeyword] {
        if {[lindex $c 1] ni $types} continue
        list [lsearch $types [lindex $c 1]] [lindex $c 3]
    }
} [lrepeat 1 {*}[lmap i {0 1 2 3 4 5 6 7 8} k {String Integer Float Double BigInt Date TimeStamp Boolean Blob} {
    list $i $k }] {*}[lmap i {0 1 2 3 4 5 6 7 8} k {String Integer Float Double BigInt Date TimeStamp Boolean Blob} {
    list $i $k }]]
unflow

# --- A script failing inside a nested table ----------------------------------
# The run ends with the script's error while the inner cell is drawn; the
# next run of the same frame draws what an undisturbed run draws (after
# the first, which made the columns' keys).
set gf [::pg::globalFrame]
set m [table $gf 1 {0 0}]
set n [table [lindex [dict get $m frames] 0] 1 {0}]
set inner [lindex [dict get $n cells] 0]
::pg::run globalFrameView $gf
set whole [::pg::run globalFrameView $gf]
set ::failOn $inner
::rec::answer ::vlDraw::createObject {
    if {[lindex $args 0] eq $::failOn && [lindex $args 1] eq "rect"} { error boom }
    incr ::rec::objectCount
}
::t::error "a failing createObject in a nested cell ends the run" {::pg::run globalFrameView $gf} \
    {Error during function execution: Error while executing command: boom}
::t::check "... the calls up to it those of the whole run, the inner cell's rect last" {
    list [expr {$::rec::log eq [lrange $whole 0 [llength $::rec::log]-1]}] [lrange [lindex $::rec::log end] 0 2]
} [list 1 [list ::vlDraw::createObject $inner rect]]
::rec::answer ::vlDraw::createObject { incr ::rec::objectCount }
::t::check "the next run draws the whole frame again" {::pg::run globalFrameView $gf} $whole

# --- Cells near the int limits ------------------------------------------------
# Headings the scripts measure 2147483000 square in three cells of one row:
# the sums of the columns' widths stay in the coordinate range; the run
# ends normally.
set gf [::pg::globalFrame]
set m [table $gf 3 {{0 1 2}}]
foreach f [dict get $m frames] { ::pg::heading $f 1 huge }
::pg::size huge 2147483000 2147483000
::t::check "huge cells: the run ends normally" {catch {::pg::run globalFrameView $gf}} 0
::t::check "... the table's frame huge, within the int range" {
    lassign [lindex [rects [dict get $m table]] 0] x0 y0 x1 y1
    list $x0 $y0 [expr {$x1 > 2000000000 && $x1 <= 2147483647 && $y1 > 2000000000 && $y1 <= 2147483647}]
} {15 140 1}
unset ::pg::sizes(huge)

# --- Trees that cannot be built ---------------------------------------------------
set page [::pg::page]
set t [::pg::add [::pg::frameOf $page] components [::c::Table_new]]
::pg::add [::pg::add $t rows [::c::TableRow_new]] cells [::c::TableCell_new]
::rec::reset
::t::error "the page view: a cell without its frame" {::c::startProcessor_webPageView $page} \
    {Error during function execution: Required subelement is missing}
::t::check "... makes no call" {set ::rec::log} {}
set gf [::pg::globalFrame]
set t [::pg::add $gf components [::c::Table_new]]
::pg::add [::pg::add $t rows [::c::TableRow_new]] cells [::c::TableCell_new]
::rec::reset
::t::error "the frame view: a cell without its frame" {::c::startProcessor_globalFrameView $gf} \
    {Error during function execution: Required subelement is missing}
::t::check "... makes no call" {set ::rec::log} {}
