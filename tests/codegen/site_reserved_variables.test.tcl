# Action and page parameters named as the variables the site's own code
# uses at the top level of a page or an action (the session code's, the
# form's, the error page's, the compat layer's link), with two controls:
# the site's $link, renamed since long, and a name the site leaves free
# (note). On PHP's built-in web server, without a database. Each
# parameter's variable takes a "_" more where the site has one of that
# name: an action's parameter holds its field's text when the form fills
# it and is unset when none does, the success page's redirect carries it
# to the page's parameter of that name, which the page prints and which
# presets a field. The site works meanwhile: a sign-in in the action
# renews the session and answers 303, a failing operation answers the
# site's error page. Every wait is bounded; the server is stopped at the
# end, whatever happened.
source [file join [file dirname [info script]] sitelib.tcl]

set names {session_started session_renewed session_pointer session_follow session_stored session_failure
    session_pointed form_state form_running form_stat form_taking form_before form_token_before form_ids_made
    site_error_page mysql_compat_link link note}
# The PHP variable of a parameter named name.
proc phpVar {name} { expr {$name eq "note" ? $name : "${name}_"} }
# What the actions' operation reports for each parameter: its text, or - when unset.
set report [join [lmap name $names { string cat "'$name=' . (isset(\$[phpVar $name]) ? \$[phpVar $name] : '-')" }] " . ' ' . "]

# The page order: a parameter per name, which presets its field f<name> of
# the form to the action save; save fills a parameter per name from the
# field, fails when its field fail says yes, signs the visitor in and sends
# every parameter on to the page done, which prints each. The page blank:
# a form without fields to the action keep, whose parameters no field
# fills, sent on to the page kept.
proc variablesSite {} {
    set s [::cg::site]
    set zone [dict get $s zone]
    set done [::cg::page $zone done Fertig]
    set save [::cg::action $zone save $done]
    set order [::cg::page $zone order Bestellung]
    set form [::cg::add [::cg::frameOf $order] components [::cg::new Formular action $save]]
    set handler [::c::getFirst [::cg::attr $save successpage]]
    foreach name [concat $::names seen] {
        set shown [::cg::webFormal $done $name]
        ::cg::add [::cg::add [::cg::frameOf $done] components [::c::Paragraph_new]] fragments \
            [::cg::new OutputElement content $shown]
        set param [::cg::webFormal $save $name]
        ::cg::actual WebNodeActualParam $handler params $shown Variable $param
        if {$name eq "seen"} { continue }
        set field [::cg::field $form FormularTextElement name f$name label $name pvalue [::cg::webFormal $order $name]]
        ::cg::actual WebNodeActualParam $form actualParams $param Variable $field
    }
    ::cg::actual WebNodeActualParam $form actualParams [::cg::webFormal $save fail] Variable \
        [::cg::field $form FormularTextElement name fail label fail]
    ::cg::add $save operations [::cg::new PHPOperation content \
        {if ($fail === 'yes') { trigger_error('geplanter Fehler', E_USER_ERROR); }}]
    ::cg::add $save operations [::cg::new PHPOperation content \
        "\$seen = $::report; \$_SESSION\['user_nickname'\] = 'gast'; \$_SESSION\['Rollen_liste'\] = '';"]

    set kept [::cg::page $zone kept Behalten]
    set keep [::cg::action $zone keep $kept]
    set blank [::cg::page $zone blank Leer]
    ::cg::add [::cg::frameOf $blank] components [::cg::new Formular action $keep]
    foreach name $::names { ::cg::webFormal $keep $name }
    set shown [::cg::webFormal $kept seen]
    ::cg::add [::cg::add [::cg::frameOf $kept] components [::c::Paragraph_new]] fragments \
        [::cg::new OutputElement content $shown]
    ::cg::actual WebNodeActualParam [::c::getFirst [::cg::attr $keep successpage]] params $shown Variable \
        [::cg::webFormal $keep seen]
    ::cg::add $keep operations [::cg::new PHPOperation content "\$seen = $::report;"]
    return $s
}
# The texts of the page's paragraphs.
proc paragraphs {r} { lmap {- text} [regexp -all -inline {<p class='[^']*'>([^<]*)</p>} [::site::get $r body]] { string trim $text } }
# A field's text, sent for the parameter name.
proc filled {name} { string cat v-$name }
# The operation's report of the parameters, each filled with its field's
# text or each unset (-).
proc seen {filled} { join [lmap name $::names { string cat $name= [expr {$filled ? [filled $name] : "-"}] }] }

try {
    ::cg::answers
    set site [::site::generate [variablesSite]]
    file mkdir $::site::dir/sessions
    set action [::cg::read [file join $site save.php]]
    set page [::cg::read [file join $site order.php]]
    ::t::check "each parameter of the action and of the page as its variable, a _ more where the site has the name" {
        lmap name $names {
            list $name [regexp "\n\\s*\\\$[phpVar $name] = " $action] [regexp "\n\\s*\\\$[phpVar $name] = " $page]
        }
    } [lmap name $names { list $name 1 1 }]

    ::site::startWeb $site -d session.save_path=$::site::dir/sessions
    set query [join [lmap name $names { string cat $name=g-$name }] &]
    set r [::site::request order.php?$query]
    ::t::check "the page order shows each field preset with its page parameter from the address" {
        list [::site::get $r status] [lmap name $names {
            regexp -inline "name='f$name' value='\[^'\]*'" [::site::get $r body]
        }]
    } [list 200 [lmap name $names { list "name='f$name' value='g-$name'" }]]

    set fields [concat {*}[lmap name $names { list f$name [filled $name] }]]
    set r [::site::submit order.php "" [concat $fields fail no]]
    set location [::site::get $r location]
    ::t::check "every parameter filled: the sign-in renews the session and answers 303 to the success page" {
        list [::site::get $r status] [string match ./done.php?* $location] [expr {[::site::get $r cookie] ne ""}]
    } {303 1 1}
    set r [::site::request [string range $location 2 end] -cookie [::site::get $r cookie]]
    ::t::check "... each action parameter held its field's text, sent on to the page's parameter of its name and printed" {
        list [::site::get $r status] [paragraphs $r]
    } [list 200 [concat [lmap name $names { filled $name }] [list [seen 1]]]]

    set r [::site::submit blank.php "" {}]
    ::t::check "no field fills the parameters: every one is unset, the action answers 303" {
        set location [::site::get $r location]
        list [::site::get $r status] [string match ./kept.php?* $location] \
            [paragraphs [::site::request [string range $location 2 end] -cookie [::site::get $r cookie]]]
    } [list 303 1 [list [seen 0]]]

    set r [::site::submit order.php "" [concat $fields fail yes]]
    ::t::check "a failing operation answers the site's error page" {
        list [::site::get $r status] [regexp {Die Seite kann zur Zeit nicht angezeigt werden} [::site::get $r body]]
    } {500 1}
    ::t::check "PHP logged the planned failure alone" {
        set lines [split [string trim [::site::phpLog]] \n]
        list [llength $lines] [string match "*geplanter Fehler*" [lindex $lines 0]]
    } {1 1}
} finally {
    ::site::finish
}
