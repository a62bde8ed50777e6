# Run by exit_in_run.test.tcl in a process of its own (vltest): builds a
# small model for VIEW, runs the view to count its call-backs, then
# runs it once more with "exit STATUS" in one of them: the first, the last, or
# (event) an event handler that the first call-back enters through update.
# Should the process live on, it says so on the standard error.
source [file join $::testSupportDir recorder.tcl]
source [file join $::testSupportDir model.tcl]
namespace import ::model::*
lassign $argv view at status

proc page {name} {
    set p [new WebPage name $name]
    add [add $p frame [::c::Frame_new]] components [new Heading level 1 text $name]
    return $p
}

# The element each view starts on, with a few parts below it.
switch -- $view {
    rootView - codeGen {
        set elem [::c::Root_new]
        set app [add $elem webApp [new WebApplication name shop]]
        foreach {role type} {navigationBar NavigationBar styleSheet StyleSheet meta MetaInformation
                database DataBase} { add $app $role [::c::${type}_new] }
        set zone [add $app webZone [::c::RootWebZone_new]]
        add $zone webTargets [page start]
        add $zone webTargets [page end]
    }
    dataBaseView { set elem [new DataBase userName u] }
    fcDlg {
        set elem [::c::FormularCondition_new]
        add $elem params [new FormularConditionActualParam value x]
    }
    webPageView { set elem [page start] }
    globalFrameView {
        set elem [new GlobalFrame name frame]
        add $elem components [new Heading level 1 text frame]
    }
    navigationBarView { set elem [::c::NavigationBar_new] }
    metaInformation { set elem [new MetaInformation name meta] }
    stylesheetView { set elem [new StyleSheet name site] }
    sspDlg {
        set elem [new StyleSheetPair category Custom attribute a valueCategory Custom]
        add $elem value [::c::CustomValue_new]
    }
    webActionView {
        set elem [new WebAction name act]
        add $elem successpage [::c::ActionHandler_new]
    }
}
set ::rec::outputDirectory ""

# Twice: the root view's first run moves boxes, which later runs do not.
foreach run {1 2} {
    ::rec::reset
    if {[catch {::c::startProcessor_$view $elem} msg]} {
        puts stderr "$view fails: $msg"
        exit 2
    }
}
set ::exitAt [expr {$at eq "last" ? [llength $::rec::log] : 1}]
set ::calls 0
proc ::countCall {} {
    if {[incr ::calls] == $::exitAt} {
        if {$::at ne "event"} { exit $::status }
        after 0 [list exit $::status]
        update
    }
}
foreach name [array names ::rec::bodies] {
    ::rec::answer $name "::countCall\n$::rec::bodies($name)"
}
catch {::c::startProcessor_$view $elem} msg
puts stderr "$view $at: still running after call-back $::calls of [llength $::rec::log]: $msg"
exit 3
