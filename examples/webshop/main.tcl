# Example start-up script: builds a small web shop model through the ::c
# commands, prints its tree with types and roles, draws its root-view
# diagram on a Tk canvas through drawing procedures of its own, prints the
# canvas items and saves the canvas as PostScript (webshop.ps); then draws
# the shop's database (three tables, a filter, a limit, a join, an insert,
# an update and a delete) the same way (database.ps), and exits.

proc attr {elem role} {
    foreach a [::c::getSubElements $elem] {
        if {[::c::getRole $a] eq $role} { return $a }
    }
    error "[::c::getClassName $elem] has no attribute $role"
}
proc add {elem role type} {
    set child [::c::${type}_new]
    ::c::insertBefore_internal [::c::getEOL [attr $elem $role]] $child
    return $child
}
proc set_ {elem role value} {
    ::c::setValue_internal [attr $elem $role] $value
}

# Prints a node and its sub-elements, one line each, indented by depth.
proc show {node depth} {
    set pad [string repeat "  " $depth]
    if {[::c::isLanguageObject $node]} {
        puts "$pad[::c::getClassName $node]"
        foreach a [::c::getSubElements $node] { show $a [expr {$depth + 1}] }
    } elseif {[::c::isAggregate $node]} {
        set members [::c::getSubElements $node]
        if {[llength $members] == 0} return
        puts "$pad[::c::getRole $node]: list of [::c::getNameOfType [::c::getAcceptedType $node]]"
        foreach m $members { show $m [expr {$depth + 1}] }
    } else {
        set v [::c::getValue $node]
        if {$v eq "" || $v eq "0x0"} return
        if {[::c::getTypeName $node] eq "VLPointer"} {
            set v "-> [::c::getClassName $v]"
        }
        puts "$pad[::c::getRole $node] = $v"
    }
}

set root [::c::Root_new]
set app [add $root webApp WebApplication]
set_ $app name "Web shop"
set zone [add $app webZone RootWebZone]
set customer [add $app roles WebRole]
set_ $customer name customer
set_ $customer color "#3070c0"
set home [add $zone webTargets WebPage]
set_ $home title "Welcome"
set frame [add $home frame Frame]
set heading [add $frame components Heading]
set cart [add $zone webTargets WebPage]
set_ $cart title "Shopping cart"
add $cart frame Frame
set roleRef [add $zone roles WebRoleRef]
set_ $roleRef role $customer

# Observe the model: a change handler on the application sees every edit below it.
set ::changes 0
::c::addChangeHandler $app [::c::ChangeHandler_new {incr ::changes}]
set_ $cart title "Your cart"
add [add $zone webTargets WebPage] frame Frame


# A sub-zone with a page, an action whose success page is the cart, and a
# form on the home page leading to the action.
set members [add $zone webTargets SubWebZone]
set_ $members name members
set_ $members position {160 0}
set account [add $members webTargets WebPage]
set_ $account title "Account"
add $account frame Frame
set order [add $zone webTargets WebAction]
set_ $order name order
set_ $order position {0 80}
set_ [add $order successpage ActionHandler] targetpage $cart
set_ [add $frame components Formular] action $order
foreach {role type} {navigationBar NavigationBar styleSheet StyleSheet meta MetaInformation database DataBase} {
    add $app $role $type
}
set_ [add $app linksExtern LinkTargetExtern] url http://example.org

show $root 0
puts "changes seen by the application's handler: $::changes"
puts "element types: [llength [info commands ::c::*_type]], commands in ::c: [llength [info commands ::c::*]]"

# --- The editor's drawing procedures, on one canvas ------------------------
canvas .c -width 900 -height 640 -background gray80
pack .c
font create _standard -family Helvetica -size 10
font create _headline -family Helvetica -size 14 -weight bold
foreach {name color size} {stylesheet1 #c0a040 24 meta1 #40a0c0 24 database1 #a040c0 24 navi #40c040 24
        Table #3050a0 20 select3 #30a050 20 limit2 #a05030 20 Filter #8030a0 20} {
    image create photo img::$name -width $size -height $size
    img::$name put $color -to 0 0 $size $size
}
namespace eval ::vlDraw {}
namespace eval ::font {}
namespace eval ::vlProperty { variable props; array set props {} }
namespace eval ::treePath {}
proc ::font::get {name} {
    if {$name eq "_standard -underline 1"} { return {Helvetica 10 underline} }
    return $name
}
proc ::vlDraw::measure {text font} { list [font measure $font $text] [font metrics $font -linespace] }
proc ::vlDraw::getSimpleName {obj} {
    foreach role {name title} {
        foreach a [::c::getSubElements $obj] {
            if {[::c::getRole $a] eq $role} { return [::c::getValue $a] }
        }
    }
    return ""
}
proc ::vlDraw::getCfg {key} { return #d02020 }
proc ::vlDraw::createObject {obj kind coords opts {select {}}} {
    if {$kind eq "roundedRectangle"} {
        set kind rectangle
        set opts [dict remove $opts -cornerradius]
    }
    if {$kind eq "rect"} { set kind rectangle }
    if {$kind eq "image"} { set opts [dict remove $opts -width] }
    .c create $kind {*}$coords {*}$opts -tags [list obj$obj]
}
# Text flow state: x y lineStartX lineHeight measuring width; a measuring
# pass (element 4 set) places nothing.
proc ::vlDraw::createText {obj state text opts} { ::vlDraw::flow $obj $state $text _standard black }
proc ::vlDraw::createKeyword {obj state text} {
    # The end of a measured line: its height as element 1, its width as 5.
    if {$text eq "!EOF"} { return [lreplace $state 1 1 [lindex $state 3]] }
    ::vlDraw::flow $obj $state $text _standard navy
}
proc ::vlDraw::createRefText {obj state text opts} { ::vlDraw::flow $obj $state $text _standard darkgreen }
proc ::vlDraw::getRelativeName {target from} {
    if {$target eq "0x0"} { return ### }
    ::vlDraw::getSimpleName $target
}
proc ::vlDraw::createDragHandle {obj region} {}
proc ::vlDraw::disableSelectionBorder {obj} {}
proc ::vlDraw::flow {obj state text font color} {
    lassign $state x y x0 lh measuring
    lassign [::vlDraw::measure "$text " $font] tw th
    if {$measuring != 1} {
        .c create text $x $y -text $text -font $font -fill $color -anchor nw -tags [list obj$obj]
    }
    set x [expr {$x + $tw}]
    list $x $y $x0 $th $measuring [expr {$x - $x0}]
}
proc ::vlDraw::getTextRegion {a b} { list [lindex $a 0] [lindex $a 1] [lindex $b 0] [expr {[lindex $b 1] + 14}] }
proc ::vlDraw::createInsertionLine {obj coords} {}
proc ::vlDraw::createInsertionPoint {obj region} {}
proc ::vlDraw::createInsertionRegion {obj coords fkt cursor} {}
proc ::vlDraw::createResizer {attr coords fkt} {}
proc ::vlProperty::get {obj name default} {
    variable props
    if {[info exists props($obj,$name)]} { return $props($obj,$name) }
    return $default
}
proc ::vlProperty::set {obj name value} { variable props; ::set props($obj,$name) $value }
proc ::treePath::eval {obj path} { return {} }
proc ::c::getSubElement {obj role} { attr $obj $role }
proc ::c::evalSimplePathExpression {obj path} { ::c::getValue [attr $obj color] }
namespace eval ::edit {}
proc edit::setValue {attr value} { ::c::setValue_internal $attr $value }

::c::startProcessor_rootView $root
update
puts "root view: [llength [.c find all]] canvas items"
foreach item [.c find all] {
    puts "  [.c type $item] [lmap v [.c coords $item] {expr {int($v)}}]"
}
.c postscript -file webshop.ps -x 0 -y 0 -width 900 -height 640
puts "canvas saved as webshop.ps"

# --- The shop's database ----------------------------------------------------
set db [lindex [::c::getSubElements [attr $app database]] 0]
foreach {role value} {name shop userName shop hostName localhost port 3306} { set_ $db $role $value }
# A table at a position with {name type} columns; answers {table columns...}.
proc table {db name position args} {
    set t [add $db dataSources DataSourceDB]
    set_ $t name $name
    set_ $t position $position
    set out [list $t]
    foreach {column type} $args {
        set c [add $t columns DBColumn]
        set_ $c name $column
        add $c type $type
        lappend out $c
    }
    return $out
}
proc constant {list value} { set_ [add {*}$list ConstantExpression] value $value }
lassign [table $db customers {0 0} id DBInteger name DBString] customers customerId
lassign [table $db articles {150 0} id DBInteger title DBString price DBDouble] articles articleId title price
lassign [table $db orders {300 0} id DBInteger customer DBInteger article DBInteger] orders - orderCustomer orderArticle
set cheap [add $db dataSources DataSourceProjectionFilter]
set_ $cheap name cheap
set_ $cheap position {0 120}
set_ $cheap sourceDataSource $articles
set_ [add $cheap projectionColumns ColumnProjection] column $title
set less [add $cheap condition BinaryExpression]
set_ $less operator <
set_ [add $less leftOperand ColumnValueExpression] column $price
constant [list $less rightOperand] 10
set first [add $db dataSources LimitDataSource]
set_ $first name first10
set_ $first position {150 140}
set_ $first sourceDataSouce $cheap
constant [list $first minRow] 0
constant [list $first maxRow] 10
set lines [add $db dataSources DataSourceJoin]
set_ $lines name orderlines
set_ $lines position {290 120}
foreach {role value} [list dataSource1 $orders dataSource2 $articles columnRef1 $orderArticle columnRef2 $articleId] {
    set_ $lines $role $value
}
set insert [add $db dataSourceModifications DataSourceInsert]
set_ $insert name neworder
set_ $insert targetDataSource $orders
set who [add $insert formalParams DataSourceFormalParam]
set_ $who name who
add $who type DBInteger
set value [add $insert values DataSourceValue]
set_ $value column $orderCustomer
set_ [add $value expression ParameterValueExpression] parameter $who
set update [add $db dataSourceModifications DataSourceUpdate]
set_ $update name reprice
set_ $update position {200 0}
set_ $update targetDataSource $articles
set value [add $update values DataSourceValue]
set_ $value column $price
constant [list $value expression] 9.99
set same [add $update conditions BinaryExpression]
set_ $same operator =
set_ [add $same leftOperand ColumnValueExpression] column $articleId
constant [list $same rightOperand] 1
set delete [add $db dataSourceModifications DataSourceDelete]
set_ $delete name forget
set_ $delete position {0 110}
set_ $delete targetDataSource $customers
set gone [add $delete conditions UnaryExpression]
set_ $gone operator "not"
set_ [add $gone operand ColumnValueExpression] column $customerId

.c delete all
.c configure -height 700
::c::startProcessor_dataBaseView $db
update
puts "database view: [llength [.c find all]] canvas items"
foreach item [.c find all] {
    puts "  [.c type $item] [lmap v [.c coords $item] {expr {int($v)}}]"
}
.c postscript -file database.ps -x 0 -y 0 -width 900 -height 700
puts "canvas saved as database.ps"
exit 0
