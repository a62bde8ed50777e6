# The root view through the recording stand-in: the run's failure without
# the scripts' procedures, the call sequence of the smallest model, free
# placement with its write-back, arrows, content that is read but not drawn,
# roles and text slots.
source [file join [file dirname [info script]] rvlib.tcl]

# Every name is three letters: measured 21 x 14, a text slot asks 31 x 24.
::rec::answer ::vlDraw::getSimpleName { return abc }

# --- A run fails with the first missing script procedure -------------------
set m [::rv::app]
rename ::font::get ::rv::savedFontGet
::t::error "a run without ::font::get fails at the application's name" {
    ::c::startProcessor_rootView [dict get $m root]
} {Error during function execution: Error while executing command: invalid command name "::font::get"}
rename ::rv::savedFontGet ::font::get

# --- The smallest model ----------------------------------------------------
set calls [::rv::run [dict get $m root]]
set words [lmap c $calls { lindex $c 0 }]
::t::check "the smallest model's calls, in order" {set words} [list \
    ::font::get ::vlDraw::getSimpleName ::vlDraw::measure c::getSubElement \
    {*}[lrepeat 10 ::vlDraw::createObject] ::vlDraw::createInsertionRegion ::vlDraw::createInsertionLine \
    {*}[lrepeat 12 ::vlDraw::createObject] {*}[lrepeat 3 ::vlDraw::createInsertionLine]]
::t::check "the name is asked in the headline font, of the application" {lrange $calls 0 2} [list \
    {::font::get _headline} [list ::vlDraw::getSimpleName [dict get $m app]] {::vlDraw::measure abc {Helvetica 10}}]
set d [::rv::draws]
lassign [lindex $d 0] h0 k0 root0 o0
lassign [lindex $d 1] h1 k1 root1 o1
::t::check "the root's and the application slot's white rectangles name the root" {list $h0 $k0 $o0 $h1 $k1 $o1} \
    [list [dict get $m root] rect {-outline {} -fill white -stipple {}} [dict get $m root] rect {-outline {} -fill white -stipple {}}]
::t::true "both rectangles are one, from (10, 10), at least 545 x 400" {
    expr {$root0 eq $root1 && [lindex $root0 0] == 10 && [lindex $root0 1] == 10
          && [lindex $root0 2] - 10 >= 545 && [lindex $root0 3] - 10 >= 400}
}
::t::check "five figures of the application, then its name, centred" {
    lmap c [lrange $d 2 7] { list [expr {[lindex $c 0] eq [dict get $m app]}] [lindex $c 1] }
} {{1 roundedRectangle} {1 roundedRectangle} {1 roundedRectangle} {1 roundedRectangle} {1 roundedRectangle} {1 text}}
::t::check "the name's options" {lindex $d 7 3} {-text abc -anchor c -font {Helvetica 10} -fill black}
::t::check "the icons in placing order, each its own element, rectangle, image, caption" {
    lmap c [lrange $d 10 21] { lrange $c 0 1 }
} [concat {*}[lmap role {navigationBar styleSheet meta database} {
    lmap kind {roundedRectangle image text} { list [dict get $m $role] $kind }
}]]
::t::check "icon captions" {lmap i {12 15 18 21} { lindex [lindex $d $i 3] 1 }} {NavigationBar Stylesheet MetaInfos Database}
::t::check "the web zone's roles lie outside the canvas" {
    lindex [::rec::calls ::vlDraw::createInsertionLine] 0 2
} {-20000 0 -20000 0}
::t::check "empty lists draw their end line at half their length, naming their attribute" {
    lmap c [lrange [::rec::calls ::vlDraw::createInsertionLine] 1 end] { ::c::getRole [lindex $c 1] }
} {roles linksExtern frames}

# --- Free placement --------------------------------------------------------
# A page box is 105 x 29 (its name 31 x 24 in a 20-high container); pages
# stand at the given positions; answers {root pages}.
proc pages {positions} {
    set m [::rv::app]
    set ps {}
    foreach p $positions {
        set page [::rv::target [dict get $m webZone] WebPage title t]
        if {$p ne "-"} { ::c::setValue_internal [::rv::attr $page position] $p }
        lappend ps $page
    }
    list [dict get $m root] $ps
}
# The written-back positions as {page index, position}.
proc writeBack {ps} {
    lmap c [::rec::calls edit::setValue] {
        set i -1
        foreach p $ps { incr i; if {[::rv::attr $p position] eq [lindex $c 1]} break }
        list $i [lindex $c 2]
    }
}
foreach {name positions expected} {
    "two at one position: the later one moves down by its height + 10" {{0 0} {0 0}} {{1 {0 39}} {0 {0 0}}}
    "an unset position is (0, 0)" {- {0 0}} {{1 {0 39}} {0 {0 0}}}
    "10 apart: nothing moves" {{0 0} {115 0}} {{0 {0 0}} {1 {115 0}}}
    "9 apart: the right one moves right by 1" {{0 0} {114 0}} {{1 {115 0}} {0 {0 0}}}
    "three in a row: the middle, then the third move; written third, middle, first" {{0 0} {100 0} {200 0}}
        {{2 {230 0}} {1 {115 0}} {0 {0 0}}}
    "negative positions stay" {{-50 -5} {200 200}} {{0 {-50 -5}} {1 {200 200}}}
} {
    lassign [pages $positions] root ps
    ::rv::run $root
    ::t::check "free placement: $name" {writeBack $ps} $expected
}
lassign [pages {{0 0} {0 0}}] root ps
::rv::run $root
::rv::run $root
::t::check "the next run reads the positions written back, once per target" {writeBack $ps} {{0 {0 0}} {1 {0 39}}}
set page [lindex $ps 1]
::t::check "a page's box: at the area's corner plus its position" {
    lindex [lsearch -inline -index 1 [::rec::calls ::vlDraw::createObject] $page] 3
} {20 129 125 158}

# A sub-zone is solved first and registered with its whole box.
set m [::rv::app]
set z [::rv::add [dict get $m webZone] webTargets [::rv::new SubWebZone name z]]
set inner [::rv::target $z WebPage]
set outer [::rv::target [dict get $m webZone] WebPage]
::rv::run [dict get $m root]
::t::check "the inner area writes back before the outer one" {
    lsort [lrange [lmap c [::rec::calls edit::setValue] { lindex $c 1 }] 1 end]
} [lsort [list [::rv::attr $z position] [::rv::attr $outer position]]]
::t::check "... the inner page first" {lindex [::rec::calls edit::setValue] 0 1} [::rv::attr $inner position]

# --- Arrows ----------------------------------------------------------------
# A form on page a leading to target (none for {}).
proc formOn {page target} {
    set frame [lindex [::c::getSubElements [::rv::attr $page frame]] 0]
    set f [::rv::add $frame components [::c::Formular_new]]
    if {$target ne ""} { ::c::setValue_internal [::rv::attr $f action] $target }
    return $f
}
proc lines {} {
    lmap c [::rec::calls ::vlDraw::createObject] {
        if {[lindex $c 2] ne "line" || [lindex $c 1] ne "0x0"} continue
        lrange $c 3 5
    }
}
lassign [pages {{0 0} {0 100}}] root ps
lassign $ps a b
formOn $a $b
formOn $b {}
::rv::run $root
::t::check "a form's arrow runs between the boxes; an unset action loops below the box" {lines} [list \
    {{72 118 72 190} {-arrow last} {-width 2 -fill #0000ff}} \
    {{62 219 52 239 92 239 82 219} {-arrow last} {-width 2 -fill #0000ff}}]
set m [::rv::app]
set zone [dict get $m webZone]
set p [::rv::target $zone WebPage position {0 100}]
set act [::rv::target $zone WebAction position {0 0}]
::rv::add $act successpage [::rv::new ActionHandler targetpage $p]
set op [::rv::add $act operations [::c::PHPOperation_new]]
::rv::add $op errorhandler [::rv::new ActionHandler targetpage $p]
::rv::add $act operations [::c::DataBaseOperation_new]
::rv::run [dict get $m root]
::t::check "a success page and an error handler" {lmap l [lines] { lindex $l 1 }} {{-arrow last} {-arrow last -fill red -dash {2 2}}}

# --- Content that is read, not drawn ----------------------------------------
# A page and an action leading back to it; the first run makes the keys, the
# second is the bare run. The same model then gets content of every kind:
# only its forms draw, each its arrow, in the order of the walk.
set m [::rv::app]
set zone [dict get $m webZone]
set P [::rv::target $zone WebPage title p]
set A [::rv::target $zone WebAction position {0 200}]
::rv::add $A successpage [::rv::new ActionHandler targetpage $P]
::rv::run [dict get $m root]
set bare [::rv::run [dict get $m root]]

# A form in frame leading to target ({} for none), holding the given elements.
proc form {frame target args} {
    set f [::rv::add $frame components [::c::Formular_new]]
    if {$target ne ""} { ::c::setValue_internal [::rv::attr $f action] $target }
    foreach e $args { ::rv::add $f elements $e }
    return $f
}
# A one-cell table in frame; answers the cell's frame.
proc table {frame} {
    set t [::rv::add $frame components [::c::Table_new]]
    ::rv::add $t columns [::c::TableColumn_new]
    set cell [::rv::add [::rv::add $t rows [::c::TableRow_new]] cells [::c::TableCell_new]]
    ::rv::add $cell content [::c::Frame_new]
}
# A form element of kind with a condition that passes one parameter.
proc element {kind} {
    set e [::rv::new Formular${kind}Element name $kind label l]
    set c [::rv::add $e condition [::c::FormularCondition_new]]
    ::rv::add $c params [::rv::new FormularConditionActualParam value v]
    return $e
}
# An actual parameter with an expression of each kind.
proc actual {type} {
    set a [::c::${type}_new]
    foreach kind {Constant Variable Column} { ::rv::add $a expressions [::c::WebNode${kind}Expression_new] }
    return $a
}
set frame [lindex [::c::getSubElements [::rv::attr $P frame]] 0]
set para [::rv::add $frame components [::c::Paragraph_new]]
foreach type {TextFragment ImageFragment OutputElement} { ::rv::add $para fragments [::c::${type}_new] }
::rv::add $frame components [::rv::new Heading text h level 2]
set radio [element RadioGroup]
::rv::add $radio elements [::rv::new FormularRadioElement value 1]
set select [element Select]
::rv::add $select options [::rv::new FormularConstantSelectOption values {a b}]
::rv::add [::rv::add $select options [::c::FormularDataSourceSelectOption_new]] params [actual DataSourceActualParam]
::rv::add $select options [::rv::new FormularPHPScriptSelectOption script x]
set f1 [form $frame $A $radio [element Text] [element TextArea] [element Password] [element Checkbox] $select]
::rv::add $f1 actualParams [actual WebNodeActualParam]
set cellFrame [table $frame]
set f2 [form [table $cellFrame] {}]
set f3 [form $cellFrame $P [element Text]]
::rv::add $frame components [::rv::new FrameRef frame $cellFrame]
::rv::add [::rv::add $frame components [::c::ListOutputElement_new]] dataSourceActualParams [actual DataSourceActualParam]
set f4 [form $frame $A]
set sheet [dict get $m styleSheet]
set block [::rv::add $sheet custom [::rv::new CustomStyleSheetBlock name b]]
foreach kind {Size Color Family Style Heading Alignment List Custom} {
    ::rv::add [::rv::add $block pairs [::rv::new StyleSheetPair category c]] value [::c::${kind}Value_new]
}
::rv::add [::rv::add $sheet default [::c::HtmlStyleSheetBlock_new]] pairs [::c::StyleSheetPair_new]
::rv::add [dict get $m meta] elements [::rv::new MetaInformationElement property p value v]
::rv::add [dict get $m navigationBar] elements [::c::NavigationBarElement_new]
set library [::rv::add [dict get $m root] library [::rv::new Library name lib]]
::rv::add [::rv::add $library formularconditions [::c::FormularConditionDefinition_new]] params [::c::FormularConditionFormalParam_new]
::rv::add $library navigationElement [::c::NavigationElement_new]
set rich [::rv::run [dict get $m root]]

set at 0
while {[lindex $rich $at] eq [lindex $bare $at]} { incr at }
set extra [expr {[llength $rich] - [llength $bare]}]
set added [lrange $rich $at [expr {$at + $extra - 1}]]
::t::check "rich content: the bare run's calls around the added ones" {
    concat [lrange $rich 0 [expr {$at - 1}]] [lrange $rich [expr {$at + $extra}] end]
} $bare
::t::check "... added right after the page's parameter list" {lrange [lindex $rich [expr {$at - 1}]] 0 1} \
    [list ::vlDraw::createInsertionLine [::rv::attr $P formalParameter]]
::t::check "... four arrows, each after its target's key" {
    lmap c $added { if {[string match ::vlProperty::* [lindex $c 0]]} continue; lreplace $c 3 3 }
} [lrepeat 4 {::vlDraw::getCfg selectionColor} {::vlDraw::createObject 0x0 line {-arrow last} {-width 2 -fill #0000ff}}]
::t::check "... of the forms in the order of the walk" {
    lmap c [lsearch -all -inline -index 0 $added ::vlProperty::get] { lindex $c 1 }
} [list $A 0x0 $P $A]
set coords [lmap c [lsearch -all -inline -index 0 $added ::vlDraw::createObject] { lindex $c 3 }]
::t::true "... the page's forms to the action alike, the unset and the page's own below the page" {
    expr {[lindex $coords 0] eq [lindex $coords 3] && [lindex $coords 1] eq [lindex $coords 2]
          && [lindex $coords 0] ne [lindex $coords 1] && [llength [lindex $coords 1]] == 8}
}

# --- Roles and text slots --------------------------------------------------
set m [::rv::app]
set role [::rv::add [dict get $m app] roles [::rv::new WebRole name r color red]]
set z [::rv::add [dict get $m webZone] webTargets [::rv::new SubWebZone]]
set r1 [::rv::add $z roles [::rv::new WebRoleRef role $role]]
set r2 [::rv::add $z roles [::c::WebRoleRef_new]]
::rec::spy ::c::evalSimplePathExpression
::rec::answer ::c::evalSimplePathExpression { return red }
::rv::run [dict get $m root]
set ovals [lmap c [::rec::calls ::vlDraw::createObject] { if {[lindex $c 2] ne "oval"} continue; list [lindex $c 1] [lindex $c 4] }]
::t::check "a role's oval in its colour, the references' in their role's, black for none" {set ovals} [list \
    [list $r1 {-fill red -outline black -width 1 -stipple {}}] \
    [list $r2 {-fill black -outline black -width 1 -stipple {}}] \
    [list $role {-fill red -outline black -width 1 -stipple {}}]]
::t::check "only the set reference asks for its role's colour" {::rec::calls ::c::evalSimplePathExpression} \
    [list [list ::c::evalSimplePathExpression $role THIS.color.VALUE]]
::t::check "role names are light blue" {
    lindex [lsearch -inline -index 1 [lsearch -all -inline -index 2 [::rec::calls ::vlDraw::createObject] text] $role] 4
} {-text abc -anchor c -font {Helvetica 10} -fill #b4c1de}

::rec::answer ::vlDraw::getSimpleName { return "" }
set m [::rv::app]
::rv::run [dict get $m root]
::t::check "an empty name shows (no text)" {lindex [::rec::calls ::vlDraw::measure] 0 1} {(no text)}
::rec::answer ::vlDraw::getSimpleName { return abc }

# --- Formal parameters -----------------------------------------------------
# The scripts' flow: every text or keyword answers its state; "!EOF" a line
# 120 wide and 16 high.
::rec::answer ::vlDraw::createKeyword {
    expr {[lindex $args 2] eq "!EOF" ? {0 16 0 0 0 120} : [lindex $args 1]}
}
::rec::answer ::vlDraw::createText { lindex $args 1 }
set m [::rv::app]
set page [::rv::target [dict get $m webZone] WebPage]
set fp [::rv::add $page formalParameter [::rv::new WebNodeFormalParam name id]]
set typed [::rv::add $page formalParameter [::rv::new WebNodeFormalParam name n]]
set int [::rv::add $typed type [::c::DBInteger_new]]
::rv::run [dict get $m root]
set flow [lmap c [::rec::calls ::vlDraw::create*] {
    switch -- [lindex $c 0] {
        ::vlDraw::createText - ::vlDraw::createKeyword { lreplace $c 2 2 }
        ::vlDraw::createInsertionPoint { set c }
        default continue
    }
}]
::t::check "a parameter's line in both passes: name, ':', type or '...', '!EOF' closing the first" {set flow} [list \
    [list ::vlDraw::createText $fp id {}] [list ::vlDraw::createKeyword $fp :] [list ::vlDraw::createText $fp ... {}] \
    [list ::vlDraw::createKeyword $fp !EOF] \
    [list ::vlDraw::createText $typed n {}] [list ::vlDraw::createKeyword $typed :] [list ::vlDraw::createKeyword $int Integer] \
    [list ::vlDraw::createKeyword $typed !EOF] \
    [list ::vlDraw::createText $fp id {}] [list ::vlDraw::createKeyword $fp :] [list ::vlDraw::createText $fp ... {}] \
    [list ::vlDraw::createInsertionPoint [::rv::attr $fp type] {25 119 25 133}] \
    [list ::vlDraw::createText $typed n {}] [list ::vlDraw::createKeyword $typed :] [list ::vlDraw::createKeyword $int Integer]]
::t::check "the second pass starts 5 in from the parameter's box" {
    lindex [::rec::calls ::vlDraw::createText] 3 2
} {25 119 25 0 0 0}
::t::check "the page holds two parameter boxes of 130 x 26 below its name" {
    lindex [lsearch -inline -index 1 [::rec::calls ::vlDraw::createObject] $page] 3
} {20 90 150 166}
::t::check "insertion lines: before each parameter, then the list's end" {
    lmap c [::rec::calls ::vlDraw::createInsertionLine] {
        if {[lindex $c 1] ni [list $fp $typed [::rv::attr $page formalParameter]]} continue
        lindex $c 2
    }
} {{20 114 150 114} {20 140 150 140} {20 166 150 166}}
::rec::answer ::vlDraw::createKeyword { return "" }
::rec::answer ::vlDraw::createText { return "" }
