# Test helpers for the Tcl tests run by vltest.
#
#   ::t::check NAME SCRIPT EXPECTED       the script's result equals EXPECTED
#   ::t::error NAME SCRIPT EXPECTED       the script fails with exactly EXPECTED
#   ::t::match NAME SCRIPT PATTERN        the result matches the glob PATTERN
#   ::t::cases NAME ROWS                  ROWS: {script ok|error expected} triples
#   ::t::true  NAME SCRIPT                the script's result is a true boolean
#   ::t::memory                           the process's resident memory in KiB
#   ::t::sanitized                        1 when the system runs under AddressSanitizer
# Scripts run at global level. ::t::finish prints the count line; vltest
# calls it once the script has run, a script does not.
namespace eval ::t {
    variable passed 0
    variable failed 0
}

proc ::t::report {name ok detail} {
    variable passed
    variable failed
    if {$ok} {
        incr passed
    } else {
        incr failed
        puts "FAIL $name: $detail"
    }
}

proc ::t::run {script} {
    set code [catch {uplevel #0 $script} result]
    return [list $code $result]
}

proc ::t::check {name script expected} {
    lassign [run $script] code result
    report $name [expr {$code == 0 && $result eq $expected}] \
        "expected result <$expected>, got [expr {$code ? {error} : {result}}] <$result>"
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

proc ::t::finish {} {
    variable passed
    variable failed
    puts "$passed passed, $failed failed"
}
