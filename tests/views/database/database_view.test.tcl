# The database view through the recording stand-in: the database box with
# its title and its two free-placement areas, tables, filters, limits, joins
# and the three modification boxes with their rows, expressions, insertion
# marks and connection lines.
source [file join [file dirname [info script]] dblib.tcl]

# The figures of the database drawing at its design size, placed at (10, 10).
proc dbFigures {db {dx 0}} {
    set bar {-outline {} -width 1 -fill #194299 -stipple {} -dash {} -cornerradius 0}
    set r [expr {420 + $dx}]
    list \
        [list ::vlDraw::createObject $db roundedRectangle [list 10 10 $r 535] \
            {-outline {} -width 1 -fill #ffffff -stipple {} -dash {} -cornerradius 0} {}] \
        [list ::vlDraw::createObject $db line [list 10 265 [expr {415 + $dx}] 265] \
            {-fill #cdd0d0 -width 4 -dash {6 6} -smooth 0 -arrow none} {}] \
        [list ::vlDraw::createObject $db roundedRectangle [list 10 10 $r 50] $bar {}] \
        [list ::vlDraw::createObject $db image {10 18} {-anchor nw -image img::database1} {}] \
        [list ::vlDraw::createObject $db roundedRectangle {10 50 15 530} $bar {}] \
        [list ::vlDraw::createObject $db roundedRectangle [list [expr {415 + $dx}] 50 $r 530] $bar {}] \
        [list ::vlDraw::createObject $db roundedRectangle [list 10 530 $r 535] $bar {}]
}
# The two areas' insertion regions and resizers at the design size.
proc areaAids {db area {x2 410}} {
    set sizeAttr [::db::attr $db [expr {$area eq "dataSources" ? "setSize" : "modifySetSize"}]]
    set list [::db::attr $db [expr {$area eq "dataSources" ? "dataSources" : "dataSourceModifications"}]]
    set r [expr {$area eq "dataSources" ? [list 20 275 $x2 520] : [list 20 55 $x2 260]}]
    set corner [lrange $r 0 1]
    list [list ::vlDraw::createInsertionRegion $list $r [list vlDraw::setPositionFkt_std $corner position] {30 30}] \
        [list ::vlDraw::createResizer $sizeAttr $r [list vlDraw::setSizeFkt_std $corner $sizeAttr]]
}
set box {-outline #000000 -width 1 -fill #b4c1de -stipple {} -dash {} -cornerradius 0}
set modBox {-outline #000000 -width 1 -fill #fffbc2 -stipple {} -dash {} -cornerradius 0}
set line {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none}
set font {Helvetica 10}
proc textOpts {text {color black}} { list -text $text -anchor c -font {Helvetica 10} -fill $color }
proc lineOpts {arrow} { list -smooth 0 -arrow $arrow -fill black -width 1 -arrowshape {7 15 5} -dash {} }
# The calls of one connection line from a box: the target's attribute, the
# region looked up with its default, the line and its two handles.
proc connection {owner refAttr target default points arrow} {
    list [list c::getValue $refAttr] [list ::vlProperty::get $target position $default] \
        {::vlDraw::disableSelectionBorder 0x0} {::vlDraw::getCfg selectionColor} \
        [list ::vlDraw::createObject 0x0 line $points [lineOpts $arrow] {-width 2 -fill #0000ff}] \
        [list ::vlDraw::createDragHandle $owner [square [lrange $points 0 1]]] \
        [list ::vlDraw::createDragHandle $refAttr [square [lrange $points end-1 end]]]
}
proc square {p} {
    lassign $p x y
    list [expr {$x - 2}] [expr {$y - 2}] [expr {$x + 2}] [expr {$y + 2}]
}

# --- The database box ------------------------------------------------------
# An empty database: the title measured, both areas asking for their size
# attributes and keeping their design sizes (390 x 245 below, 390 x 205
# above), the drawing at (10, 10), the title at the left of its band in
# light blue, then each area's insertion region and resizer.
set db [::db::database]
set S [::db::attr $db setSize]
set M [::db::attr $db modifySetSize]
::t::check "empty database: every call in order" {::db::run $db} [list \
    {::font::get _standard} [list ::vlDraw::measure {DB @:} $font] \
    [list c::getSubElement $db setSize] [list c::getValue $S] \
    [list c::getSubElement $db modifySetSize] [list c::getValue $M] \
    {*}[dbFigures $db] \
    [list ::vlDraw::createObject $db text {62 30} [textOpts {DB @:} #b4c1de] {}] \
    {*}[areaAids $db dataSources] {*}[areaAids $db modifications]]

# The title joins the connection settings; the port is shown as stored.
set db2 [::db::database userName u hostName h port 3306]
::db::run $db2
::t::check "title of user, host and port, centred in its band, at the left end" {
    lrange [lindex [::rec::calls ::vlDraw::createObject] 7] 3 4
} [list {83 30} [textOpts {DB u@h:3306} #b4c1de]]
::t::check "... measured in the standard font" {lrange [::rec::calls ::vlDraw::measure] 0 0} \
    [list [list ::vlDraw::measure {DB u@h:3306} $font]]

# A size attribute larger than the design keeps the area at that size.
::c::setValue_internal $M {500 300}
::db::run $db
::t::check "modification area grown to its size attribute" {lindex [::rec::calls ::vlDraw::createResizer] 1} \
    [list ::vlDraw::createResizer $M {20 55 520 355} [list vlDraw::setSizeFkt_std {20 55} $M]]
::t::check "... the whole box widens and grows with it" {lindex [::rec::calls ::vlDraw::createObject] 0 3} {10 10 530 630}
::c::setValue_internal $M {0 0}

# --- Tables and free placement ---------------------------------------------
# Two tables stored at one position: 90 x 50 boxes; the later one moves down
# by 60 (its height plus 10 is less than its width plus 10); both positions
# are written back, the moved one first.
set db [::db::database]
set t1 [::db::add $db dataSources [::db::new DataSourceDB name t1]]
set t2 [::db::add $db dataSources [::db::new DataSourceDB name t2]]
set calls [::db::run $db]
::t::check "two tables at one position: every call of the data-source area's first visit" {lrange $calls 2 12} [list \
    [list c::getSubElement $db setSize] \
    [list ::vlDraw::getSimpleName $t1] {::font::get _standard} [list ::vlDraw::measure t1 $font] \
    [list ::vlDraw::getSimpleName $t2] {::font::get _standard} [list ::vlDraw::measure t2 $font] \
    [list edit::setValue [::db::attr $t2 position] {0 60}] [list edit::setValue [::db::attr $t1 position] {0 0}] \
    [list c::getValue [::db::attr $db setSize]] [list c::getSubElement $db modifySetSize]]
# A table box: its figures, its name centred right of the icon, the
# insertion line across the middle of its empty column list, its region
# published; the second box 60 further down.
proc tableCalls {t y} {
    set y2 [expr {$y + 50}]
    set mid [expr {$y + 37}]
    list [list ::vlDraw::createObject $t roundedRectangle [list 20 $y 110 $y2] $::box {}] \
        [list ::vlDraw::createObject $t image [list 20 $y] {-anchor nw -image img::Table} {}] \
        [list ::vlDraw::createObject $t line [list 20 [expr {$y + 25}] 110 [expr {$y + 25}]] $::line {}] \
        [list ::vlDraw::createObject $t text [list 77 [expr {$y + 12}]] [textOpts [::db::nameOf $t]] {}] \
        [list ::vlDraw::createInsertionLine [::db::attr $t columns] [list 20 $mid 110 $mid]] \
        [list ::vlProperty::set $t position [list 20 $y 110 $y2]]
}
::t::check "... then the drawing: both tables after the area's aids, then the modification area" {lrange $calls 13 end} [list \
    [list c::getValue [::db::attr $db modifySetSize]] {*}[dbFigures $db] \
    [list ::vlDraw::createObject $db text {62 30} [textOpts {DB @:} #b4c1de] {}] \
    {*}[areaAids $db dataSources] {*}[tableCalls $t1 275] {*}[tableCalls $t2 335] \
    {*}[areaAids $db modifications]]
::t::check "the next run reads the written positions: nothing moves, written in list order" {
    ::db::rerun $db
    lmap c [::rec::calls edit::setValue] { lindex $c 2 }
} {{0 0} {0 60}}
set again [::db::rerun $db]
::t::check "two runs of an unchanged model make the same calls" {::db::rerun $db} $again

# A box at (500, 40) in an area of stored size (100, 100): the area becomes
# 590 wide (500 + 90) and keeps its design height (40 + 50 and 100 are less
# than 245); the whole drawing widens by 200, both areas with it.
set db [::db::database]
::c::setValue_internal [::db::attr $db setSize] {100 100}
set t [::db::add $db dataSources [::db::new DataSourceDB name t position {500 40}]]
::db::run $db
::t::check "an area grown by a box at (500, 40): the database figures" {
    lrange [::rec::calls ::vlDraw::createObject] 0 6
} [dbFigures $db 200]
::t::check "... both areas' aids 590 wide" {list {*}[::rec::calls ::vlDraw::createInsertionRegion] {*}[::rec::calls ::vlDraw::createResizer]} \
    [list [lindex [areaAids $db dataSources 610] 0] [lindex [areaAids $db modifications 610] 0] \
        [lindex [areaAids $db dataSources 610] 1] [lindex [areaAids $db modifications 610] 1]]
::t::check "... the box at the area's corner plus its position" {lindex [::rec::calls ::vlDraw::createObject] 8 3} {520 315 610 365}
::t::check "... its position written back unchanged" {::rec::calls edit::setValue} \
    [list [list edit::setValue [::db::attr $t position] {500 40}]]

# A table without a name and without a position: "(no text)" measured 63
# wide needs 73 of the name container's 65, so the box widens by 8; it stands
# at the area's corner and publishes that region.
set db [::db::database]
set t [::db::add $db dataSources [::c::DataSourceDB_new]]
::db::run $db
::t::check "(no text), widened box and the stored position" {lrange $::rec::log 2 7} [list \
    [list c::getSubElement $db setSize] [list ::vlDraw::getSimpleName $t] {::font::get _standard} \
    [list ::vlDraw::measure {(no text)} $font] [list edit::setValue [::db::attr $t position] {0 0}] \
    [list c::getValue [::db::attr $db setSize]]]
::t::check "... drawn 98 wide, the single mark across the empty column list 12 below its top" \
    {lrange [::db::from ::vlDraw::createObject $t] 0 5} [list \
    [list ::vlDraw::createObject $t roundedRectangle {20 275 118 325} $box {}] \
    [list ::vlDraw::createObject $t image {20 275} {-anchor nw -image img::Table} {}] \
    [list ::vlDraw::createObject $t line {20 300 118 300} $line {}] \
    [list ::vlDraw::createObject $t text {81 287} [textOpts {(no text)}] {}] \
    [list ::vlDraw::createInsertionLine [::db::attr $t columns] {20 312 118 312}] \
    [list ::vlProperty::set $t position {20 275 118 325}]]

# --- Rows ------------------------------------------------------------------
# A column "id" of type Integer: "id", ":" and the type's keyword (named by
# the type element) flow in the measuring pass from 0 0 0 0 1 0, closed by
# "!EOF", then again from 5 in from the row's corner; the row's insertion
# line on its top edge, the list's at its bottom (the row takes the whole
# spare length of 1).
set db [::db::database]
set t [::db::add $db dataSources [::db::new DataSourceDB name t]]
set col [::db::add $t columns [::db::new DBColumn name id]]
set int [::db::add $col type [::c::DBInteger_new]]
::db::run $db
::t::check "a column id of type Integer in both passes" {lrange [::db::from ::vlDraw::createText $col] 0 4} [list \
    [list ::vlDraw::createText $col {0 0 0 0 1 0} id {}] \
    [list ::vlDraw::createKeyword $col {14 0 0 0 1 14} :] \
    [list ::vlDraw::createKeyword $int {21 0 0 0 1 21} Integer] \
    [list ::vlDraw::createKeyword $col {70 0 0 0 1 70} !EOF] \
    [list edit::setValue [::db::attr $t position] {0 0}]]
::t::check "... drawn at 5 in from its row, with the lines of the row and of the list" \
    {lrange [::db::from ::vlDraw::createText $col [::db::from ::vlDraw::createInsertionRegion [::db::attr $db dataSources]]] 0 4} [list \
    [list ::vlDraw::createText $col {25 305 25 0 0 0} id {}] \
    [list ::vlDraw::createKeyword $col {39 305 25 0 0 14} :] \
    [list ::vlDraw::createKeyword $int {46 305 25 0 0 21} Integer] \
    [list ::vlDraw::createInsertionLine $col {20 300 110 300}] \
    [list ::vlDraw::createInsertionLine [::db::attr $t columns] {20 325 110 325}]]

# A column with an empty type list shows "..." after ":", with an insertion
# point for the column's type list over it.
set db [::db::database]
set t [::db::add $db dataSources [::db::new DataSourceDB name t]]
set col [::db::add $t columns [::db::new DBColumn name n]]
::db::run $db
::t::check "a column without type: measured with the placeholder" {lrange [::db::pieces] 0 3} [list \
    [list ::vlDraw::createText $col n {}] [list ::vlDraw::createKeyword $col :] \
    [list ::vlDraw::createText $col ... {}] [list ::vlDraw::createKeyword $col !EOF]]
::t::check "... drawn with its insertion point" {::db::from ::vlDraw::createText $col [lrange $::rec::log 20 end]} [list \
    [list ::vlDraw::createText $col {25 305 25 0 0 0} n {}] [list ::vlDraw::createKeyword $col {32 305 25 0 0 7} :] \
    [list ::vlDraw::createText $col {39 305 25 0 0 14} ... {}] \
    [list ::vlDraw::getTextRegion {39 305 25 0 0 14} {60 305 25 0 0 35}] \
    [list ::vlDraw::createInsertionPoint [::db::attr $col type] {39 305 60 319}] \
    [list ::vlDraw::createInsertionLine $col {20 300 110 300}] \
    [list ::vlDraw::createInsertionLine [::db::attr $t columns] {20 325 110 325}] \
    [list ::vlProperty::set $t position {20 275 110 325}] {*}[areaAids $db modifications]]

# Rows 66, 94 and 59 wide: the list takes the widest, 94, which widens the
# box by 4; every row is drawn as wide as the list, 24 high one below the
# other, and the box grows by 47 for the 72 the rows need.
set db [::db::database]
set t [::db::add $db dataSources [::db::new DataSourceDB name t]]
set rows {}
foreach {name type} {a DBString bbbb DBInteger cc DBDate} {
    set c [::db::add $t columns [::db::new DBColumn name $name]]
    ::db::add $c type [::c::${type}_new]
    lappend rows $c
}
::db::run $db
::t::check "row widths fold to the largest" {
    lmap c [::rec::calls ::vlDraw::createInsertionLine] {
        if {[lindex $c 1] ni [concat $rows [list [::db::attr $t columns]]]} continue
        lindex $c 2
    }
} {{20 300 114 300} {20 324 114 324} {20 348 114 348} {20 372 114 372}}
::t::check "... the box around them" {lindex [::db::from ::vlDraw::createObject $t] 0 3} {20 275 114 372}

# Three rows 5 high in the 25 of the column container: the spare 10 goes
# 3, 3 and 4 in list order (rows 8, 8 and 9 high).
set ::db::lineHeight -5
::db::run $db
::t::check "spare length shared 3, 3, 4" {
    lmap c [::rec::calls ::vlDraw::createInsertionLine] {
        if {[lindex $c 1] ni [concat $rows [list [::db::attr $t columns]]]} continue
        lindex $c 2 1
    }
} {300 308 316 325}
::t::check "... each row's flow 5 below its top" {
    lmap c [::rec::calls ::vlDraw::createText] { if {[lindex $c 2 4] != 0} continue; lindex $c 2 1 }
} {305 313 321}
set ::db::lineHeight 14

# --- Modification boxes ----------------------------------------------------
# An update without parameters, values or condition: its name measured, its
# empty condition measured as "..."; drawn 160 x 105 at the modification
# area's corner; each empty list's line through its middle (12 below the
# top of the 25-high parameter row, 15 below the top of the 30-high value
# row); "..." with an insertion point for the condition; the line to the
# unset target ends 10 right of the box's top middle and 20 above it.
set db [::db::database]
set u [::db::add $db dataSourceModifications [::db::new DataSourceUpdate name u]]
set target [::db::attr $u targetDataSource]
::t::check "an update without parameters, values or condition: every call" {::db::run $db} [list \
    {::font::get _standard} [list ::vlDraw::measure {DB @:} $font] \
    [list c::getSubElement $db setSize] [list c::getValue [::db::attr $db setSize]] \
    [list c::getSubElement $db modifySetSize] \
    {::font::get _standard} [list ::vlDraw::measure u $font] \
    [list ::vlDraw::createText $u {0 0 0 0 1 0} ... {}] [list ::vlDraw::createKeyword $u {21 0 0 0 1 21} !EOF] \
    [list edit::setValue [::db::attr $u position] {0 0}] [list c::getValue [::db::attr $db modifySetSize]] \
    {*}[dbFigures $db] \
    [list ::vlDraw::createObject $db text {62 30} [textOpts {DB @:} #b4c1de] {}] \
    {*}[areaAids $db dataSources] {*}[areaAids $db modifications] \
    [list ::vlDraw::createObject $u roundedRectangle {20 55 180 160} $modBox {}] \
    [list ::vlDraw::createObject $u line {20 80 180 80} $line {}] \
    [list ::vlDraw::createObject $u line {20 105 180 105} $line {}] \
    [list ::vlDraw::createObject $u line {25 60 40 75} {-fill #000000 -width 2 -dash {} -smooth 0 -arrow both} {}] \
    [list ::vlDraw::createObject $u line {20 130 180 130} $line {}] \
    [list ::vlDraw::createObject $u text {112 67} [textOpts u] {}] \
    [list ::vlDraw::createInsertionLine [::db::attr $u formalParams] {20 92 180 92}] \
    [list ::vlDraw::createInsertionLine [::db::attr $u values] {20 145 180 145}] \
    [list ::vlDraw::createText $u {25 110 25 0 0 0} ... {}] \
    [list ::vlDraw::getTextRegion {25 110 25 0 0 0} {46 110 25 0 0 21}] \
    [list ::vlDraw::createInsertionPoint [::db::attr $u conditions] {25 110 46 124}] \
    {*}[connection $u $target 0x0 {110 35 111 36} {107 55 110 35} last]]

# A target that is another modification has no region: the same default line.
set u2 [::db::add $db dataSourceModifications [::db::new DataSourceUpdate name v position {300 0}]]
::c::setValue_internal $target $u2
::db::run $db
::t::check "target set to another modification: the default line" {
    lrange [::db::from c::getValue $target] 0 6
} [connection $u $target $u2 {110 35 111 36} {107 55 110 35} last]

# A delete is the update without its value row: 80 high, a cross for icon.
set db [::db::database]
set u [::db::add $db dataSourceModifications [::db::new DataSourceUpdate name u]]
set d [::db::add $db dataSourceModifications [::db::new DataSourceDelete name d position {200 0}]]
::db::run $db
set bold {-fill #000000 -width 2 -dash {} -smooth 0 -arrow none}
::t::check "delete 80 high, update 105" {
    lmap c [::rec::calls ::vlDraw::createObject] {
        if {[lindex $c 1] ni [list $u $d] || [lindex $c 2] ne "roundedRectangle"} continue
        lindex $c 3
    }
} {{20 55 180 160} {220 55 380 135}}
::t::check "... the delete's figures, name and rows" {lrange [::db::from ::vlDraw::createObject $d] 0 11} [list \
    [list ::vlDraw::createObject $d roundedRectangle {220 55 380 135} $modBox {}] \
    [list ::vlDraw::createObject $d line {220 80 380 80} $line {}] \
    [list ::vlDraw::createObject $d line {220 105 380 105} $line {}] \
    [list ::vlDraw::createObject $d line {225 60 240 75} $bold {}] \
    [list ::vlDraw::createObject $d line {225 75 240 60} $bold {}] \
    [list ::vlDraw::createObject $d text {312 67} [textOpts d] {}] \
    [list ::vlDraw::createInsertionLine [::db::attr $d formalParams] {220 92 380 92}] \
    [list ::vlDraw::createText $d {225 110 225 0 0 0} ... {}] \
    [list ::vlDraw::getTextRegion {225 110 225 0 0 0} {246 110 225 0 0 21}] \
    [list ::vlDraw::createInsertionPoint [::db::attr $d conditions] {225 110 246 124}] \
    [list c::getValue [::db::attr $d targetDataSource]] \
    [list ::vlProperty::get 0x0 position {310 35 311 36}]]

# An update's rows: a parameter "p : String" and an assignment of an unset
# column with no expression ("?" is the scripts' name for the null handle;
# "..." with an insertion point for the expression list).
set db [::db::database]
set u [::db::add $db dataSourceModifications [::db::new DataSourceUpdate name u]]
set p [::db::add $u formalParams [::db::new DataSourceFormalParam name p]]
set str [::db::add $p type [::c::DBString_new]]
set v [::db::add $u values [::c::DataSourceValue_new]]
::db::run $db
::t::check "an update's parameter and value rows, measured then drawn" {::db::pieces} [list \
    [list ::vlDraw::createText $p p {}] [list ::vlDraw::createKeyword $p :] [list ::vlDraw::createKeyword $str String] \
    [list ::vlDraw::createKeyword $p !EOF] \
    [list ::vlDraw::getRelativeName 0x0 $v] [list ::vlDraw::createRefText $v ? {}] [list ::vlDraw::createKeyword $v <-] \
    [list ::vlDraw::createText $v ... {}] [list ::vlDraw::createKeyword $v !EOF] \
    [list ::vlDraw::createText $u ... {}] [list ::vlDraw::createKeyword $u !EOF] \
    [list ::vlDraw::createText $p p {}] [list ::vlDraw::createKeyword $p :] [list ::vlDraw::createKeyword $str String] \
    [list ::vlDraw::getRelativeName 0x0 $v] [list ::vlDraw::createRefText $v ? {}] [list ::vlDraw::createKeyword $v <-] \
    [list ::vlDraw::createText $v ... {}] [list ::vlDraw::createInsertionPoint [::db::attr $v expression] {46 135 67 149}] \
    [list ::vlDraw::createText $u ... {}] [list ::vlDraw::createInsertionPoint [::db::attr $u conditions] {25 110 46 124}]]

# --- Projection filter -----------------------------------------------------
# A filter without condition and source: its four slots in the drawing's
# order; "..." measured and drawn in the condition row with an insertion
# point for the condition; its region published in the third visit, before
# any box draws; the line with the arrow at the filter's own border.
set db [::db::database]
set f [::db::add $db dataSources [::db::new DataSourceProjectionFilter name f]]
set src [::db::attr $f sourceDataSource]
::db::run $db
::t::check "a filter: first visit" {lrange $::rec::log 3 9} [list \
    [list ::vlDraw::getSimpleName $f] {::font::get _standard} [list ::vlDraw::measure f $font] \
    [list ::vlDraw::createText $f {0 0 0 0 1 0} ... {}] [list ::vlDraw::createKeyword $f {21 0 0 0 1 21} !EOF] \
    [list edit::setValue [::db::attr $f position] {0 0}] [list c::getValue [::db::attr $db setSize]]]
::t::check "... region published right after the area's aids, then drawn" \
    {lrange [::db::from ::vlProperty::set $f] 0 end-2} [list \
    [list ::vlProperty::set $f position {20 275 110 370}] \
    [list ::vlDraw::createObject $f roundedRectangle {20 275 110 370} $box {}] \
    [list ::vlDraw::createObject $f image {22 277} {-anchor nw -image img::select3} {}] \
    [list ::vlDraw::createObject $f line {20 300 110 300} $line {}] \
    [list ::vlDraw::createObject $f line {20 325 110 325} $line {}] \
    [list ::vlDraw::createObject $f line {20 350 110 350} $line {}] \
    [list ::vlDraw::createObject $f text {77 287} [textOpts f] {}] \
    [list ::vlDraw::createInsertionLine [::db::attr $f formalParameters] {20 312 110 312}] \
    [list ::vlDraw::createInsertionLine [::db::attr $f projectionColumns] {20 335 110 335}] \
    [list ::vlDraw::createText $f {25 350 25 0 0 0} ... {}] \
    [list ::vlDraw::getTextRegion {25 350 25 0 0 0} {46 350 25 0 0 21}] \
    [list ::vlDraw::createInsertionPoint [::db::attr $f condition] {25 350 46 364}] \
    {*}[connection $f $src 0x0 {75 255 76 256} {72 275 75 255} first]]
::t::check "... published after the data-source area's aids, before the boxes draw" {
    expr {[lsearch -exact $::rec::log [list ::vlProperty::set $f position {20 275 110 370}]]
          > [lsearch -exact $::rec::log [lindex [areaAids $db dataSources] 1]]}
} 1

# A filter that names itself loops below its box; both handles on its
# bottom edge.
::c::setValue_internal $src $f
::db::run $db
::t::check "a filter reading itself: the loop below its box" {lrange [::db::from c::getValue $src] 0 6} \
    [connection $f $src $f {75 255 76 256} {55 370 45 390 85 390 75 370} first]

# Expressions in the condition: a constant, a binary expression without
# operands (an insertion point over each "...", for its own operand list,
# in the drawing pass only), and a computation on an unset column.
proc filterWith {expr} {
    set db [::db::database]
    set f [::db::add $db dataSources [::db::new DataSourceProjectionFilter name f]]
    ::db::add $f condition $expr
    ::db::run $db
    return $f
}
set e [::db::new ConstantExpression value abc]
set f [filterWith $e]
::t::check "constant expression: quote, value, quote in both passes" {::db::pieces} [list \
    [list ::vlDraw::createKeyword $e '] [list ::vlDraw::createText $e abc {}] [list ::vlDraw::createKeyword $e '] \
    [list ::vlDraw::createKeyword $f !EOF] \
    [list ::vlDraw::createKeyword $e '] [list ::vlDraw::createText $e abc {}] [list ::vlDraw::createKeyword $e ']]
set e [::db::new BinaryExpression operator =]
set f [filterWith $e]
::t::check "binary expression without operands" {::db::pieces} [list \
    [list ::vlDraw::createKeyword $e (] [list ::vlDraw::createText $e ... {}] [list ::vlDraw::createText $e = {}] \
    [list ::vlDraw::createText $e ... {}] [list ::vlDraw::createKeyword $e )] [list ::vlDraw::createKeyword $f !EOF] \
    [list ::vlDraw::createKeyword $e (] [list ::vlDraw::createText $e ... {}] \
    [list ::vlDraw::createInsertionPoint [::db::attr $e leftOperand] {32 350 53 364}] \
    [list ::vlDraw::createText $e = {}] [list ::vlDraw::createText $e ... {}] \
    [list ::vlDraw::createInsertionPoint [::db::attr $e rightOperand] {60 350 81 364}] \
    [list ::vlDraw::createKeyword $e )]]
set e [::db::new ComputationExpression computation sum]
set f [filterWith $e]
::t::check "computation expression on an unset column" {lrange [::db::pieces] 0 5} [list \
    [list ::vlDraw::createText $e sum {}] [list ::vlDraw::createKeyword $e (] [list ::vlDraw::getRelativeName 0x0 $e] \
    [list ::vlDraw::createRefText $e ? {}] [list ::vlDraw::createKeyword $e )] [list ::vlDraw::createKeyword $f !EOF]]
# A binary expression whose left operand is another binary expression: the
# inner pieces between the outer "(" and the outer operator.
set inner [::db::new BinaryExpression operator <]
set e [::db::new BinaryExpression operator and]
::db::add $e leftOperand $inner
::db::add $inner rightOperand [set k [::db::new ConstantExpression value 1]]
set f [filterWith $e]
::t::check "nested binary expressions" {lmap c [lrange [::db::pieces] 0 10] { lrange $c 1 2 }} [list \
    [list $e (] [list $inner (] [list $inner ...] [list $inner <] [list $k '] [list $k 1] [list $k '] \
    [list $inner )] [list $e and] [list $e ...] [list $e )]]

# Projection rows in one numbering and a parameter row.
set db [::db::database]
set t [::db::add $db dataSources [::db::new DataSourceDB name t position {300 0}]]
set col [::db::add $t columns [::db::new DBColumn name id]]
set f [::db::add $db dataSources [::db::new DataSourceProjectionFilter name f]]
set p [::db::add $f formalParameters [::db::new DataSourceFormalParam name p]]
set p1 [::db::add $f projectionColumns [::db::new ColumnProjection column $col]]
set p2 [::db::add $f projectionColumns [::db::new ComputationProjection computation max]]
::db::run $db
::t::check "projection rows: COLUMN and a reference; a computation around one" {
    lmap c [::db::pieces [::db::from ::vlDraw::createText $p]] {
        if {[lindex $c [expr {[lindex $c 0] eq "::vlDraw::getRelativeName" ? 2 : 1}]] ni [list $p1 $p2]} continue
        set c
    }
} [list \
    [list ::vlDraw::createKeyword $p1 COLUMN] [list ::vlDraw::getRelativeName $col $p1] [list ::vlDraw::createRefText $p1 id {}] \
    [list ::vlDraw::createKeyword $p1 !EOF] \
    [list ::vlDraw::createText $p2 max {}] [list ::vlDraw::createKeyword $p2 (] [list ::vlDraw::getRelativeName 0x0 $p2] \
    [list ::vlDraw::createRefText $p2 ? {}] [list ::vlDraw::createKeyword $p2 )] [list ::vlDraw::createKeyword $p2 !EOF] \
    [list ::vlDraw::createKeyword $p1 COLUMN] [list ::vlDraw::getRelativeName $col $p1] [list ::vlDraw::createRefText $p1 id {}] \
    [list ::vlDraw::createText $p2 max {}] [list ::vlDraw::createKeyword $p2 (] [list ::vlDraw::getRelativeName 0x0 $p2] \
    [list ::vlDraw::createRefText $p2 ? {}] [list ::vlDraw::createKeyword $p2 )]]
::t::check "... the rows' insertion lines, one below the other, and the list's" {
    lmap c [::rec::calls ::vlDraw::createInsertionLine] {
        if {[lindex $c 1] ni [list $p $p1 $p2 [::db::attr $f projectionColumns] [::db::attr $f formalParameters]]} continue
        list [expr {[lindex $c 1] in [list $p $p1 $p2]}] [lindex $c 2 1]
    }
} {{1 300} {0 325} {1 325} {1 349} {0 373}}

# --- Limit, join and insert ------------------------------------------------
# A limit without bounds reading a table 200 to its right: "..", between two
# placeholders, each with the insertion point of its bound; the line from
# the limit's border (arrow there) to the table's.
set db [::db::database]
set t [::db::add $db dataSources [::db::new DataSourceDB name t position {200 0}]]
set l [::db::add $db dataSources [::db::new LimitDataSource name l sourceDataSouce $t]]
::db::run $db
::t::check "a limit without bounds: measured" {lrange [::db::from ::vlDraw::createText $l] 0 3} [list \
    [list ::vlDraw::createText $l {0 0 0 0 1 0} ... {}] [list ::vlDraw::createKeyword $l {21 0 0 0 1 21} ..] \
    [list ::vlDraw::createText $l {35 0 0 0 1 35} ... {}] [list ::vlDraw::createKeyword $l {56 0 0 0 1 56} !EOF]]
::t::check "... drawn, then its line to the table" {
    lrange [::db::from ::vlDraw::createObject $l [::db::from ::vlProperty::set $t]] 0 end-2
} [list \
    [list ::vlDraw::createObject $l roundedRectangle {20 275 110 350} $box {}] \
    [list ::vlDraw::createObject $l image {25 280} {-anchor nw -image img::limit2} {}] \
    [list ::vlDraw::createObject $l line {20 300 110 300} $line {}] \
    [list ::vlDraw::createObject $l line {20 325 110 325} $line {}] \
    [list ::vlDraw::createObject $l text {77 287} [textOpts l] {}] \
    [list ::vlDraw::createInsertionLine [::db::attr $l formalParameters] {20 312 110 312}] \
    [list ::vlDraw::createText $l {25 330 25 0 0 0} ... {}] \
    [list ::vlDraw::getTextRegion {25 330 25 0 0 0} {46 330 25 0 0 21}] \
    [list ::vlDraw::createInsertionPoint [::db::attr $l minRow] {25 330 46 344}] \
    [list ::vlDraw::createKeyword $l {46 330 25 0 0 21} ..] \
    [list ::vlDraw::createText $l {60 330 25 0 0 35} ... {}] \
    [list ::vlDraw::getTextRegion {60 330 25 0 0 35} {81 330 25 0 0 56}] \
    [list ::vlDraw::createInsertionPoint [::db::attr $l maxRow] {60 330 81 344}] \
    {*}[connection $l [::db::attr $l sourceDataSouce] $t {75 255 76 256} {110 310 220 302} first]]

# A join of a table 200 to its right and nothing: its condition names both
# columns relative to the join around " = "; two lines, arrows at the far
# ends, the second to the default point.
set db [::db::database]
set t [::db::add $db dataSources [::db::new DataSourceDB name t position {200 0}]]
set col [::db::add $t columns [::db::new DBColumn name id]]
set j [::db::add $db dataSources [::db::new DataSourceJoin name j dataSource1 $t columnRef1 $col joinOperator =]]
::db::run $db
::t::check "a join: first visit" {lrange [::db::from ::vlDraw::getSimpleName $j] 0 6} [list \
    [list ::vlDraw::getSimpleName $j] {::font::get _standard} [list ::vlDraw::measure j $font] \
    [list ::vlDraw::getRelativeName $col $j] [list ::vlDraw::getRelativeName 0x0 $j] {::font::get _standard} \
    [list ::vlDraw::measure {id = ?} $font]]
::t::check "... drawn with its two lines" {lrange [::db::from ::vlDraw::createObject $j] 0 end-2} [list \
    [list ::vlDraw::createObject $j roundedRectangle {20 275 110 325} $box {}] \
    [list ::vlDraw::createObject $j image {20 275} {-anchor nw -image img::Filter} {}] \
    [list ::vlDraw::createObject $j line {20 300 110 300} $line {}] \
    [list ::vlDraw::createObject $j text {77 287} [textOpts j] {}] \
    [list ::vlDraw::createObject $j text {65 312} [textOpts {id = ?}] {}] \
    {*}[connection $j [::db::attr $j dataSource1] $t {75 255 76 256} {110 300 220 300} last] \
    {*}[connection $j [::db::attr $j dataSource2] 0x0 {75 255 76 256} {70 275 75 255} last]]

# An insert writing a table: drawn after every data source, its line ending
# on the table's border with the arrow there.
set db [::db::database]
set t [::db::add $db dataSources [::db::new DataSourceDB name t]]
set i [::db::add $db dataSourceModifications [::db::new DataSourceInsert name i targetDataSource $t]]
::db::run $db
::t::check "an insert and its line to the table" {::db::from ::vlDraw::createObject $i} [list \
    [list ::vlDraw::createObject $i roundedRectangle {20 55 180 135} $modBox {}] \
    [list ::vlDraw::createObject $i line {20 80 180 80} $line {}] \
    [list ::vlDraw::createObject $i line {20 105 180 105} $line {}] \
    [list ::vlDraw::createObject $i line {25 60 40 75} {-fill #000000 -width 2 -dash {} -smooth 0 -arrow last} {}] \
    [list ::vlDraw::createObject $i text {112 67} [textOpts i] {}] \
    [list ::vlDraw::createInsertionLine [::db::attr $i formalParams] {20 92 180 92}] \
    [list ::vlDraw::createInsertionLine [::db::attr $i values] {20 120 180 120}] \
    {*}[connection $i [::db::attr $i targetDataSource] $t {110 35 111 36} {94 135 69 275} last]]
::t::check "... its name read from the model, not asked of the scripts" {
    lsearch -all -inline -index 1 [::rec::calls ::vlDraw::getSimpleName] $i
} {}
::t::check "... no region published for it" {lsearch -all -inline -index 1 [::rec::calls ::vlProperty::set] $i} {}

# --- A failing script and an abstract data source --------------------------
set db [::db::database]
::db::add $db dataSources [::db::new DataSourceDB name t]
::rec::fail ::vlProperty::set "no store"
::t::error "a failing script ends the run" {::db::run $db} \
    {Error during function execution: Error while executing command: no store}
::rec::answer ::vlProperty::set {
    lassign $args obj name value
    set ::rec::props($obj,$name) $value
    return ""
}
::db::add $db dataSources [::c::DataSource_new]
::t::error "an element of the abstract data-source type fails the run" {::db::run $db} \
    {Error during function execution: No view tree for an element of type DataSource in the view dataBaseView}

# --- Invariants over a generated database ----------------------------------
# 200 tables and filters at random positions, a few columns each: after the
# run no two boxes are closer than 10, and every row lies inside its box.
expr {srand(23)}
set db [::db::database]
set boxOf [dict create]
for {set k 0} {$k < 200} {incr k} {
    set pos [list [expr {int(rand() * 600)}] [expr {int(rand() * 400)}]]
    if {$k % 4 == 3} {
        set b [::db::add $db dataSources [::db::new DataSourceProjectionFilter name f$k position $pos]]
        for {set r 0} {$r < $k % 3} {incr r} {
            dict set boxOf [::db::add $b formalParameters [::db::new DataSourceFormalParam name p$r]] $b
        }
    } else {
        set b [::db::add $db dataSources [::db::new DataSourceDB name table$k position $pos]]
        for {set r 0} {$r < $k % 5} {incr r} { dict set boxOf [::db::add $b columns [::db::new DBColumn name column$r]] $b }
    }
}
::db::run $db
set boxes [dict create]
foreach c [::rec::calls ::vlDraw::createObject] {
    if {[lindex $c 2] eq "roundedRectangle" && [lindex $c 1] ne $db} { dict set boxes [lindex $c 1] [lindex $c 3] }
}
::t::check "200 boxes drawn" {dict size $boxes} 200
proc apart {a b} {
    lassign $a ax1 ay1 ax2 ay2
    lassign $b bx1 by1 bx2 by2
    expr {$ax2 + 10 <= $bx1 || $bx2 + 10 <= $ax1 || $ay2 + 10 <= $by1 || $by2 + 10 <= $ay1}
}
::t::check "no two boxes closer than 10" {
    set close 0
    set rs [dict values $boxes]
    for {set a 0} {$a < [llength $rs]} {incr a} {
        for {set b [expr {$a + 1}]} {$b < [llength $rs]} {incr b} {
            if {![apart [lindex $rs $a] [lindex $rs $b]]} { incr close }
        }
    }
    set close
} 0
::t::check "every row inside its box" {
    set outside 0
    set rowsSeen 0
    foreach c [::rec::calls ::vlDraw::createInsertionLine] {
        set row [lindex $c 1]
        if {![dict exists $boxOf $row]} continue
        incr rowsSeen
        lassign [dict get $boxes [dict get $boxOf $row]] x1 y1 x2 y2
        lassign [lindex $c 2] lx1 ly1 lx2 ly2
        if {$lx1 < $x1 || $lx2 > $x2 || $ly1 < $y1 || $ly2 > $y2} { incr outside }
    }
    list $outside $rowsSeen
} [list 0 [dict size $boxOf]]
