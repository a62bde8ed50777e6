# A form refused for its token, on PHP's built-in web server (no database:
# the refusal comes before the connection): a page's form and a global
# frame's form, each sent to an action, from a page named with a blank and
# a non-ASCII letter and from a page requested with parameters. The answer
# is 403 with a short page of the site's own that links back to the form's
# page (for the frame's form, the page that showed it) with the page's
# parameters; PHP's log holds one line per refusal naming the page, no
# value of the form; the link leads back to the form, which then goes on.
# Every wait is bounded; the server is stopped at the end, whatever happened.
source [file join [file dirname [info script]] sitelib.tcl]

# The model: the page "Bestellung für mich" with a form (a name and a
# password) to the action save, the page start with the parameters who and
# n, and the global frame g on both pages, with a form to the action note.
proc refusalSite {} {
    set s [::cg::site]
    set zone [dict get $s zone]
    set order [::cg::page $zone "Bestellung f\u00fcr mich" Bestellung]
    set start [::cg::page $zone start Start]
    foreach p {who n} { ::cg::webFormal $start $p }
    set done [::cg::page $zone done Fertig]
    set save [::cg::action $zone save $done]
    set form [::cg::add [::cg::frameOf $order] components [::cg::new Formular action $save]]
    ::cg::actual WebNodeActualParam $form actualParams [::cg::webFormal $save name] Variable \
        [::cg::field $form FormularTextElement name name label Name]
    ::cg::actual WebNodeActualParam $form actualParams [::cg::webFormal $save pw] Variable \
        [::cg::field $form FormularPasswordElement name pw label Kennwort]
    set g [::cg::add [dict get $s app] frames [::cg::new GlobalFrame name g]]
    set note [::cg::action $zone note $done]
    set f [::cg::add $g components [::cg::new Formular action $note]]
    ::cg::actual WebNodeActualParam $f actualParams [::cg::webFormal $note text] Variable \
        [::cg::field $f FormularTextElement name text label Notiz]
    foreach page [list $order $start] { ::cg::add [::cg::frameOf $page] components [::cg::new FrameRef frame $g] }
    return $s
}
# The log's lines so far (UTF-8) without their time stamps.
proc logLines {} {
    set log [encoding convertfrom utf-8 [::site::phpLog]]
    lmap line [split [string trimright $log \n] \n] { regsub {^\[[^\]]*\] } $line "" }
}
proc refusedLine {script} {
    return "Formular der Seite $script abgewiesen: sein Token ist nicht das der Sitzung (von anderswo gesendet oder abgelaufen)"
}
proc link {body} { lindex [regexp -inline {<a href="([^"]*)">Zur\u00fcck zum Formular</a>} $body] 1 }
# A refusal's page: whether it is a whole page of the site's own, its title
# and its first paragraph's text, so that a failure shows the text.
proc refusalPage {body} {
    set whole [string match {<!DOCTYPE html><html><head><title>*</body></html>} $body]
    regexp {<title>([^<]*)</title></head><body><p>([^<]*)</p>} $body - title text
    list $whole [expr {[info exists title] ? $title : ""}] [expr {[info exists text] ? $text : ""}]
}

file mkdir $::site::dir
try {
    ::cg::answers
    set s [refusalSite]
    set site [file join $::site::dir site]
    file mkdir $site $::site::dir/sessions
    ::t::check "the site is generated" {::cg::run [dict get $s root] $site} [list ok [file join $site globals.php]]
    ::site::startWeb $site -d session.save_path=$::site::dir/sessions

    set order Bestellung%20f%C3%BCr%20mich.php
    lassign [::site::visit $order] cookie token
    lassign [::site::visit $order] - otherToken
    set fields {form_name form1 name Anna pw Secret-9 Submit Submit}
    set refusals [list \
        "no token" $order [concat $fields] \
        "a wrong token" $order [concat $fields form_token 00] \
        "another session's token" $order [concat $fields form_token $otherToken] \
        "the frame's form, no token" start.php?who=a%26b&n=1&Submit=x&form_token=$token \
            {form_name frameform1 text Secret-9 Submit Submit} \
        "the frame's form on the other page" $order {form_name frameform1 text Secret-9 form_token 00 Submit Submit} \
    ]
    set logged {}
    foreach {what path post} $refusals {
        set r [::site::request $path -cookie $cookie -post $post]
        ::t::check "$what: 403, a page of the site's own in text/html, its headers" {
            list [::site::get $r status] [::site::header $r content-type] [::site::get $r framed] \
                [::site::header $r x-content-type-options] {*}[refusalPage [::site::get $r body]]
        } {403 {{text/html; charset=utf-8}} 1 nosniff 1 {Formular abgelehnt} {Das Formular wurde von anderswo gesendet oder ist abgelaufen.}}
        set back [expr {[string match start.php* $path] ? "./start.php?who=a%26b&amp;n=1" : "./$order"}]
        ::t::check "... its link back to the form's page, with the page's parameters" {link [::site::get $r body]} $back
        lappend logged [refusedLine [expr {[string match start.php* $path] ? "/start.php" : "/Bestellung f\u00fcr mich.php"}]]
        ::t::check "... PHP's log: one line naming the page, no value of the form" {logLines} $logged
    }
    ::t::check "the session's token is as it was before the refusals" {
        lindex [::site::visit $order $cookie] 1
    } $token

    # The link leads back to the form, which then goes on.
    set r [::site::request $order -cookie $cookie]
    regexp {name='form_token' value='([0-9a-f]*)'} [::site::get $r body] -> token
    set r [::site::request $order -cookie $cookie -post [concat $fields form_token $token form_id [::site::formId [::site::get $r body]]]]
    ::t::check "back at the form: sent with its token, on to the success page" {
        list [::site::get $r status] [::site::get $r location]
    } {303 ./done.php}
    lassign [::site::visit start.php?who=x $cookie frameform1] - token id
    set r [::site::request start.php?who=x -cookie $cookie \
        -post [list form_name frameform1 text t form_token $token form_id $id Submit Submit]]
    ::t::check "... and the frame's form" {list [::site::get $r status] [::site::get $r location]} {303 ./done.php}
    ::t::check "PHP logged nothing more over the normal requests" {logLines} $logged
} finally {
    ::site::finish
}
