# Rewrites the folders of tests/codegen/expected/ from runs of the sites
# their tests compare, built by the same procedures: every file of the
# site, or the files its test compares. Run by scripts/renew-expected.sh
# (vltest renew_expected.tcl, in a scratch folder); a folder of expected/
# without its case here stops it before anything is written.
source [file join [file dirname [info script]] cglib.tcl]

# Each case: its folder, the procedure making its site, the files kept.
set cases {
    action  actionSite  *
    form    formSite    *
    tables  tablesSite  *
    queries querySite   *
    rich    richSite    *
    start   startSite   start.php
    style   styleSite   {site.css site.dat}
}
set known [lmap {case make names} $cases { set case }]
foreach folder [glob -tails -type d -directory [file join $::cg::here expected] *] {
    if {$folder ni $known} { error "expected/$folder has no case in renew_expected.tcl" }
}
foreach {case make names} $cases {
    set s [::cg::$make]
    set dir [::cg::freshDir]
    lassign [::cg::run [dict get $s root] $dir] status message
    if {$status ne "ok"} { error "$case: the run failed: $message" }
    if {$names eq "*"} {
        ::cg::bless $dir $case
    } else {
        set want [file join $::cg::here expected $case]
        foreach name $names { file copy -force [file join $dir $name] $want }
    }
    ::cg::answers
    puts "expected/$case: [llength [::cg::files [file join $::cg::here expected $case]]] files"
}
::cg::cleanup
