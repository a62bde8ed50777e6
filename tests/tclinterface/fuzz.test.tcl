# Seeded random calls of every ::c command with arguments drawn from live
# handles of every kind, dead or invented handles and odd texts. Every call
# must end with a result or one of the system's error texts.
expr {srand(20261215)}
proc pick {pool} { lindex $pool [expr {int(rand() * [llength $pool])}] }

set elements {}
foreach type {Root WebApplication RootWebZone WebPage Frame Paragraph WebRole Component DataSource Table} {
    lappend elements [::c::${type}_new]
}
set pool [list 0x0 0 {} abc xyz (nil) -5 0x1 0xdeadbeef {a b} \{ \[ 12 3.5 ü 0x[string repeat f 20]]
set ::hits 0
foreach script {{incr ::hits} {error boom} {::c::getParent}} {
    lappend pool [::c::ChangeHandler_new $script]
}
proc refreshPool {} {
    global pool elements
    foreach e $elements {
        lappend pool $e [::c::getTypeId $e]
        foreach a [::c::getSubElements $e] {
            lappend pool $a
            if {[::c::isAggregate $a]} { lappend pool [::c::getEOL $a] }
        }
    }
}
refreshPool

set commands [lmap c [info commands ::c::*] {
    # Element creation is exercised separately; keep the pool bounded.
    if {[string match *_new $c] && $c ne "::c::ChangeHandler_new"} continue
    if {[string match *startProcessor_* $c]} continue
    set c
}]
set prefixes {{Function '} {Parameter } {Error during function execution: }}
set bad {}
set calls 0
for {set i 0} {$i < 4000} {incr i} {
    set cmd [pick $commands]
    set argc [expr {int(rand() * 4)}]
    if {rand() < 0.8} {
        # mostly the right count, to get past the count check
        set argc [llength [info commands $cmd]]
        catch {$cmd} msg
        regexp {needs (\d+) parameters} $msg -> argc
    }
    set args {}
    for {set k 0} {$k < $argc} {incr k} { lappend args [pick $pool] }
    incr calls
    if {[catch {$cmd {*}$args} msg]} {
        set ok 0
        foreach p $prefixes {
            if {[string first $p $msg] == 0} { set ok 1 }
        }
        if {!$ok} { lappend bad [list $cmd $args $msg] }
    }
    if {$i % 500 == 0} {
        lappend elements [::c::WebPage_new] [::c::Frame_new]
        refreshPool
    }
}
::t::check "every call ended with a result or a system error ($calls calls)" {lrange $bad 0 4} {}
