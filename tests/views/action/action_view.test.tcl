# The web action view through the recording stand-in: the box with its name,
# formal parameters, operations and success page as exact call lists, the
# shared list layout (numbering, gaps, shares of spare length, insertion
# lines), PHP and database operations with their error handlers, formal
# parameter rows with their type keywords, actual parameters with their
# expressions, and the runs that fail.
source [file join [file dirname [info script]] avlib.tcl]
namespace import ::av::fig ::av::text ::av::ins

# Every text is 7 wide per character and 14 high unless a case says else.
set ::rec::charHeight 14

# --- Failures --------------------------------------------------------------
set a [::c::WebAction_new]
::rec::reset
::t::error "an action without a success page fails before any call" {
    ::c::startProcessor_webActionView $a
} {Error during function execution: Required subelement is missing}
::t::check "... the scripts were not called" {set ::rec::log} {}

lassign [::av::action] a h
::rec::fail ::vlDraw::measure boom
::t::error "a failing script ends the run with its error" {::av::run $a} \
    {Error during function execution: Error while executing command: boom}
::t::check "... after the calls before it" {set ::rec::log} [list \
    {::font::get _standard} [list ::vlDraw::getSimpleName $a] {::vlDraw::measure {(no text)} {Helvetica 10}}]
::rec::answer ::vlDraw::measure {
    list [expr {[string length [lindex $args 0]] * $::rec::charWidth}] $::rec::charHeight
}

# --- The smallest action ---------------------------------------------------
# No name, no parameters, no operations; the success page leads nowhere.
# The box needs no more than its drawing (355 x 355 at (10, 10)); the name
# "(no text)" (63 x 14) is centred in its row; both empty lists want 30 x 0,
# so their insertion lines cross the middle of their regions (the operations
# list sits at the middle of its centred container); the success page is a
# page box 105 x 29 given the row's 30 and names "###".
lassign [::av::action] a h
set fp [::av::attr $a formalParameter]
set sp [::av::attr $a successpage]
set ops [::av::attr $a operations]
set hp [::av::attr $h params]
::t::check "the smallest action's calls" {::av::run $a} [list \
    {*}[::av::measured [list ::vlDraw::getSimpleName $a] {(no text)}] \
    {*}[::av::measured [list ::vlDraw::getRelativeName 0x0 $h] ###] \
    [fig $a line {10 365 115 60} line] \
    [fig $a line {245 60 365 365} line] \
    [fig $a roundedRectangle {115 10 245 60} boxAction] \
    [fig $a line {115 35 245 35} line] \
    [fig $a roundedRectangle {10 120 365 365} boxWhiteBold] \
    [fig $a line {75 130 75 315} arrowBold] \
    [fig $a line {115 10 10 120} line] \
    [fig $a line {365 120 245 10} line] \
    [text $a {179 22} {(no text)}] \
    [ins $fp {115 47 245 47}] \
    [fig $h roundedRectangle {20 320 125 350} boxPage] \
    [fig $h line {20 345 125 345} line] \
    [text $h {72 332} ###] \
    [ins $hp {20 347 125 347}] \
    [ins $h {20 320 125 320}] \
    [ins $sp {20 350 125 350}] \
    [ins $ops {20 210 350 210}]]

set before [::av::run $a]
::c::setValue_internal [::av::attr $a position] {300 200}
::t::check "the action's position does not move the box" {::av::run $a} $before

::rec::answer ::vlDraw::getSimpleName { return order }
::av::run $a
::t::check "a name is measured and shown as the scripts give it" {
    list [lindex [::rec::calls ::vlDraw::measure] 0] [lindex [::rec::calls ::vlDraw::createObject] 8 4]
} {{::vlDraw::measure order {Helvetica 10}} {-text order -anchor c -font {Helvetica 10} -fill black}}
::rec::answer ::vlDraw::getSimpleName { return "" }

# --- Operations ------------------------------------------------------------
# Texts 10 high; every flow row answers a text 80 x 20, so a row is 90 x 30.
# A database operation with one parameter (its lower row grows by 10: 50
# high), a PHP operation (60 high), an empty database operation (40 high):
# the list needs 50 + 20 + 60 + 20 + 40 = 190, the box grows by 80 inside
# its operations row. Each box stands left in the column at its own width,
# 20 below the previous one, with its insertion line 10 above it; the
# parameter's formal parameter is unset and it has no expressions.
set ::rec::charHeight 10
::av::flows {0 20 0 0 0 80}
lassign [::av::action] a h
set hp [::av::attr $h params]
set op1 [::av::add $a operations [::c::DataBaseOperation_new]]
set r1 [::av::add $op1 params [::c::DataSourceActualParam_new]]
set op2 [::av::add $a operations [::av::new PHPOperation content {echo 1;}]]
set op3 [::av::add $a operations [::c::DataBaseOperation_new]]
set s0 {0 0 0 0 1 0}
set s1 {25 180 25 0 0 0}
::t::check "three operations: the calls" {::av::run $a} [list \
    {*}[::av::measured [list ::vlDraw::getSimpleName $a] {(no text)}] \
    {*}[::av::measured [list ::vlDraw::getRelativeName 0x0 $h] ###] \
    [list ::vlDraw::getRelativeName 0x0 $r1] \
    [list ::vlDraw::createRefText $r1 $s0 {} {}] \
    [list ::vlDraw::createKeyword $r1 $s0 <-] \
    [list ::vlDraw::createText $r1 $s0 ... {}] \
    [list ::vlDraw::createKeyword $r1 $s0 !EOF] \
    {::font::get _standard} {::vlDraw::measure PHP-Script {Helvetica 10}} \
    {*}[::av::measured [list ::vlDraw::getRelativeName 0x0 $op1] ###] \
    {*}[::av::measured [list ::vlDraw::getRelativeName 0x0 $op3] ###] \
    [fig $a line {10 445 115 60} line] \
    [fig $a line {245 60 365 445} line] \
    [fig $a roundedRectangle {115 10 245 60} boxAction] \
    [fig $a line {115 35 245 35} line] \
    [fig $a roundedRectangle {10 120 365 445} boxWhiteBold] \
    [fig $a line {75 130 75 395} arrowBold] \
    [fig $a line {115 10 10 120} line] \
    [fig $a line {365 120 245 10} line] \
    [text $a {179 22} {(no text)}] \
    [ins [::av::attr $a formalParameter] {115 47 245 47}] \
    [fig $h roundedRectangle {20 400 125 430} boxPage] \
    [fig $h line {20 424 125 424} line] \
    [text $h {72 412} ###] \
    [ins $hp {20 427 125 427}] \
    [ins $h {20 400 125 400}] \
    [ins [::av::attr $a successpage] {20 430 125 430}] \
    [fig $op1 roundedRectangle {20 155 130 205} boxModify] \
    [fig $op1 line {20 175 130 175} line] \
    [ins [::av::attr $op1 errorhandler] {140 180 170 180}] \
    [text $op1 {74 165} ###] \
    [list ::vlDraw::getRelativeName 0x0 $r1] \
    [list ::vlDraw::createRefText $r1 $s1 {} {}] \
    [list ::vlDraw::createKeyword $r1 $s1 <-] \
    [list ::vlDraw::createText $r1 $s1 ... {}] \
    [list ::vlDraw::getTextRegion $s1 $s1] \
    [list ::vlDraw::createInsertionPoint [::av::attr $r1 expressions] {25 180 25 190}] \
    [ins $r1 {20 175 130 175}] \
    [ins [::av::attr $op1 params] {20 205 130 205}] \
    [ins $op1 {20 145 350 145}] \
    [fig $op2 roundedRectangle {20 225 140 285} boxGray] \
    [fig $op2 image {25 230} {-anchor nw -image img::php}] \
    [ins [::av::attr $op2 errorhandler] {150 255 180 255}] \
    [text $op2 {77 270} PHP-Script] \
    [ins $op2 {20 215 350 215}] \
    [fig $op3 roundedRectangle {20 305 130 345} boxModify] \
    [fig $op3 line {20 325 130 325} line] \
    [ins [::av::attr $op3 errorhandler] {140 325 170 325}] \
    [text $op3 {74 315} ###] \
    [ins [::av::attr $op3 params] {20 335 130 335}] \
    [ins $op3 {20 295 350 295}] \
    [ins [::av::attr $a operations] {20 345 350 345}]]

# The label reads "PHP-Script" whatever the script, an empty one too.
foreach content {{} {<?php exit; ?>}} {
    ::c::setValue_internal [::av::attr $op2 content] $content
    ::av::run $a
    ::t::check "the PHP label for content <$content>" {
        lmap c [::rec::calls ::vlDraw::createObject] {
            if {[lindex $c 1] ne $op2 || [lindex $c 2] ne "text"} continue
            lindex $c 4 1
        }
    } PHP-Script
}

# A filter whose data source the scripts name shows that name, asked of
# the data source relative to the operation.
set ds [::c::DataSourceDB_new]
::c::setValue_internal [::av::attr $op3 filter] $ds
::rec::answer ::vlDraw::getRelativeName { expr {[lindex $args 0] eq "0x0" ? "" : "db.items"} }
::av::run $a
::t::check "a set filter: its relative name, measured and drawn" {
    list [lsearch -inline [::rec::calls ::vlDraw::getRelativeName] [list ::vlDraw::getRelativeName $ds $op3]] \
        [lsearch -inline [::rec::calls ::vlDraw::measure] {::vlDraw::measure db.items {Helvetica 10}}] \
        [lindex [lsearch -all -inline -index 1 [::rec::calls ::vlDraw::createObject] $op3] end 4 1]
} [list [list ::vlDraw::getRelativeName $ds $op3] {::vlDraw::measure db.items {Helvetica 10}} db.items]
::rec::answer ::vlDraw::getRelativeName { return "" }

# --- Error handlers --------------------------------------------------------
# A PHP operation with one error handler: the handler (170 x 50, drawn with
# its red arrow and "error") stands in the column 5 below its top (the
# column is 60 high), the column widens by 170 - 35 = 135 and the box is 300
# wide; the column's insertion line runs along the handler's bottom edge.
lassign [::av::action] a h
set op [::av::add $a operations [::c::PHPOperation_new]]
set e [::av::add $op errorhandler [::c::ActionHandler_new]]
::t::check "a PHP operation with an error handler: the calls" {::av::run $a} [list \
    {*}[::av::measured [list ::vlDraw::getSimpleName $a] {(no text)}] \
    {*}[::av::measured [list ::vlDraw::getRelativeName 0x0 $h] ###] \
    {*}[::av::measured [list ::vlDraw::getRelativeName 0x0 $e] ###] \
    {::font::get _standard} {::vlDraw::measure PHP-Script {Helvetica 10}} \
    [fig $a line {10 365 115 60} line] \
    [fig $a line {245 60 365 365} line] \
    [fig $a roundedRectangle {115 10 245 60} boxAction] \
    [fig $a line {115 35 245 35} line] \
    [fig $a roundedRectangle {10 120 365 365} boxWhiteBold] \
    [fig $a line {75 130 75 315} arrowBold] \
    [fig $a line {115 10 10 120} line] \
    [fig $a line {365 120 245 10} line] \
    [text $a {179 22} {(no text)}] \
    [ins [::av::attr $a formalParameter] {115 47 245 47}] \
    [fig $h roundedRectangle {20 320 125 350} boxPage] \
    [fig $h line {20 344 125 344} line] \
    [text $h {72 332} ###] \
    [ins [::av::attr $h params] {20 347 125 347}] \
    [ins $h {20 320 125 320}] \
    [ins [::av::attr $a successpage] {20 350 125 350}] \
    [fig $op roundedRectangle {20 180 140 240} boxGray] \
    [fig $op image {25 185} {-anchor nw -image img::php}] \
    [fig $e roundedRectangle {210 185 320 235} boxPage] \
    [fig $e line {150 205 200 205} arrowRed] \
    [fig $e text {175 211} {-text error -font {Courier 10 normal roman} -anchor s -fill #ff0000}] \
    [fig $e line {210 210 320 210} line] \
    [text $e {264 197} ###] \
    [ins [::av::attr $e params] {210 222 320 222}] \
    [ins $e {150 185 320 185}] \
    [ins [::av::attr $op errorhandler] {150 235 320 235}] \
    [text $op {77 225} PHP-Script] \
    [ins $op {20 170 350 170}] \
    [ins [::av::attr $a operations] {20 240 350 240}]]

# Two database operations, each with two error handlers with two parameters
# each (rows 90 x 26): every handler is 170 x 77, each column 154 high, each
# operation 290 x 154. The handed-over numbers keep every list's own count:
# the handlers stack at 0 and 77 in their column and the column closes at
# its foot, each handler's rows stack at 0 and 26 and close at 52, and the
# operations stand 20 apart, the second at 154 + 20 below the first.
::av::flows
lassign [::av::action] a h
set lines {}
set want {}
set opY 155
foreach i {1 2} {
    set op [::av::add $a operations [::c::DataBaseOperation_new]]
    dict set want $op [list 20 [expr {$opY - 10}] 350 [expr {$opY - 10}]]
    set hy $opY
    foreach j {1 2} {
        set e [::av::add $op errorhandler [::c::ActionHandler_new]]
        dict set want $e [list 140 $hy 310 $hy]
        set ry [expr {$hy + 25}]
        foreach k {1 2} {
            set r [::av::add $e params [::c::WebNodeActualParam_new]]
            dict set want $r [list 200 $ry 310 $ry]
            incr ry 26
        }
        dict set want [::av::attr $e params] [list 200 $ry 310 $ry]
        incr hy 77
    }
    dict set want [::av::attr $op errorhandler] [list 140 $hy 310 $hy]
    incr opY 174
}
dict set want [::av::attr $a operations] {20 483 350 483}
::av::run $a
::t::check "nested lists: every element's insertion line from its own number" {
    lsort [::av::linesOf [dict keys $want]]
} [lsort [lmap {k v} $want { list $k $v }]]

# --- Formal parameters -----------------------------------------------------
# Texts 14 high. One row "id : Integer" whose text the scripts measure
# 80 x 16: the row is 90 x 26, the parameter row of the box grows by 1 and
# the row fills it, its content from (120, 40) at a pad of 5, its insertion
# line along its top edge; the list's line lies at its foot.
set ::rec::charHeight 14
::av::flows
lassign [::av::action] a h
set p [::av::add $a formalParameter [::av::new WebNodeFormalParam name id]]
set int [::av::add $p type [::c::DBInteger_new]]
set s0 {0 0 0 0 1 0}
set s1 {120 40 120 0 0 0}
::t::check "a formal parameter id of type Integer: the calls" {::av::run $a} [list \
    {*}[::av::measured [list ::vlDraw::getSimpleName $a] {(no text)}] \
    [list ::vlDraw::createText $p $s0 id {}] \
    [list ::vlDraw::createKeyword $p $s0 :] \
    [list ::vlDraw::createKeyword $int $s0 Integer] \
    [list ::vlDraw::createKeyword $p $s0 !EOF] \
    {*}[::av::measured [list ::vlDraw::getRelativeName 0x0 $h] ###] \
    [fig $a line {10 366 115 61} line] \
    [fig $a line {245 61 365 366} line] \
    [fig $a roundedRectangle {115 10 245 61} boxAction] \
    [fig $a line {115 35 245 35} line] \
    [fig $a roundedRectangle {10 121 365 366} boxWhiteBold] \
    [fig $a line {75 131 75 316} arrowBold] \
    [fig $a line {115 10 10 121} line] \
    [fig $a line {365 121 245 10} line] \
    [text $a {179 22} {(no text)}] \
    [list ::vlDraw::createText $p $s1 id {}] \
    [list ::vlDraw::createKeyword $p $s1 :] \
    [list ::vlDraw::createKeyword $int $s1 Integer] \
    [ins $p {115 35 245 35}] \
    [ins [::av::attr $a formalParameter] {115 61 245 61}] \
    [fig $h roundedRectangle {20 321 125 351} boxPage] \
    [fig $h line {20 346 125 346} line] \
    [text $h {72 333} ###] \
    [ins [::av::attr $h params] {20 348 125 348}] \
    [ins $h {20 321 125 321}] \
    [ins [::av::attr $a successpage] {20 351 125 351}] \
    [ins [::av::attr $a operations] {20 211 350 211}]]

# A second row without a type and with an empty name: the empty text, ":"
# and "..." in both passes; in the drawing pass an insertion point over the
# "..." for its type attribute; "!EOF" once, when measuring.
set q [::av::add $a formalParameter [::c::WebNodeFormalParam_new]]
::av::run $a
set s2 {120 66 120 0 0 0}
::t::check "a parameter without a type" {
    lmap c $::rec::log { if {$q ni $c && [::av::attr $q type] ni $c} continue; set c }
} [list \
    [list ::vlDraw::createText $q $s0 {} {}] \
    [list ::vlDraw::createKeyword $q $s0 :] \
    [list ::vlDraw::createText $q $s0 ... {}] \
    [list ::vlDraw::createKeyword $q $s0 !EOF] \
    [list ::vlDraw::createText $q $s2 {} {}] \
    [list ::vlDraw::createKeyword $q $s2 :] \
    [list ::vlDraw::createText $q $s2 ... {}] \
    [list ::vlDraw::createInsertionPoint [::av::attr $q type] {120 66 120 80}] \
    [ins $q {115 61 245 61}]]
::t::check "... the region asked between the states around the \"...\"" {::rec::calls ::vlDraw::getTextRegion} \
    [list [list ::vlDraw::getTextRegion $s2 $s2]]
::t::check "... the list closes below both rows" {lindex [::rec::calls ::vlDraw::createInsertionLine] 2} \
    [ins [::av::attr $a formalParameter] {115 87 245 87}]

# Every type keyword, in list order, each naming its own element.
lassign [::av::action] a h
set p [::av::add $a formalParameter [::av::new WebNodeFormalParam name x]]
set types {}
foreach type {DBString DBInteger DBFloat DBDouble DBBigInt DBDate DBTimeStamp DBBoolean DBBlob} {
    lappend types [::av::add $p type [::c::${type}_new]]
}
::av::run $a
::t::check "the nine type keywords" {
    lmap c [::rec::calls ::vlDraw::createKeyword] {
        if {[lindex $c 1] ni $types || [lindex $c 2] ne $s0} continue
        list [lsearch $types [lindex $c 1]] [lindex $c 3]
    }
} {{0 String} {1 Integer} {2 Float} {3 Double} {4 BigInt} {5 Date} {6 TimeStamp} {7 Boolean} {8 Blob}}

# Spare length of the parameter row: two rows of 10 in its 25 get 2 and
# then 3; three rows of 5 get 3, 3 and 4. Each row starts where the one
# before ended (its name 5 lower, inside the pad); the list's line lies at
# the row's foot.
foreach {name eof n starts foot} {
    "5 over two rows: 2, then 3" {0 0 0 0 0 40} 2 {35 47} 60
    "10 over three rows: 3, 3, 4" {0 -5 0 0 0 40} 3 {35 43 51} 60
} {
    ::av::flows $eof
    lassign [::av::action] a h
    set rows {}
    for {set i 0} {$i < $n} {incr i} { lappend rows [::av::add $a formalParameter [::c::WebNodeFormalParam_new]] }
    set fpa [::av::attr $a formalParameter]
    ::av::run $a
    set want {}
    foreach r $rows y $starts {
        lappend want [list text $r [expr {$y + 5}]] [list line $r [list 115 $y 245 $y]]
    }
    lappend want [list line $fpa [list 115 $foot 245 $foot]]
    ::t::check "spare length $name" {
        set got {}
        foreach c $::rec::log {
            lassign $c word h arg
            if {$word eq "::vlDraw::createInsertionLine" && $h in [concat $rows $fpa]} {
                lappend got [list line $h $arg]
            } elseif {$word eq "::vlDraw::createText" && [lindex $arg 4] == 0 && [lindex $c 3] eq ""} {
                lappend got [list text $h [lindex $arg 1]]
            }
        }
        set got
    } $want
}

# --- Actual parameters and expressions -------------------------------------
# The success page passes one parameter with its formal parameter unset and
# two expressions, a constant then a variable: "<-", then ' v ' and the
# variable's name with nothing between them. The row is 90 x 26, so the
# page box's parameter row grows to it; the row starts at (20, 344).
::av::flows
lassign [::av::action] a h
set r [::av::add $h params [::c::WebNodeActualParam_new]]
set k [::av::add $r expressions [::av::new WebNodeConstantExpression value v]]
set v [::av::add $r expressions [::c::WebNodeVariableExpression_new]]
set s1 {25 349 25 0 0 0}
::av::run $a
::t::check "a constant then a variable: the row's calls" {
    lmap c $::rec::log { if {$r ni $c && $k ni $c && $v ni $c} continue; set c }
} [list \
    [list ::vlDraw::getRelativeName 0x0 $r] \
    [list ::vlDraw::createRefText $r $s0 {} {}] \
    [list ::vlDraw::createKeyword $r $s0 <-] \
    [list ::vlDraw::createKeyword $k $s0 '] \
    [list ::vlDraw::createText $k $s0 v {}] \
    [list ::vlDraw::createKeyword $k $s0 '] \
    [list ::vlDraw::getRelativeName 0x0 $v] \
    [list ::vlDraw::createRefText $v $s0 {} {}] \
    [list ::vlDraw::createKeyword $r $s0 !EOF] \
    [list ::vlDraw::getRelativeName 0x0 $r] \
    [list ::vlDraw::createRefText $r $s1 {} {}] \
    [list ::vlDraw::createKeyword $r $s1 <-] \
    [list ::vlDraw::createKeyword $k $s1 '] \
    [list ::vlDraw::createText $k $s1 v {}] \
    [list ::vlDraw::createKeyword $k $s1 '] \
    [list ::vlDraw::getRelativeName 0x0 $v] \
    [list ::vlDraw::createRefText $v $s1 {} {}] \
    [ins $r {20 344 125 344}]]
::t::check "... the unset formal parameter is asked once per pass, as 0x0" {
    llength [lsearch -all [::rec::calls ::vlDraw::getRelativeName] [list ::vlDraw::getRelativeName 0x0 $r]]
} 2
::t::check "... the page's parameters close at the row's foot" {
    lindex [::av::linesOf [list [::av::attr $h params]]] 0 1
} {20 370 125 370}

# A set formal parameter and a column: their names as the scripts give
# them, seen from the parameter and from the expression.
set f [::av::add $a formalParameter [::av::new WebNodeFormalParam name id]]
::c::setValue_internal [::av::attr $r formalParam] $f
set col [::av::add $r expressions [::c::WebNodeColumnExpression_new]]
set dbc [::c::DBColumn_new]
::c::setValue_internal [::av::attr $col content] $dbc
::rec::answer ::vlDraw::getRelativeName { expr {[lindex $args 0] eq "0x0" ? "" : "n[lindex $args 0]"} }
::av::run $a
::t::check "named references: asked of the referenced element, drawn as reference texts" {
    lmap c [::rec::calls ::vlDraw::createRefText] { if {[lindex $c 2] ne $s0} continue; lrange $c 1 3 }
} [list [list $r $s0 n$f] [list $v $s0 {}] [list $col $s0 n$dbc]]
::rec::answer ::vlDraw::getRelativeName { return "" }

# The two kinds of actual parameter draw alike: a database operation's
# parameter with the same content makes the same flow calls for its row as
# a handler's; only the handles and the places differ.
proc rowCalls {row expr} {
    set out {}
    foreach c $::rec::log {
        if {![string match ::vlDraw::create*Text [lindex $c 0]] && [lindex $c 0] ni {::vlDraw::createKeyword ::vlDraw::getRelativeName}} continue
        if {$row ni $c && $expr ni $c} continue
        set c [lmap w $c { expr {$w eq $row ? "ROW" : $w eq $expr ? "EXPR" : $w} }]
        if {[lindex $c 0] ne "::vlDraw::getRelativeName"} { lset c 2 [expr {[lindex $c 2 4] ? "measure" : "draw"}] }
        lappend out $c
    }
    return $out
}
lassign [::av::action] a h
set r1 [::av::add $h params [::c::WebNodeActualParam_new]]
set k1 [::av::add $r1 expressions [::av::new WebNodeConstantExpression value v]]
set op [::av::add $a operations [::c::DataBaseOperation_new]]
set r2 [::av::add $op params [::c::DataSourceActualParam_new]]
set k2 [::av::add $r2 expressions [::av::new WebNodeConstantExpression value v]]
::av::run $a
::t::check "a handler's and a database operation's parameters draw alike" {
    list [expr {[rowCalls $r1 $k1] eq [rowCalls $r2 $k2]}] [llength [rowCalls $r1 $k1]]
} {1 13}
