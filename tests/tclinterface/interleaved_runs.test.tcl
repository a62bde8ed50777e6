# A view's run does not depend on the run of another view before it, on
# the same model: after every other view, each view makes the calls it
# makes after its own run.
source [file join [file dirname [info script]] viewlib.tcl]

::vw::settle
foreach {view elem} $::vw::subjects {
    set normal($view) [::vw::run $view $elem]
}
foreach {view elem} $::vw::subjects {
    foreach {before other} $::vw::subjects {
        if {$before eq $view} continue
        ::vw::run $before $other
        ::t::check "$view after $before" {::vw::run $view $elem} $normal($view)
    }
}
