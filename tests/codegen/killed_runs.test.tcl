# Runs killed (SIGKILL) or failed (EIO) at every system call of the file
# rule, counted, by strace: at the N-th call of each system call the run
# makes, for every N it reaches. Whatever the point, no site file has
# other permissions than a complete run gives it, none is torn, every
# temporary entry is a folder its owner's only, and a failed run names the
# file it could not write; the next complete run leaves every file, its
# text and its permissions as a run without the kill or the failure does,
# and no temporary entry. A failing fchmod fails the command with the
# file's name and leaves the old file whole.
source [file join [file dirname [info script]] killed_run_child.tcl]
set strace [auto_execok strace]
::t::true "strace is installed (scripts/install-deps.sh)" {expr {$strace ne ""}}
if {$strace eq ""} {
    return
}
set root [::kr::site]
set mask [string trim [exec sh -c umask]]
set newMode [format %05o [expr {0666 & ~$mask}]]
set siteFiles {P.php Q.php connect.php globals.php meta.dat navigationbar.php site.css}
# Permissions set on the files of an earlier run; globals.php's one the
# umask would take away part of, so that it is set by fchmod.
set oldModes [dict create P.php 00640 connect.php 00600 globals.php 00646 site.css 00604]
proc modeOf {path} { file attributes $path -permissions }
proc plant {path text} { set fd [open $path w]; puts -nonewline $fd $text; close $fd }
proc state {dir} { ::kr::state $dir }

# A directory as an earlier run left it, its files' permissions changed,
# P.php's text another and Q.php gone (written anew).
proc prepared {} {
    global root oldModes
    set dir [::cg::freshDir]
    ::cg::run $root $dir
    dict for {name mode} $oldModes { file attributes [file join $dir $name] -permissions $mode }
    plant [file join $dir P.php] "old page"
    file delete [file join $dir Q.php]
    return $dir
}
set before [state [prepared]]
set dir [prepared]
::t::check "a complete run" {lindex [::cg::run $root $dir] 0} ok
set complete [state $dir]
::t::check "... gives the old files their permissions, a new file a new file's" {
    lmap name $siteFiles { lindex [dict get $complete $name] 0 }
} [list 00640 $newMode 00600 00646 $newMode $newMode 00604]

# What is wrong with dir after a run that was killed or failed: a site
# file with other permissions than the complete run's, or with a text
# neither the old one nor the new, a temporary entry that is no folder of
# its owner's only, anything else.
proc faults {dir} {
    global before complete
    set faults {}
    dict for {name entry} [state $dir] {
        if {[dict exists $complete $name]} {
            set want [dict get $complete $name]
            if {[lindex $entry 0] ne [lindex $want 0]} {
                lappend faults "$name has [lindex $entry 0]"
            } elseif {$entry ne $want && !([dict exists $before $name] && $entry eq [dict get $before $name])} {
                lappend faults "$name is torn"
            }
        } elseif {![regexp {^\.vltmp\.[A-Za-z0-9]{6}$} $name] || ([scan [lindex $entry 0] %o] & 0170077) != 040000} {
            lappend faults "$name ([lindex $entry 0]) stays"
        }
    }
    return $faults
}

# The child under strace with umask as here.
proc child {dir args} { ::kr::child $::mask $dir {*}$args }

# The calls of the file rule, counted in a complete run of the child: for
# each system call, the numbers of its calls (from the interpreter's
# start) that the run makes on the directory, its entries and the files
# it opens there, from the removal of what killed runs left (the first
# call that names the directory) to the printed result. A descriptor is
# the rule's from the call that opened it to the call that closed it: the
# sanitizer build's own pipe takes the numbers the rule closed, and its
# writes into it are not the rule's.
set dir [prepared]
set trace [file join $dir .. trace-[pid].txt]
child $dir -o $trace
set fd [open $trace]
set lines [split [read $fd] \n]
close $fd
file delete $trace
set calls {openat newfstatat getdents64 close statfs mkdir chmod umask write fchmod renameat unlinkat rmdir flock}
set counted {}
set seen {}
set inRun 0
set fds {}
foreach line $lines {
    if {![regexp {^([a-z0-9_]+)\((\w*)} $line -> call arg] || $call ni $calls} {
        if {[string match {write(1, "ok *} $line]} {
            set inRun 0
        }
        continue
    }
    dict incr seen $call
    if {[string first "\"$dir" $line] >= 0 && !$inRun && [dict size $counted] == 0} {
        set inRun 1
    }
    if {$inRun && ($call eq "umask" || [string first "\"$dir" $line] >= 0 || $arg in $fds)} {
        dict lappend counted $call [dict get $seen $call]
        if {$call eq "openat" && [regexp {= (\d+)$} $line -> opened]} {
            lappend fds $opened
        } elseif {$call eq "close"} {
            set fds [lsearch -all -inline -exact -not $fds $arg]
        }
    }
}
::t::check "the counted run makes each call of the file rule" {
    lsort [dict keys $counted]
} {close fchmod flock getdents64 mkdir newfstatat openat renameat statfs umask unlinkat write}

# inject KIND: for each call and each N, a run killed or failed there,
# then a complete run; the faults of each, by call and N.
proc inject {kind} {
    global counted root complete
    set faults {}
    dict for {call numbers} $counted {
        if {$kind eq "error=EIO" && $call eq "umask"} {
            continue  ;# it cannot fail
        }
        foreach i $numbers {
            set dir [prepared]
            set result [child $dir -o /dev/null -e inject=$call:$kind:when=$i]
            if {$kind eq "signal=KILL" ? $result ne "SIGKILL" : !(
                    [lindex $result 0] eq "ok" || [regexp "^Error during function execution: output file '[string map {. \\.} $dir]/\[^/\]+' can't be (opened|written)\\.\$" [lindex $result 1]])} {
                lappend faults "$call $i: $result"
            }
            foreach f [faults $dir] { lappend faults "$call $i: $f" }
            set next [::cg::run $root $dir]
            if {[lindex $next 0] ne "ok" || [state $dir] ne $complete} {
                lappend faults "$call $i: the next run gives $next, [state $dir]"
            }
        }
    }
    return $faults
}
::t::check "killed at every call: no wrong permissions, no torn file, no readable temporary file; the next run as a complete one" {
    inject signal=KILL
} {}
::t::check "failed at every call: the same, and a failed run names its file" {inject error=EIO} {}

# A failing fchmod: the file's name, the old file whole.
set dir [prepared]
::t::check "a failing fchmod fails the command with the file's name" {
    child $dir -o /dev/null -e inject=fchmod:error=EIO
} [list error "Error during function execution: output file '$dir/globals.php' can't be written."]
::t::check "... the old file keeps its text and permissions" {
    list [modeOf [file join $dir globals.php]] [expr {[::cg::read [file join $dir globals.php]] eq [lindex [dict get $before globals.php] 1]}]
} {00646 1}

::cg::cleanup
