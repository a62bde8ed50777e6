# The site of killed_runs.test.tcl (::kr::site), and, run with a directory
# (under strace, which kills it or fails a system call at the N-th call of
# one), the child that writes it there and prints the run's result.
source [file join [file dirname [info script]] cglib.tcl]
namespace eval ::kr {}
proc ::kr::site {} {
    set s [::cg::site]
    foreach name {P Q} { ::cg::page [dict get $s zone] $name }
    dict get $s root
}
if {[llength $argv]} {
    lassign $argv dir
    puts [::cg::run [::kr::site] $dir]
    ::t::true "the child ran" {expr 1}
}
