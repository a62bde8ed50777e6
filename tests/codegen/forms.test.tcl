# Forms byte for byte: forms of every element kind with shared check
# functions and the mapping its target prints; the reports of a variable
# expression without content; forms outside pages and forms sharing a
# target.
source [file join [file dirname [info script]] cglib.tcl]

# 1. The page order (checks P, Q, P, none; two checkboxes, a radio group
# of three, a select of each option source; a password field in a form of
# its own, sent to the action login) and the page thanks that prints the
# form's four parameters.
set s [::cg::formSite]
set dir [::cg::freshDir]
::t::check "form: runs" {::cg::run [dict get $s root] $dir} [list ok [file join $dir globals.php]]
::t::check "form: every file as expected" {::cg::compare $dir form} {}
set order [::cg::read $dir/order.php]
::t::check "form: each check function defined once, the later first named first" {
    list [regexp -all {function notEmpty\(} $order] [regexp -all {function maxLength\(} $order] \
        [expr {[string first "function maxLength" $order] < [string first "function notEmpty" $order]}] \
        [regexp -all {function unused\(} $order]
} {1 1 1 0}
::t::check "form: one check call per element that names a definition" {
    regexp -all {\$condresult = \$condresult \+ (?!array\()} $order
} 3
::t::check "form: the variable without content reports itself twice" {
    llength [lsearch -all -inline [lmap c [::rec::calls vlMessage::add] { lrange $c 2 end }] {2 WebNodeVariableExpression}]
} 2

# 2. Two forms name one target page: the page prints the mapping of the
# form visited last; a form in a global frame is sent to the address it
# was requested by.
set s [::cg::site]
set zone [dict get $s zone]
set home [::cg::page $zone home]
set target [::cg::page $zone target]
set formal [::cg::webFormal $target q]
foreach value {first second} {
    set form [::cg::add [::cg::frameOf $home] components [::cg::new Formular action $target]]
    ::cg::actual WebNodeActualParam $form actualParams $formal Constant $value
}
set g [::cg::add [dict get $s app] frames [::cg::new GlobalFrame name g]]
::cg::add $g components [::cg::new Formular action $home]
set dir [::cg::freshDir]
::cg::run [dict get $s root] $dir
::t::match "two forms, one target: the later form's mapping" {::cg::read $dir/target.php} {*<?php
*   $q = "second";
*?>*}
::t::check "... the earlier one's nowhere" {string first {"first"} [::cg::read $dir/target.php]} -1
::t::match "a form of a global frame: sent to the requested address" {::cg::read $dir/GlobalFrame_g.php} \
    "*<form class='' action='' method='GET'>*"

::cg::cleanup
