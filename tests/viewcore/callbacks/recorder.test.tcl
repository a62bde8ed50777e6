# The recorder's additions used by the call-back tests: spying on the
# system's own commands, property defaults and object numbers.
source [file join $::testSupportDir recorder.tcl]
set root [::c::Root_new]
::t::check "a spied command is logged and still answers" {
    ::rec::reset
    ::rec::spy c::getClassName
    list [c::getClassName $root] [::rec::calls]
} [list Root [list [list c::getClassName $root]]]
::t::check "a spied command can be answered" {
    ::rec::answer c::getClassName {return Other}
    c::getClassName $root
} Other
::t::check "unspy puts the command back" {
    ::rec::unspy c::getClassName
    ::rec::reset
    list [c::getClassName $root] [::rec::calls] [info commands ::rec::orig::*]
} {Root {} {}}
::t::check "spying on a missing command defines it" {
    ::rec::spy ::no::such
    ::no::such 1
    ::rec::unspy ::no::such
    list [::rec::calls] [info commands ::no::such]
} {{{::no::such 1}} {}}
::t::check "a missing property answers the default" {
    ::vlProperty::get 0x1 colour blue
} blue
::t::check "objects answer their number" {
    list [::vlDraw::createObject 0x0 line {0 0 1 1} {} {}] [::vlDraw::createObject 0x0 line {} {} {}]
} {1 2}
::t::cases "the region covered between two flow states" {
    {::vlDraw::getTextRegion {10 20} {45 20}}           ok {10 20 45 34}
    {::vlDraw::getTextRegion {10 20 extra} {5 48 more}} ok {10 20 5 62}
    {::vlDraw::getTextRegion {} {}}                     ok {0 0 0 14}
    {::vlDraw::getTextRegion "\{" {abc def}}            ok {0 0 0 14}
}
::t::check "model procedures that answer a handle answer the null handle" {
    list [c::getSubElement 0x0 title] [::vlDraw::getNamespace 0x0]
} {0x0 0x0}
