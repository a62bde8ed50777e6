# The tests that make namespaces, run where none can be made, as in a
# chroot (whose / is no mount point): a stand-in unshare fails as unshare
# fails there, a user namespace refused, a mount namespace's propagation
# too; any other it makes. Each test says that it skips and why, in the
# suite's words and true of this machine, passes, and leaves nothing in
# its temporary folder.
set here [file dirname [file normalize [info script]]]
if {[exec id -u] != 0} {
    puts "skipped: the tests that make namespaces where none can be made: not root"
    return
}
set stand [exec mktemp -d]
# Their temporary folder, as the system's: every user may pass it.
set tmp [exec mktemp -d]
file attributes $tmp -permissions 01777
set fd [open $stand/unshare w]
puts $fd [string map [list @UNSHARE@ [auto_execok unshare]] {#!/bin/sh
for a; do
    case $a in
        -U|--user|--map-*) echo "unshare: unshare failed: Operation not permitted" >&2; exit 1 ;;
    esac
done
for a; do
    case $a in
        -m|--mount|--mount=*|--mount-proc|--mount-proc=*)
            echo "unshare: cannot change root filesystem propagation: Invalid argument" >&2; exit 1 ;;
    esac
done
exec @UNSHARE@ "$@"}]
close $fd
file attributes $stand/unshare -permissions 0755

foreach name {closed_checkout hand_changed_files namespace_owners site_container site_taking unmapped_run_group} {
    catch {
        exec env PATH=$stand:$::env(PATH) TMPDIR=$tmp [info nameofexecutable] $here/$name.test.tcl 2>@1
    } out
    set lines [split [regsub {\nchild process exited abnormally$} [string trimright $out \n] ""] \n]
    ::t::check "$name where no namespace can be made: it says that it skips, passes, leaves nothing" {
        list [expr {[llength [lsearch -all -glob $lines skipped:*]] > 0 ? "skips" : "no skip"}] \
            [expr {[regexp {^[0-9]+ passed, 0 failed$} [lindex $lines end]] ? "passed" : [join [concat \
                [lsearch -all -inline -glob $lines FAIL*] [lrange $lines end-10 end]] \n]}] \
            [lmap path [glob -nocomplain -directory $tmp * .*] {
                if {[file tail $path] in {. ..}} continue
                file delete -force $path
                file tail $path
            }]
    } {skips passed {}}
    set skips [lsearch -all -inline -glob $lines *skipped:*]
    ::t::check "... its skip lines name the causes in the suite's words, not unshare's, each line whole" {
        list [expr {[llength [lsearch -all -regexp $skips {`/` is no mount point|refuses a user namespace|no user namespaces}]] > 0}] [lmap line $skips {
            if {![regexp {unshare: |Operation not permitted|Invalid argument} $line]
                && [regexp -all {\(} $line] == [regexp -all {\)} $line]} continue
            set line
        }]
    } {1 {}}
    ::t::check "... none says there are no user namespaces where the kernel's setting allows them" {
        expr {[exec cat /proc/sys/user/max_user_namespaces] > 0
            ? [lsearch -all -inline -glob $skips "*no user namespaces*"] : {}}
    } {}
}
file delete -force $stand $tmp
