# Copies of the shop's site (sitelib.tcl) under one host, in the folders
# /a/, /b/ and "/c d/" of one PHP web server that keeps every session in
# one store: a session signed in on one site is anonymous on another,
# which leaves it as it was, for requests as an attacker makes them and in
# headless Chromium (browser.py). The headers of every kind of answer,
# with PHP set to name itself (X-Powered-By) and to let the pages of a
# session be cached (session.cache_limiter public). Texts compared as the
# tables compare them: case folded, each 4-byte character its own. Every
# wait is bounded; the servers and the browser are stopped at the end,
# whatever happened.
source [file join [file dirname [info script]] sitelib.tcl]

# Whether the visitor of cookie is let into the Admin's page of the site in folder.
proc admitted {folder cookie} { ::site::admitted $folder/secret.php $cookie }
# The headers that make an answer uncacheable, as session_cache_limiter('nocache') sends them.
set nocache {{no-store, no-cache, must-revalidate} no-cache {Thu, 19 Nov 1981 08:52:00 GMT}}
proc caching {r} { lmap name {cache-control pragma expires} { join [::site::header $r $name] ", " } }

file mkdir $::site::dir
try {
    ::cg::shopAnswers
    set s [::cg::shopSite]
    set host [file join $::site::dir host]
    foreach folder {a b {c d}} {
        file mkdir [file join $host $folder]
        ::t::check "the shop is generated into /$folder/" {::cg::run [dict get $s root] [file join $host $folder]} \
            [list ok [file join $host $folder globals.php]]
    }
    ::t::check "... each copy byte for byte as the others" {
        lmap f [::cg::files $host/a] {
            if {[::cg::read $host/a/$f] eq [::cg::read $host/b/$f] && [::cg::read $host/a/$f] eq [::cg::read "$host/c d/$f"]} continue
            set f
        }
    } {}
    # A site without tables, whose connect.php is a stub; a script of the
    # test's own that starts a session as PHP is set to.
    set e [::cg::site]
    ::cg::page [dict get $e zone] start Start
    file mkdir $host/e
    ::cg::run [dict get $e root] $host/e
    set fd [open $host/probe.php w]; puts $fd {<?php session_start(); echo 'probe';}; close $fd
    ::site::startDatabase
    file mkdir $::site::dir/sessions
    ::site::startWeb $host -d session.save_path=$::site::dir/sessions -d session.cache_limiter=public
    ::site::dbinit $host/a create
    ::site::sql "INSERT INTO city VALUES ('Berlin'), ('Bonn')"

    # Signing in on /a/: the session's name and the cookie's path are /a/'s.
    lassign [::site::visit a/signin.php] before token id
    set r [::site::submit a/signin.php $before {roles Admin} $token $id]
    set admin [::site::get $r cookie]
    ::t::check "signed in on /a/: on to its Admin's page in a new session, its cookie /a/'s, HttpOnly, SameSite=Lax" {
        list [::site::get $r status] [::site::get $r location] [expr {$admin ne $before}] \
            [regexp {^S[0-9a-f]{20}=[^;]+; path=/a/; HttpOnly; SameSite=Lax$} [::site::get $r setcookie]] [admitted a $admin]
    } {303 ./secret.php 1 1 1}
    set other [lindex [::site::visit b/signin.php] 0]
    ::t::check "... /b/'s session has a name of its own" {
        list [regexp {^S[0-9a-f]{20}$} [::site::cookieName $other]] [expr {[::site::cookieName $other] ne [::site::cookieName $admin]}]
    } {1 1}
    foreach {what cookie} [list "under /b/'s session name" [::site::cookieName $other]=[::site::cookieValue $admin] \
            "under /a/'s" $admin] {
        set r [::site::request b/secret.php -cookie $cookie]
        ::t::check "/a/'s signed-in session on /b/'s page for Admin, $what: refused" {
            list [::site::get $r status] [::site::get $r location] [string first "Nur f" [::site::get $r body]]
        } {302 ./denied.php -1}
    }
    ::t::check "... /a/ still signed in with it" {admitted a $admin} 1
    set r [::site::submit b/signin.php $other {roles Admin}]
    set bAdmin [::site::get $r cookie]
    ::t::check "signed in on /b/ as well: /b/'s session there, refused on /a/" {
        list [admitted b $bAdmin] [admitted a [::site::cookieName $admin]=[::site::cookieValue $bAdmin]] [admitted a $admin]
    } {1 0 1}
    set r [::site::submit "c%20d/signin.php" "" {roles Admin}]
    ::t::check "a folder with a blank: the cookie's path encoded as a browser sends it, the sign-in its own" {
        list [regexp {; path=/c%20d/;} [::site::get $r setcookie]] [admitted c%20d [::site::get $r cookie]] \
            [admitted a [::site::cookieName $admin]=[::site::cookieValue [::site::get $r cookie]]]
    } {1 1 0}

    # The same in Chromium, which keeps each site's cookie for its folder:
    # signed in on /a/ and on "/c d/", /b/'s form goes on in a session of
    # its own, /b/'s Admin page shows the browser none of its forms.
    set base http://127.0.0.1:$::site::port
    set lines {}
    foreach {path form fields} {
        a/signin.php form1 {[["roles", "Admin"]]}
        c%20d/signin.php form1 {[["roles", "Admin"]]}
        b/form.php form1 {[["name", "Chromium"]]}
        b/secret.php form1 {[["len", "99"]]}
        a/secret.php form1 {[["len", "99"]]}
    } {
        lappend lines [format {{"url": %s, "form": "%s", "type": %s}} [::site::json $base/$path] $form $fields]
    }
    ::t::check "Chromium: signed in on /a/ and on \"/c d/\", a form of /b/ in its own session, not /b/'s Admin, still /a/'s" {
        lmap line [::site::browser $lines] { lrange $line 0 2 }
    } [list [list 1 0 $base/a/secret.php] [list 1 0 $base/c%20d/secret.php] [list 1 0 $base/b/list.php?added=Chromium] \
        [list 0 0 $base/b/secret.php] [list 1 0 $base/a/list.php]]

    # The headers of every kind of answer: PHP, as set, names itself and
    # lets a session's page be cached, as the test's own script shows.
    set r [::site::request probe.php]
    ::t::check "a script of PHP's own: X-Powered-By, a session's page cacheable" {
        list [string match PHP/* [join [::site::header $r x-powered-by]]] [string match public,* [join [::site::header $r cache-control]]]
    } {1 1}
    set ::site::sniffed {}
    lassign [::site::visit a/form.php] guest token
    set answers [list \
        "a page" 200 [::site::request a/form.php -cookie $guest] \
        "a signed-in page" 200 [::site::request a/secret.php -cookie $admin] \
        "a page refusing a visitor without its role" 302 [::site::request a/secret.php -cookie $guest] \
        "an action's redirect to its page" 303 [::site::submit a/form.php $guest {name Anna city Berlin qty 1}] \
        "a check's refusal" 200 [::site::submit a/form.php $guest {name { } city Berlin qty 1} $token] \
        "a form's redirect to a page" 303 [::site::request a/form.php?form_name=form2&maxlen=4&Submit=Submit -cookie $guest] \
        "a login's redirect in a new session" 303 [::site::submit a/signin.php "" {roles Gast}] \
        "an action's refusal of a missing token" 403 \
            [::site::request a/form.php -cookie $guest -post {form_name form1 name x city Bonn qty 1 Submit Submit}] \
        "a page of a site without tables" 200 [::site::request e/start.php] \
    ]
    ::t::check "PHP reported nothing over these answers but the refused form's page" {
        regsub -all -line {^\[[^\]]*\] } [::site::phpLog] ""
    } "Formular der Seite /a/form.php abgewiesen: sein Token ist nicht das der Sitzung (von anderswo gesendet oder abgelaufen)\n"
    lappend answers \
        "an action's error handler's redirect" 303 \
            [::site::submit a/form.php $guest [list name [string repeat x 300] city Bonn qty 1]] \
        "the 500 page of a failing query" 500 [::site::request a/broken.php]
    foreach {what status r} $answers {
        ::t::check "$what: nosniff, no X-Powered-By, not cacheable" {
            list [::site::get $r status] [::site::header $r x-content-type-options] [::site::header $r x-powered-by] [caching $r]
        } [list $status nosniff {} $nocache]
    }
    # The answers that read no session.
    foreach {what status path} {
        "dbinit.php over the web" 403 a/dbinit.php
        "an action file requested itself" 404 a/save.php
        "a global frame's file" 404 a/GlobalFrame_news.php
        "connect.php" 404 a/connect.php
        "globals.php" 404 a/globals.php
        "navigationbar.php" 404 a/navigationbar.php
        "the stub connect.php of a site without tables" 200 e/connect.php
    } {
        set r [::site::request $path]
        ::t::check "$what: nosniff, no X-Powered-By" {
            list [::site::get $r status] [::site::header $r x-content-type-options] [::site::header $r x-powered-by]
        } [list $status nosniff {}]
    }
    ::t::check "every answer of the sites sent nosniff and no X-Powered-By" {set ::site::sniffed} {}

    # Texts as the tables compare them.
    ::t::check "every column's collation utf8mb4_unicode_520_ci" {
        ::site::sql "SELECT DISTINCT COLLATION_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = 'shop'"
    } utf8mb4_unicode_520_ci
    ::site::sql "INSERT INTO person VALUES (CONVERT(X'F09F92A9' USING utf8mb4), 'Poo'), (CONVERT(X'F09F9880' USING utf8mb4), 'Grin'),
        (CONVERT(X'5374726175C39F' USING utf8mb4), 'Bonn')"
    # Equal: case, accents, trailing blanks, a letter that expands; the
    # characters that weigh nothing; compatibility forms, which weigh as
    # the plain letter. Apart: blanks elsewhere, a tab, and each character
    # that Unicode 5.2 does not know.
    foreach {what who cities} {
        "U+1F4A9" %F0%9F%92%A9 Poo
        "U+1F600" %F0%9F%98%80 Grin
        "a name in other case" ANNA Berlin
        "an accent" %C3%81nna Berlin
        "a trailing blank" Anna%20 Berlin
        "ss for \u00df" Strauss Bonn
        "a zero-width space inside" An%E2%80%8Bna Berlin
        "a zero-width joiner" An%E2%80%8Dna Berlin
        "a word joiner" An%E2%81%A0na Berlin
        "U+FEFF" %EF%BB%BFAnna Berlin
        "a variation selector" Anna%EF%B8%8F Berlin
        "NUL" An%00na Berlin
        "a C0 control" An%01na Berlin
        "a fullwidth letter" %EF%BC%A1nna Berlin
        "a circled letter" %E2%92%B6nna Berlin
        "a modifier letter" Ann%E1%B5%83 Berlin
        "a leading blank" %20Anna {}
        "a tab inside" An%09na {}
        "U+1F601" %F0%9F%98%81 {}
    } {
        ::t::check "a page's data source by $what lists its own rows only" {
            lmap {name city} [::site::cells [::site::body a/search.php?who=$who]] { set city }
        } $cities
    }
    ::t::check "PHP reported the two errors and the refused form only" {
        list [string match "*Data too long*" [::site::phpLog]] [string match "*nosuchcolumn*" [::site::phpLog]] \
            [lmap line [split [string trim [::site::phpLog]] \n] {
                if {[regexp {Data too long|nosuchcolumn|Datenbankfehler|Formular der Seite /a/form.php abgewiesen} $line]} continue
                set line
            }]
    } {1 1 {}}
} finally {
    ::site::stop
    file delete -force $::site::dir
    ::cg::answers
    ::cg::cleanup
}
