# The view stack's pages around a deep run, in the test runner (not part of
# the test suite):
#   build/tests/vltest bench/view_stack_pages.tcl [DEPTH]
# A small model (200 pages) through the root view three times, then a model
# nested DEPTH deep (default 100000, the deepest a run takes), then the small
# one twice more; each line gives the run's fresh pages (minor faults) and
# the view stack's resident KiB after it (its mapping in /proc/self/smaps).
source [file join [file dirname [info script]] .. tests views root rvlib.tcl]

proc stackKiB {} {
    set fd [open /proc/self/smaps]
    set maps [read $fd]
    close $fd
    # The largest mapping is the view stack (a guard page above its reserve).
    set best {0 0}
    foreach line [split $maps \n] {
        if {[regexp {^Size:\s+(\d+) kB} $line -> size]} continue
        if {[regexp {^Rss:\s+(\d+) kB} $line -> rss] && $size > [lindex $best 0]} {
            set best [list $size $rss]
        }
    }
    return [lindex $best 1]
}
proc faults {} {
    set fd [open /proc/self/stat]
    regexp {\) (.*)} [read $fd] -> fields
    close $fd
    return [lindex $fields 7]
}
proc run {what root} {
    set before [faults]
    ::c::startProcessor_rootView $root
    puts "$what: [expr {[faults] - $before}] fresh pages, view stack resident [stackKiB] KiB"
}

set depth [expr {[llength $argv] ? [lindex $argv 0] : 100000}]
set deep [::rv::app]
::rv::nestZones $deep $depth
set small [::rv::app]
for {set i 0} {$i < 200} {incr i} { ::rv::target [dict get $small webZone] WebPage title t$i }
set ::rec::outputDirectory ""
::rec::answer edit::setValue {}
::rec::logging 0
foreach k {1 2 3} { run "ordinary run $k" [dict get $small root] }
run "run $depth deep" [dict get $deep root]
foreach k {1 2} { run "ordinary run $k after it" [dict get $small root] }
