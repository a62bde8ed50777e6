# Example start-up script: builds a small web shop model through the ::c
# commands, prints its tree with types and roles, and exits.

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
add $zone webTargets WebPage

show $root 0
puts "changes seen by the application's handler: $::changes"
puts "element types: [llength [info commands ::c::*_type]], commands in ::c: [llength [info commands ::c::*]]"
exit 0
