# Test helpers for the Tcl tests run by vltest.
#
#   ::t::check NAME SCRIPT EXPECTED       the script's result equals EXPECTED (two long
#                                         lists are told by their first difference)
#   ::t::error NAME SCRIPT EXPECTED       the script fails with exactly EXPECTED
#   ::t::match NAME SCRIPT PATTERN        the result matches the glob PATTERN
#   ::t::cases NAME ROWS                  ROWS: {script ok|error expected} triples
#   ::t::true  NAME SCRIPT                the script's result is a true boolean
#   ::t::memory                           the process's resident memory in KiB
#   ::t::sanitized                        1 when the system runs under AddressSanitizer
#   ::t::unshareCause FAILURE ?REFUSED?   why unshare failed, in the skip lines' words
# Scripts run at global level. ::t::finish prints the count line; vltest
# calls it once the script has run, a script does not. A failing check
# prints its name, the file and line of its call (the innermost outside
# this file: a row of ::t::cases names the call of ::t::cases) and, from
# its second pass through that line on, the pass: "FAIL name (x.test.tcl:12,
# pass 3): ...".
namespace eval ::t {
    variable passed 0
    variable failed 0
    variable passes {}  ;# "file:line" -> checks made there so far
}

# The file and line of the innermost call outside this file, or "".
proc ::t::callSite {} {
    for {set level [info frame]} {$level > 0} {incr level -1} {
        set frame [info frame $level]
        if {[dict get $frame type] eq "source" && [dict exists $frame file]
                && [file tail [dict get $frame file]] ne "testlib.tcl"} {
            return "[file tail [dict get $frame file]]:[dict get $frame line]"
        }
    }
    return ""
}

proc ::t::report {name ok detail} {
    variable passed
    variable failed
    variable passes
    set site [callSite]
    dict incr passes $site
    set pass [dict get $passes $site]
    if {$ok} {
        incr passed
        return
    }
    incr failed
    set at [expr {$pass > 1 ? "$site, pass $pass" : $site}]
    puts "FAIL $name[expr {$at eq "" ? "" : " ($at)"}]: $detail"
}

proc ::t::run {script} {
    set code [catch {uplevel #0 $script} result]
    return [list $code $result]
}

proc ::t::check {name script expected} {
    lassign [run $script] code result
    set ok [expr {$code == 0 && $result eq $expected}]
    if {!$ok && $code == 0 && [set detail [listDifference $expected $result]] ne ""} {
        report $name 0 $detail
        return
    }
    report $name $ok "expected result <$expected>, got [expr {$code ? {error} : {result}}] <$result>"
}

# Two long lists (a view's calls, over 200 characters) that differ, told by
# their first differing element and their lengths; "" for anything else.
proc ::t::listDifference {expected result} {
    if {[string length $expected] + [string length $result] <= 200
            || ![string is list $expected] || ![string is list $result]} {
        return ""
    }
    set i 0
    while {$i < [llength $expected] && $i < [llength $result]
            && [lindex $expected $i] eq [lindex $result $i]} {
        incr i
    }
    if {$i == [llength $expected] && $i == [llength $result]} {
        return ""  ;# equal elements written otherwise
    }
    set tell {{list i} { expr {$i < [llength $list] ? "<[lindex $list $i]>" : "no element"} }}
    return "the lists differ first at index $i ([llength $expected] elements expected,\
        [llength $result] got): expected [apply $tell $expected $i], got [apply $tell $result $i]"
}

proc ::t::error {name script expected} {
    lassign [run $script] code result
    report $name [expr {$code == 1 && $result eq $expected}] \
        "expected error <$expected>, got [expr {$code ? {error} : {result}}] <$result>"
}

proc ::t::match {name script pattern} {
    lassign [run $script] code result
    report $name [expr {$code == 0 && [string match $pattern $result]}] \
        "expected result matching <$pattern>, got [expr {$code ? {error} : {result}}] <$result>"
}

proc ::t::true {name script} {
    lassign [run $script] code result
    report $name [expr {$code == 0 && [string is true -strict $result]}] \
        "expected true, got [expr {$code ? {error} : {result}}] <$result>"
}

proc ::t::cases {name rows} {
    set i 0
    foreach {script kind expected} $rows {
        incr i
        switch -- $kind {
            ok    { check "$name #$i ($script)" $script $expected }
            error { error "$name #$i ($script)" $script $expected }
            match { match "$name #$i ($script)" $script $expected }
            default { report "$name #$i" 0 "unknown kind $kind" }
        }
    }
}

proc ::t::memory {} {
    set fd [open /proc/self/status]
    set status [read $fd]
    close $fd
    regexp {VmRSS:\s+(\d+)} $status -> kib
    return $kib
}

proc ::t::sanitized {} { return $::testSanitized }

# The cause of an unshare that failed with the message failure, as a skip
# line names it: no mount namespace's propagation can be changed where / is
# no mount point (as in a chroot); refused, the system's refusal of the
# namespaces asked (as "no user namespaces"); else unshare's first line.
proc ::t::unshareCause {failure {refused ""}} {
    if {[string match "*cannot change root filesystem propagation*" $failure]} { return "`/` is no mount point" }
    if {$refused ne "" && [string match "*unshare failed:*" $failure]} { return $refused }
    return [lindex [split [string trim $failure] \n] 0]
}

proc ::t::finish {} {
    variable passed
    variable failed
    puts "$passed passed, $failed failed"
}
