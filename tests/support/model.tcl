# Building small models through the ::c commands, for the Tcl tests; a test
# or helper file sources it and imports the commands where it calls them
# (namespace import ::model::*).
#
#   attr ELEM ROLE              the attribute object of ELEM with that role
#   add ELEM ROLE CHILD         appends CHILD to the list ROLE of ELEM; answers CHILD
#   new TYPE ?ROLE VALUE ...?   a new element of TYPE with those values set
namespace eval ::model {
    namespace export attr add new
}

proc ::model::attr {elem role} {
    foreach a [::c::getSubElements $elem] {
        if {[::c::getRole $a] eq $role} { return $a }
    }
    error "no attribute $role of [::c::getClassName $elem]"
}

proc ::model::add {elem role child} {
    ::c::insertBefore_internal [::c::getEOL [attr $elem $role]] $child
    return $child
}

proc ::model::new {type args} {
    set e [::c::${type}_new]
    foreach {role value} $args { ::c::setValue_internal [attr $e $role] $value }
    return $e
}
