# Runs that write one site into one folder at once, in processes of their
# own: each run first removes what killed runs left, but never the private
# folder of a run still alive, so every run succeeds and the folder ends as
# one complete run leaves it, with no temporary entry.
source [file join [file dirname [info script]] killed_run_child.tcl]
set root [::kr::site]
set clean [::cg::freshDir]
::cg::run $root $clean
set complete [::kr::state $clean]

# A run that another writes the same site while it is halfway: at the
# first call-back of the scripts that finds its folder made (the site's
# first files written, its pages' not yet), a child
# process writes the site into the folder to its end; the run goes on and
# succeeds.
set dir [::cg::freshDir]
set other ""
::rec::answer getErrorLink {
    if {$::other eq "" && [llength [glob -nocomplain -directory $::dir .vltmp.*]]} {
        set ::otherSaw [::cg::files $::dir]
        set ::other [exec [info nameofexecutable] $::kr::script $::dir 2>@stderr]
    }
    return login
}
::t::check "a run that another run writes the site under while it is halfway" {
    lindex [::cg::run $root $dir] 0
} ok
::t::check "... the other run, started while this one's folder stood, succeeds" {
    list [lindex [split $other \n] 0] [llength [lsearch -all $otherSaw .vltmp.*]]
} [list [list ok [file join $dir globals.php]] 1]
::t::check "... the folder as one complete run leaves it" {expr {[::kr::state $dir] eq $complete}} 1
::cg::answers

# Two to four runs at once, each process writing the site RUNS times into
# the folder: every run ok, the folder as one complete run leaves it.
set runs 25
proc together {dir processes} {
    global runs
    set pipes [lmap i [lrepeat $processes x] {
        open |[list [info nameofexecutable] $::kr::script $dir $runs 2>@stderr] r
    }]
    set results {}
    foreach pipe $pipes {
        set lines [split [read $pipe] \n]
        close $pipe
        lappend results {*}[lrange $lines 0 [expr {$runs - 1}]]
    }
    return $results
}
foreach processes {2 3 4} {
    set dir [::cg::freshDir]
    set results [together $dir $processes]
    set ok [list ok [file join $dir globals.php]]
    ::t::check "$processes processes writing the site into one folder at once: every run ok" {
        list [llength $results] [lsearch -all -inline -exact -not $results $ok]
    } [list [expr {$processes * $runs}] {}]
    ::t::check "... the folder as one complete run leaves it" {expr {[::kr::state $dir] eq $complete}} 1
}
::cg::cleanup
