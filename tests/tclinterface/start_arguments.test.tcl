# Every view's start command with too few and too many arguments: it fails
# with the count named, before any script call, and the next run of the
# view makes the calls of a normal run.
source [file join [file dirname [info script]] viewlib.tcl]

::vw::settle
foreach {view elem} $::vw::subjects {
    set normal [::vw::run $view $elem]
    foreach arguments [list {} [list $elem $elem] [list $elem $elem $elem]] {
        ::rec::reset
        ::t::error "startProcessor_$view with [llength $arguments] arguments" \
            [list ::c::startProcessor_$view {*}$arguments] "Function 'startProcessor_$view' needs 1 parameters."
        ::t::check "... no call made" {set ::rec::log} {}
        ::t::check "... the next run a normal one" {::vw::run $view $elem} $normal
    }
}
::t::check "every start command has its view's subject" {
    lsort [lmap c [info commands ::c::startProcessor_*] { string range [namespace tail $c] 15 end }]
} [lsort [dict keys $::vw::subjects]]
