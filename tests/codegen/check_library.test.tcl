# A form's check library on either side of the length at which its
# distinct definitions are found through a hashed set (more than 16
# fields' conditions): each definition's function once, the latest first
# named leading, whatever the fields name again.
source [file join [file dirname [info script]] cglib.tcl]

# The page file of a form whose text fields name the definitions c0 ...
# c<n-1> in order, then c0 and c1 again, and one field names none: n + 3
# conditions.
proc checkPage {n} {
    set s [::cg::site]
    set root [dict get $s root]
    set page [::cg::page [dict get $s zone] checks]
    set form [::cg::add [::cg::frameOf $page] components [::cg::new Formular]]
    set defs {}
    for {set i 0} {$i < $n} {incr i} {
        lappend defs [::cg::definition $root c$i "\$error = 'e$i';"]
    }
    set i 0
    foreach d [concat $defs [lrange $defs 0 1]] {
        ::cg::field $form FormularTextElement name f[incr i] label F$i -check $d
    }
    ::cg::field $form FormularTextElement name plain label Plain
    set dir [::cg::freshDir]
    ::cg::run $root $dir
    return [::cg::read $dir/checks.php]
}

# The definitions' functions in the order the file defines them.
proc definedOrder {text} {
    lmap {all name} [regexp -all -inline {function (c[0-9]+)\(} $text] { set name }
}

foreach n {3 13 14 40} {
    set text [checkPage $n]
    set expected {}
    for {set i [expr {$n - 1}]} {$i >= 0} {incr i -1} { lappend expected c$i }
    ::t::check "$n definitions: each defined once, the latest first named first" {definedOrder $text} $expected
    ::t::check "$n definitions: one check call per field that names one" {
        regexp -all {\$condresult = \$condresult \+ (?!array\()} $text
    } [expr {$n + 2}]
}

::cg::cleanup
