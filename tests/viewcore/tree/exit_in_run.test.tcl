# "exit STATUS" from a script during a view run ends the process with that
# status, in the sanitizer build without a leak report: each of the eleven
# views, in a process of its own, exits in its first or its last call-back
# or in an event handler that a call-back enters.
set child [file join [file dirname [info script]] exit_in_run_child.tcl]
# The child's exit status and its standard error, less the sanitizer's
# warning that it does not fully support swapcontext.
proc exitOf {view at status} {
    global child
    set errFile [file join [pwd] exit-in-run-[pid].err]
    if {[catch {exec [info nameofexecutable] $child $view $at $status 2>$errFile} out opts]} {
        lassign [dict get $opts -errorcode] kind - code
        if {$kind ne "CHILDSTATUS"} { set code "$kind $out" }
    } else {
        set code 0
    }
    set fd [open $errFile]
    set err [lsearch -all -inline -not [split [read $fd] \n] "*support makecontext/swapcontext*"]
    close $fd
    file delete $errFile
    list $code [string trim [join $err \n]]
}
set rows {}
foreach view {rootView codeGen dataBaseView fcDlg webPageView globalFrameView navigationBarView
        metaInformation stylesheetView sspDlg webActionView} {
    foreach {at status} {first 7 last 7 event 7 last 0} {
        lappend rows [list exitOf $view $at $status] ok [list $status {}]
    }
}
::t::cases "exit during a view run" $rows
