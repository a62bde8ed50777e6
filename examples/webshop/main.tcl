# Example start-up script: builds a small web shop model through the ::c
# commands, prints its tree with types and roles, draws its root-view
# diagram on a Tk canvas through drawing procedures of its own, prints the
# canvas items and saves the canvas as PostScript (webshop.ps), and exits.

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
foreach {name color} {stylesheet1 #c0a040 meta1 #40a0c0 database1 #a040c0 navi #40c040} {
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
# Text flow state: x y lineStartX lineHeight width height.
proc ::vlDraw::createText {obj state text opts} { ::vlDraw::flow $obj $state $text _standard black }
proc ::vlDraw::createKeyword {obj state text} {
    if {$text eq "!EOF"} { return $state }
    ::vlDraw::flow $obj $state $text _standard navy
}
proc ::vlDraw::flow {obj state text font color} {
    lassign $state x y x0 lh w h
    lassign [::vlDraw::measure "$text " $font] tw th
    if {[lindex $state 4] != 1 || $w eq ""} {
        .c create text $x $y -text $text -font $font -fill $color -anchor nw -tags [list obj$obj]
    }
    set x [expr {$x + $tw}]
    list $x $y $x0 $th [expr {$x - $x0}] $th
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
exit 0
