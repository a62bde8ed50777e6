# Run by scripts/held-after-runs.sh under valgrind's memcheck:
#   vltest scripts/held_after_runs.tcl TESTFILE|codeGen RUNS OUTDIR
# Runs a view's repeated-runs test (tests/views/*/repeated_runs.test.tcl)
# with each of its cases made a leak check instead: a search of the heap
# before the case's runs, RUNS runs of the view, one run of the form
# condition dialog on an empty condition (so that no tree of the view's
# stays), and a search of what was added since, each into a file of
# OUTDIR (check-N.txt) through vgdb. "codeGen" does the same for the code
# generator on the rich site of tests/codegen/cglib.tcl.
lassign $argv testFile runs outDir
namespace eval ::held {
    variable condition {}
    variable checks 0
}
# A search of the heap by memcheck's gdbserver, its report into a file:
# this process reads no pipe while the search runs.
proc ::held::search {args} {
    variable checks
    set out [file join $::outDir check-[incr checks].txt]
    catch {exec vgdb --pid=[pid] leak_check {*}$args >& $out}
    return $out
}
proc ::held::check {name view elem} {
    global runs
    set logging $::rec::logging
    ::rec::logging 0
    search summary
    for {set i 0} {$i < $runs} {incr i} {
        if {$view eq "codeGen"} { ::cg::run $elem $::held::dir } else { ::c::startProcessor_$view $elem }
    }
    variable condition
    if {$condition eq ""} { set condition [::c::FormularCondition_new] }
    ::c::startProcessor_fcDlg $condition
    puts "$name ($view), $runs runs: [search full reachable increased]"
    ::rec::logging $logging
}
# The repeated-runs helpers are sourced by the test: their check replaced.
rename source ::held::source
proc source {path} {
    uplevel 1 [list ::held::source $path]
    if {[string match *repeated_runs.tcl $path]} {
        proc ::rr::flat {name view elem} { ::held::check $name $view $elem }
    }
}
if {$testFile eq "codeGen"} {
    source [file join [file dirname [info script]] .. tests codegen cglib.tcl]
    set ::held::dir [::cg::freshDir]
    ::held::check "code generator, the rich site" codeGen [dict get [::cg::richSite] root]
    ::cg::cleanup
} else {
    source $testFile
}
