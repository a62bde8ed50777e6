# Web action files byte for byte: the mapping of the form that sends to
# the action, database operations of one modification, a PHP operation
# with error handlers; an action without operations; no mapping left over
# from an earlier run; a name leaving the output directory.
source [file join [file dirname [info script]] cglib.tcl]

# 1. The action save and the action empty.
set s [::cg::actionSite]
set dir [::cg::freshDir]
::t::check "action: runs" {::cg::run [dict get $s root] $dir} [list ok [file join $dir globals.php]]
::t::check "action: every file as expected" {::cg::compare $dir action} {}
set save [::cg::read $dir/save.php]
::t::check "action: the modification's function once, called twice" {
    list [regexp -all {function addPerson\(} $save] [regexp -all {\n *addPerson\(\$name, \$city\);} $save]
} {1 2}
::t::check "action: a handler's function once per page, each activated in list order, the database operations' too" {
    list [regexp -all {function oopsErrorHandler\(} $save] [regexp -all {function laterErrorHandler\(} $save] \
        [regexp -all -inline {set_error_handler\("[a-z]+ErrorHandler"\)} $save]
} [list 1 1 [list {set_error_handler("oopsErrorHandler")} {set_error_handler("oopsErrorHandler")} \
    {set_error_handler("oopsErrorHandler")} {set_error_handler("laterErrorHandler")} {set_error_handler("oopsErrorHandler")}]]
::t::match "the form's page includes the action once the checks pass" {::cg::read $dir/start.php} \
    "*/\\* Einbinden der aufgerufenen Action \\*/\n*\$form_checked_action = 'save.php';\n*include(\"save.php\");\n*<form class='' action='./start.php<?php *' method='POST'>*"

# 2. The form taken out: the next run's action file has no mapping.
::c::extract [dict get $s form]
set dir [::cg::freshDir]
::cg::run [dict get $s root] $dir
::t::check "no form names the action: no mapping left from the run before" {
    set text [::cg::read $dir/save.php]
    list [regexp {include_once\('connect.php'\);\n(?:[^\n]*\n){5} *if \(!headers_sent\(\) && [^\n]*\n(?:[^\n]*\n){3} *exit;\n *\}\n *\n} $text] \
        [string first {$_REQUEST['who']} $text]
} {1 -1}

# 3. An action's name that would leave the output directory is refused.
set s [::cg::site]
::cg::action [dict get $s zone] ../evil [::cg::page [dict get $s zone] home]
set dir [::cg::freshDir]
::t::check "an action named ../evil is refused" {::cg::run [dict get $s root] $dir} \
    {error {Error during function execution: file name '../evil.php' leaves the output directory}}
::t::check "... before any file is written" {::cg::files $dir} {}

::cg::cleanup
