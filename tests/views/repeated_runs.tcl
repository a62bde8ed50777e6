# Memory over repeated runs of one view on an unchanged model, for the
# views' repeated_runs tests (sourced beside their own helpers):
#
#   ::rr::flat NAME VIEW ELEM   runs VIEW on ELEM twenty times, answered
#                               without a log; the process's resident
#                               memory after the last run lies within 1 %
#                               of that after the third (the first runs
#                               fill the interpreter's and the model's
#                               caches; every run releases what the run
#                               before it kept)
#
# In the sanitizer build the allocator holds freed memory back (its
# quarantine) and resident memory says nothing of the system's: there the
# cases are skipped.
namespace eval ::rr {
    variable runs 20
    variable sanitized [::t::sanitized]
}

proc ::rr::flat {name view elem} {
    variable runs
    variable sanitized
    if {$sanitized} {
        puts "skipped $name: resident memory is the sanitizer's"
        return
    }
    set logging $::rec::logging
    ::rec::logging 0
    set code [catch {
        set memory {}
        for {set i 1} {$i <= $runs} {incr i} {
            ::c::startProcessor_$view $elem
            lappend memory [::t::memory]
        }
    } result]
    ::rec::logging $logging
    if {$code} {
        ::t::report $name 0 "run failed: $result"
        return
    }
    set third [lindex $memory 2]
    set last [lindex $memory end]
    ::t::report $name [expr {$last <= $third * 1.01}] \
        "resident memory $third KiB after the third run, $last KiB after run $runs"
}
