# Example start-up script: builds a small web shop model through the ::c
# commands, prints its tree with types and roles, draws its root-view
# diagram and the action view of its action "order" on Tk canvases through
# drawing procedures of its own, prints each canvas's items, saves each as
# PostScript (webshop.ps, order.ps), and exits.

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

# The action "order" takes an order number, runs a PHP script, then the
# database's query "order by id" with that number; when the query fails it
# leads back to the home page.
set database [::c::getFirst [attr $app database]]
set byId [add $database dataSources DataSourceProjectionFilter]
set_ $byId name "order by id"
set orderId [add $byId formalParameters DataSourceFormalParam]
set_ $orderId name orderId
set id [add $order formalParameter WebNodeFormalParam]
set_ $id name id
add $id type DBInteger
set_ [add $order operations PHPOperation] content {<?php $total = 0; ?>}
set query [add $order operations DataBaseOperation]
set_ $query filter $byId
set_ [add $query errorhandler ActionHandler] targetpage $home
set param [add $query params DataSourceActualParam]
set_ $param formalParam $orderId
set_ [add $param expressions WebNodeVariableExpression] content $id

show $root 0
puts "changes seen by the application's handler: $::changes"
puts "element types: [llength [info commands ::c::*_type]], commands in ::c: [llength [info commands ::c::*]]"

# --- The editor's drawing procedures, on the current canvas ----------------
canvas .c -width 900 -height 640 -background gray80
canvas .a -width 380 -height 400 -background gray80
pack .c .a
set ::canvas .c
font create _standard -family Helvetica -size 10
font create _headline -family Helvetica -size 14 -weight bold
foreach {name color} {stylesheet1 #c0a040 meta1 #40a0c0 database1 #a040c0 navi #40c040 php #8080c0} {
    image create photo img::$name -width 24 -height 24
    img::$name put $color -to 0 0 24 24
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
# The first of an element's name and title that is set; none for 0x0.
proc ::vlDraw::getRelativeName {obj from} {
    if {$obj eq "0x0"} { return "" }
    foreach role {name title} {
        foreach a [::c::getSubElements $obj] {
            if {[::c::getRole $a] eq $role && [::c::getValue $a] ne ""} { return [::c::getValue $a] }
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
    $::canvas create $kind {*}$coords {*}$opts -tags [list obj$obj]
}
# Text flow state: x y lineStartX lineHeight measuring width; the end
# marker "!EOF" answers the line's height as element 1 and its width as
# element 5. Items are drawn only when not measuring.
proc ::vlDraw::createText {obj state text opts} { ::vlDraw::flow $obj $state $text _standard black }
proc ::vlDraw::createRefText {obj state text opts} { ::vlDraw::flow $obj $state $text _standard #2050a0 }
proc ::vlDraw::createKeyword {obj state text} {
    if {$text eq "!EOF"} {
        lassign $state x y x0 lh measuring w
        return [list $x $lh $x0 $lh $measuring $w]
    }
    ::vlDraw::flow $obj $state $text _standard navy
}
proc ::vlDraw::flow {obj state text font color} {
    lassign $state x y x0 lh measuring w
    lassign [::vlDraw::measure "$text " $font] tw th
    if {!$measuring} {
        $::canvas create text $x $y -text $text -font $font -fill $color -anchor nw -tags [list obj$obj]
    }
    set x [expr {$x + $tw}]
    list $x $y $x0 [expr {max($lh, $th)}] $measuring [expr {$x - $x0}]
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

# Draws a view on canvas, prints its items under label and saves it as file.
proc draw {label view element canvas file width height} {
    set ::canvas $canvas
    ::c::startProcessor_$view $element
    update
    puts "$label: [llength [$canvas find all]] canvas items"
    foreach item [$canvas find all] {
        puts "  [$canvas type $item] [lmap v [$canvas coords $item] {expr {int($v)}}]"
    }
    $canvas postscript -file $file -x 0 -y 0 -width $width -height $height
    puts "canvas saved as $file"
}
draw "root view" rootView $root .c webshop.ps 900 640
draw "action view" webActionView $order .a order.ps 380 400
exit 0
