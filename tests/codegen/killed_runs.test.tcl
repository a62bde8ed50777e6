# Runs killed (SIGKILL) or failed (EIO) at every system call of the file
# rule, counted, by strace: at the N-th call of each system call the run
# makes, for every N it reaches, and over files an operator changed by
# hand at each call that keeps their owner, group and ACL. Whatever the
# point, no site file has other permissions, owner, group or ACL than a
# complete run gives it, none is torn, every temporary entry is a folder
# its owner's only, and a failed run names the file it could not write;
# the next complete run leaves every file, its text and its permissions as
# a run without the kill or the failure does, and no temporary entry. A
# failing fchmod fails the command with the file's name and leaves the old
# file whole.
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
# The texts and permissions of the files of dir, with the owner and group
# of each regular one, and its access ACL while withAcls is set (from the
# runs over files changed by hand on: an ACL is read by a process of its
# own).
set withAcls 0
proc state {dir} {
    set files [::kr::state $dir]
    set regular {}
    foreach name [dict keys $files] {
        if {[file isfile [file join $dir $name]]} { lappend regular $name }
    }
    set acls {}
    if {$::withAcls} {
        set acls [exec getfacl --omit-header --absolute-names --no-effective {*}[lmap n $regular { file join $dir $n }]]
        set acls [split [string map {\n\n \x01} $acls] \x01]
    }
    foreach name $regular acl $acls {
        set path [file join $dir $name]
        lassign [dict get $files $name] mode text
        dict set files $name [list [list $mode [file attributes $path -owner] [file attributes $path -group] \
            [string trim $acl]] $text]
    }
    return $files
}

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
    lmap name $siteFiles { lindex [dict get $complete $name] 0 0 }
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

# count DIR: the calls of the file rule, counted in a complete run of the
# child into DIR: for each system call, the numbers of its calls (from the
# interpreter's start) that the run makes on the directory, its entries and the files
# it opens there, from the removal of what killed runs left (the first
# call that names the directory) to the printed result. A descriptor is
# the rule's from the call that opened it to the call that closed it: the
# sanitizer build's own pipe takes the numbers the rule closed, and its
# writes into it are not the rule's.
set calls {openat newfstatat getdents64 close statfs mkdir chmod umask write fchmod renameat unlinkat rmdir flock
    lgetxattr fgetxattr fsetxattr fremovexattr fchown}
proc count {dir} {
    global calls
    set trace [file join $dir .. trace-[pid].txt]
    child $dir -o $trace
    set fd [open $trace]
    set lines [split [read $fd] \n]
    close $fd
    file delete $trace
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
    return $counted
}
set counted [count [prepared]]
::t::check "the counted run makes each call of the file rule" {
    lsort [dict keys $counted]
} {close fchmod fgetxattr flock getdents64 lgetxattr mkdir newfstatat openat renameat statfs umask unlinkat write}

# inject KIND PREPARE COUNTED: for each call and each N of COUNTED, a run
# killed or failed there over a directory PREPARE makes, then a complete
# run; the faults of each, by call and N.
proc inject {kind prepare counted} {
    global root complete
    set faults {}
    dict for {call numbers} $counted {
        if {$kind eq "error=EIO" && $call eq "umask"} {
            continue  ;# it cannot fail
        }
        foreach i $numbers {
            set dir [$prepare]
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
    inject signal=KILL prepared $counted
} {}
::t::check "failed at every call: the same, and a failed run names its file" {inject error=EIO prepared $counted} {}

# A failing fchmod: the file's name, the old file whole.
set dir [prepared]
::t::check "a failing fchmod fails the command with the file's name" {
    child $dir -o /dev/null -e inject=fchmod:error=EIO
} [list error "Error during function execution: output file '$dir/globals.php' can't be written."]
::t::check "... the old file keeps its text and permissions" {
    list [modeOf [file join $dir globals.php]] [expr {[::cg::read [file join $dir globals.php]] eq [lindex [dict get $before globals.php] 1]}]
} {00646 1}

# A directory as prepared, then changed by hand: a file given another
# group, one another owner, one a named user's ACL entry, and the
# directory a default ACL, which the others' temporary files get and
# lose. Runs over it killed or failed at each call that gives a file
# what a write over it keeps, which the runs above do not make (before
# and complete as for it).
proc byHand {} {
    set dir [prepared]
    file attributes [file join $dir connect.php] -group www-data
    file attributes [file join $dir site.css] -owner daemon
    exec setfacl -m u:daemon:r-- [file join $dir P.php]
    exec setfacl -d -m u:daemon:r-- $dir
    return $dir
}
if {[exec id -u] == 0 && [auto_execok setfacl] ne ""} {
    set withAcls 1
    set before [state [byHand]]
    set dir [byHand]
    ::t::check "over files changed by hand, a complete run" {lindex [::cg::run $root $dir] 0} ok
    set complete [state $dir]
    set replaced [lsearch -all -inline -exact -not $siteFiles Q.php]
    ::t::check "... keeps the owner, group, ACL and permissions of each" {
        lmap name $replaced { lindex [dict get $complete $name] 0 }
    } [lmap name $replaced { lindex [dict get $before $name] 0 }]
    set kept [dict filter [count [byHand]] script {call -} { expr {$call in {fchown fsetxattr fremovexattr}} }]
    ::t::check "... the counted run makes each call that gives them" {lsort [dict keys $kept]} \
        {fchown fremovexattr fsetxattr}
    ::t::check "... killed at each of them: no wrong file; the next run as a complete one" {
        inject signal=KILL byHand $kept
    } {}
    ::t::check "... failed at each of them: the same, and a failed run names its file" {inject error=EIO byHand $kept} {}
}

::cg::cleanup
