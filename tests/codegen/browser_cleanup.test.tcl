# The headless browser of the site tests (browser.py) leaves nothing of its
# own behind: after a run that reads its visits to the end, and after one
# ended by SIGTERM (as its timeout ends it) while its session is open, no
# folder that the run, ChromeDriver or Chromium made outside the run's
# folder is left and none of their processes runs. What they made is what
# strace saw them make (every mkdir of the run's processes). Each run's
# caller has a fresh home below /tmp (as a runner's user has), which the
# browser, having one of its own, leaves as it was.
set browser [file join [file dirname [file normalize [info script]]] browser.py]
set strace [auto_execok strace]
::t::true "strace is installed (scripts/install-deps.sh)" {expr {$strace ne ""}}
if {$strace eq ""} {
    return
}
set visit {{"frame": "data:text/html,<iframe srcdoc=shown></iframe>"}}

# Polls script every 100 ms until it is true, at most seconds long.
proc await {seconds what script} {
    set until [expr {[clock milliseconds] + 1000 * $seconds}]
    while {![uplevel 1 $script]} {
        if {[clock milliseconds] > $until} { error "timed out waiting for $what" }
        after 100
    }
}
# The processes that the trace names (each line starts with its pid).
proc tracedPids {trace} {
    set fd [open $trace]
    set pids [lsort -unique -integer [lmap line [split [read $fd] \n] {
        if {![regexp {^(\d+) } $line -> pid]} continue
        set pid
    }]]
    close $fd
    return $pids
}
# The folders outside the run's own folder work that the trace shows made
# (a call that another process's interrupted is ended on a line of its own).
proc madeOutside {trace work} {
    set fd [open $trace]
    set made {}
    set pending {}
    foreach line [split [read $fd] \n] {
        if {[regexp {^(\d+) mkdir(?:at)?\((?:AT_FDCWD, )?"(/[^"]*)"(.*)$} $line -> pid path rest]} {
            if {[string match "*<unfinished ...>" $rest]} {
                dict set pending $pid $path
                continue
            }
        } elseif {![regexp {^(\d+) <\.\.\. mkdir(?:at)? resumed>(.*)$} $line -> pid rest]
                  || ![dict exists $pending $pid]} {
            continue
        } else {
            set path [dict get $pending $pid]
            dict unset pending $pid
        }
        if {[regexp {= 0$} $rest] && ![string match $work/* $path]} {
            lappend made $path
        }
    }
    close $fd
    return $made
}
# Whether pid runs: a zombie (dead, not yet reaped by whoever took it
# over) does not.
proc running {pid} {
    expr {![catch {exec cat /proc/$pid/status} status] && [regexp {State:\s*([^Z\s])} $status]}
}
proc children {pid} { string trim [exec cat /proc/$pid/task/$pid/children] }

# Each case: how the run ends (closing its visits, or SIGTERM once it
# answered its visit, its input left open).
foreach {what ending} {
    "a run that reads its visits to the end" close
    "a run ended by SIGTERM while its session is open" term
} {
    set work [exec mktemp -d]
    set home [exec mktemp -d]
    set trace $work/mkdir.trace
    set out $work/out
    set chan [open |[list env HOME=$home timeout 120 {*}$strace -f -qq -e trace=mkdir,mkdirat -e signal=none -o $trace \
        python3 $browser $work >& $out] w]
    puts $chan $visit
    flush $chan
    set answered 0
    catch {
        await 90 "the visit's answer" { expr {[file exists $out] && [string match "frame *" [exec cat $out]]} }
        set answered 1
    }
    set python [children [children [pid $chan]]]
    if {$ending eq "term"} {
        catch {exec kill -TERM {*}$python}
    }
    # Not waited for by close: the trace ends only with the last process
    # it follows, which a run that leaves one never ends.
    fconfigure $chan -blocking 0
    catch {close $chan}
    catch { await 60 "the run to end" { expr {![running $python]} } }
    ::t::check "$what: its visit answered" {set answered} 1
    ::t::check "... no folder made outside the run's folder is left, none in its caller's home" {
        lmap path [madeOutside $trace $work] { if {![file exists $path]} continue; set path }
    } {}
    # Chromium's crash handlers, in sessions of their own, end once they
    # see it gone.
    set left {}
    catch { await 10 "its processes to end" {
        set left [lmap pid [tracedPids $trace] { if {![running $pid]} continue; set pid }]
        expr {![llength $left]}
    } }
    ::t::check "... none of its processes runs" {set left} {}
    foreach pid $left { catch {exec kill -KILL $pid} }
    foreach path [madeOutside $trace $work] { file delete -force $path }
    file delete -force $work $home
}
