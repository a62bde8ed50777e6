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
#   ::t::unshareCause FAILURE ?user?      why unshare failed, in the skip lines' words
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
# no mount point (as in a chroot); with kind user (a user namespace asked),
# a refusal of it as this machine refuses it (::t::userNamespaceRefusal);
# else unshare's first line.
proc ::t::unshareCause {failure {kind ""}} {
    if {[string match "*cannot change root filesystem propagation*" $failure]} { return "`/` is no mount point" }
    if {$kind eq "user" && [string match "*unshare failed:*" $failure]} { return [userNamespaceRefusal] }
    return [lindex [split [string trim $failure] \n] 0]
}
# Why the kernel refuses this process a user namespace, as measured here:
# the kernel's settings (none allowed, or none but root's), a seccomp
# filter, or a chroot, whose process the kernel refuses one: a / that is
# no mount's root (no line of /proc/self/mountinfo mounts on /) is no
# mount namespace's root. A chroot onto a mount point is told by pid 1's
# root, which root alone may read, where pid 1 stands outside the chroot.
# Elsewhere, the settings allowing them and no filter found, the refusal
# itself is named.
proc ::t::userNamespaceRefusal {} {
    set setting {{path} { expr {[catch {open $path} f] ? "" : [string trim [read $f][close $f]]} }}
    if {[apply $setting /proc/sys/user/max_user_namespaces] eq "0"} { return "no user namespaces (user.max_user_namespaces is 0)" }
    if {[exec id -u] != 0 && [apply $setting /proc/sys/kernel/unprivileged_userns_clone] eq "0"} {
        return "no user namespaces but root's (kernel.unprivileged_userns_clone is 0)"
    }
    if {[regexp -line {^Seccomp:\s*2$} [apply $setting /proc/self/status]]} { return "a seccomp filter refuses a user namespace" }
    set mounts [apply $setting /proc/self/mountinfo]
    if {$mounts ne "" && ![llength [lsearch -all -inline -index 4 [lmap line [split $mounts \n] { expr {[llength $line] > 4 ? $line : [continue]} }] /]]} {
        return "a chroot refuses a user namespace: `/` is no mount point"
    }
    # pid 1's root, which root may read: another than ours is a chroot.
    if {![catch {list [file stat /proc/1/root/ one] [file stat / ours]}] &&
            ([dict get [array get one] dev] != [dict get [array get ours] dev] ||
             [dict get [array get one] ino] != [dict get [array get ours] ino])} {
        return "a chroot refuses a user namespace: this process's `/` is not pid 1's"
    }
    return "the kernel refuses a user namespace here, though its settings allow them"
}

proc ::t::finish {} {
    variable passed
    variable failed
    puts "$passed passed, $failed failed"
}
