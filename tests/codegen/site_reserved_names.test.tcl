# Form conditions named as the functions the site's session code defines
# (process_stat, store_masks, session_store, session_unstored) and as a
# control, the site's log_text and a name the site leaves free (refuse),
# on PHP's built-in web server (no database: the action has no operation).
# Each condition's function takes its name with a "_" more where the site
# has one of that name; a form whose every field is good goes on to the
# success page, and one field bad (each in turn) refuses the form with
# that condition's error alone. Every wait is bounded; the server is
# stopped at the end, whatever happened.
source [file join [file dirname [info script]] sitelib.tcl]

# {the condition's name, the function the site defines for it}
set conditions {process_stat process_stat_ store_masks store_masks_ session_store session_store_
    session_unstored session_unstored_ log_text log_text_ refuse refuse}

# The page order with a form to the action save (no operation, on to the
# page done): a text field fN per condition, checked by it.
proc namesSite {} {
    set s [::cg::site]
    set root [dict get $s root]
    set zone [dict get $s zone]
    set done [::cg::page $zone done Fertig]
    set save [::cg::action $zone save $done]
    set order [::cg::page $zone order Bestellung]
    set form [::cg::add [::cg::frameOf $order] components [::cg::new Formular action $save]]
    set n 0
    foreach {name -} $::conditions {
        set check [::cg::definition $root $name "if (\$fieldValue !== 'good') { \$error = 'nicht gut: $name'; }"]
        set field [::cg::field $form FormularTextElement name f[incr n] label $name -check $check]
        ::cg::actual WebNodeActualParam $form actualParams [::cg::webFormal $save f$n] Variable $field
    }
    return $s
}
# The form's fields, every one good but the one numbered bad.
proc fields {bad} {
    set fields {}
    for {set n 1} {$n <= [llength $::conditions] / 2} {incr n} { lappend fields f$n [expr {$n == $bad ? "bad" : "good"}] }
    return $fields
}

try {
    ::cg::answers
    set site [::site::generate [namesSite]]
    file mkdir $::site::dir/sessions
    set code [::cg::read [file join $site order.php]]
    foreach {name function} $conditions {
        ::t::check "the condition $name: its function $function, defined once in the form's page" {
            llength [regexp -all -inline "\nfunction $function\\(" "\n[regsub -all -line {^\s+} $code ""]"]
        } 1
    }
    ::site::startWeb $site -d session.save_path=$::site::dir/sessions
    lassign [::site::visit order.php] cookie
    set r [::site::submit order.php $cookie [fields 0]]
    ::t::check "every field good: on to the success page" {list [::site::get $r status] [::site::get $r location]} {303 ./done.php}
    set n 0
    foreach {name -} $conditions {
        set r [::site::submit order.php $cookie [fields [incr n]]]
        ::t::check "the field of $name bad: the form refused with its error alone" {
            set body [::site::get $r body]
            list [::site::get $r status] [regexp -all -inline {nicht gut: [a-z_]+} $body]
        } [list 200 [list "nicht gut: $name"]]
    }
    ::t::check "PHP logged nothing" {string trim [::site::phpLog]} ""
} finally {
    ::site::finish
}
