# The site of the tests of killed and concurrent runs (::kr::site), the
# texts and permissions of a folder's files (::kr::state), the child under
# strace (::kr::child), and, run with a directory and a number of runs
# (default 1), the child that writes the site there that many times and
# prints each run's result; ::kr::copy runs the child from a copy that
# every user may read.
source [file join [file dirname [info script]] cglib.tcl]
namespace eval ::kr {
    variable script [info script]
    variable command [list [info nameofexecutable] $script]  ;# the child's program and script
}
# Copies the child's program and the scripts it reads into folder, readable
# by every user, and runs the child from there from now on (::kr::command,
# ::kr::child): a child run as another user reads them there, also when the
# checkout lies in a folder only its owner may enter.
proc ::kr::copy {folder} {
    variable command
    file mkdir $folder/support $folder/codegen
    file copy {*}[glob -directory $::testSupportDir *.tcl] $folder/support
    file copy [file join [file dirname $::kr::script] cglib.tcl] $::kr::script $folder/codegen
    file copy [info nameofexecutable] $folder/vltest
    exec chmod -R u=rwX,go=rX $folder
    set ::env(WEBVL_TEST_SUPPORT_DIR) $folder/support
    set command [list $folder/vltest [file join $folder codegen [file tail $::kr::script]]]
}
proc ::kr::site {} {
    set s [::cg::site]
    foreach name {P Q} { ::cg::page [dict get $s zone] $name }
    dict get $s root
}
# The texts and permissions of the files of dir.
proc ::kr::state {dir} {
    set files {}
    foreach name [::cg::files $dir] {
        set path [file join $dir $name]
        dict set files $name [list [file attributes $path -permissions] \
            [expr {[file isfile $path] ? [::cg::read $path] : [file type $path]}]]
    }
    return $files
}
# The child writing into dir under strace with the options, under the
# umask mask: its first line (the run's result), or its signal (SIGTERM
# when it has not ended within 300 s).
proc ::kr::child {mask dir args} {
    variable command
    set code [catch {
        exec sh -c {umask "$1" && shift && exec timeout 300 "$@"} sh $mask [auto_execok strace] {*}$args \
            {*}$command $dir
    } out opts]
    if {$code && [lindex [dict get $opts -errorcode] 0] eq "CHILDKILLED"} {
        return [lindex [dict get $opts -errorcode] 2]
    }
    return [lindex [split $out \n] 0]
}
if {[llength $argv]} {
    lassign $argv dir runs
    set site [::kr::site]
    for {set i 0} {$i < ($runs eq "" ? 1 : $runs)} {incr i} {
        puts [::cg::run $site $dir]
    }
    ::t::true "the child ran" {expr 1}
}
