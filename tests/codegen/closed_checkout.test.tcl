# The tests that run a process as another user (nobody, www-data, a user
# namespace's plain user), run from a checkout in a folder that only its
# owner may enter, as a clone in root's home or in a folder of mktemp -d
# lies: in a mount namespace of its own, a tmpfs of mode 700 covers the
# folder holding the checkout, and the checkout (and the build, where it
# lies beside the checkout) is bound back at its path. Each passes there.
# Every test file that runs a process as another user is among them
# (a container of container_root.sh runs Debian's pool and nginx as
# www-data; client_ports, run by a plain user, a user namespace's root).
set checkout [file normalize [file join [file dirname [info script]] .. ..]]
set others {codegen/client_ports codegen/hand_changed_files codegen/namespace_owners codegen/site_apache codegen/site_container codegen/site_fpm_haproxy
    codegen/site_redis_password codegen/site_session_store codegen/site_session_writes codegen/site_taking codegen/unmapped_run_group}

proc text {path} {
    set fd [open $path]
    try { read $fd } finally { close $fd }
}
::t::check "the test files that run a process as another user (setpriv, a server's user) are those run here" {
    lsort [lmap path [split [exec find $checkout/tests -name *.test.tcl] \n] {
        if {$path eq [file normalize [info script]]
            || ![regexp {setpriv|unshare --user|-user |User www-data|container_root\.sh} [text $path]]} continue
        string map [list $checkout/tests/ "" .test.tcl ""] $path
    }]
} [list {*}$others]

# Whether path is folder or lies in it.
proc within {path folder} { expr {$path eq $folder || [string match [string trimright $folder /]/* $path]} }
# The command prefix that runs its command in a mount namespace where the
# folder covered is a tmpfs of mode 700 holding only its entries, each
# bound back, in the folder dir.
proc closed {covered entries dir} {
    list unshare --mount sh -c {
        set -e
        covered=$1 dir=$2 stage=$(mktemp -d)
        shift 2
        for e; do [ "$e" = -- ] && break; mkdir "$stage/$e"; mount --bind "$covered/$e" "$stage/$e"; done
        mount -t tmpfs -o mode=700 tmpfs "$covered"
        for e; do
            [ "$e" = -- ] && break
            mkdir "$covered/$e"; mount --move "$stage/$e" "$covered/$e"; rmdir "$stage/$e"; shift
        done
        shift
        rmdir "$stage"
        cd "$dir"
        exec "$@"
    } sh $covered $dir {*}$entries --
}

set covered [file dirname $checkout]
set temporary [file normalize [expr {[info exists ::env(TMPDIR)] && $::env(TMPDIR) ne "" ? $::env(TMPDIR) : "/tmp"}]]
set program [file normalize [info nameofexecutable]]
# The entries of the covered folder that the runs need: the checkout's
# and the build's.
set entries [lsort -unique [lmap path [list $checkout $program] {
    if {![within $path $covered]} continue
    lindex [file split [string range $path [string length $covered] end]] 1
}]]
set why ""
if {[exec id -u] != 0} {
    set why "not root"
} elseif {$covered eq "/" || [within /tmp $covered] || [within $temporary $covered]} {
    set why "the checkout's folder $covered holds the system's temporary folder or the tests' ($temporary)"
} elseif {[catch {exec {*}[closed $covered $entries [pwd]] true} failure]} {
    set why "a mount namespace with a tmpfs over $covered cannot be made here ([::t::unshareCause $failure])"
}
if {$why ne ""} {
    puts "skipped: the tests run from a checkout in a folder only its owner may enter: $why"
    return
}
set prefix [closed $covered $entries [pwd]]
::t::check "there the checkout's folder is root's alone: root reads the checkout, nobody does not" {
    lmap as {{} {setpriv --reuid=65534 --regid=65534 --clear-groups}} {
        expr {![catch {exec {*}$prefix {*}$as test -r $checkout/README.md}]}
    }
} {1 0}
foreach name $others {
    catch {exec {*}$prefix $program $checkout/tests/$name.test.tcl 2>@1} out
    set lines [split [regsub {\nchild process exited abnormally$} [string trimright $out \n] ""] \n]
    foreach line [lsearch -all -inline -glob $lines skipped:*] { puts "[file tail $name]: $line" }
    # Its failures, then the end of what it printed.
    ::t::check "$name passes there" {
        expr {[regexp {^[0-9]+ passed, 0 failed$} [lindex $lines end]] ? "passed" : [join [concat \
            [lsearch -all -inline -glob $lines FAIL*] [lsearch -all -inline -not -glob [lrange $lines end-30 end] FAIL*]] \n]}
    } passed
}
