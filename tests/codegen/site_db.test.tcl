# The shop site run: a private MariaDB server on a socket in a fresh
# directory, PHP's built-in web server on 127.0.0.1 serving the generated
# files with the mysql_* layer on mysqli (share/php/mysql_compat.php) and
# every error reported into a log, requests as a browser makes them, and
# requests as an attacker makes them, each with the safe outcome it must
# get. Every wait is bounded; both servers are stopped at the end, whatever
# happened.
source [file join [file dirname [info script]] sitelib.tcl]

file mkdir $::site::dir
try {
    ::cg::shopAnswers
    set s [::cg::shopSite]
    set site [file join $::site::dir site]
    file mkdir $site
    ::t::check "the shop is generated" {::cg::run [dict get $s root] $site} [list ok [file join $site globals.php]]
    set started [clock milliseconds]
    ::site::startDatabase
    ::site::startWeb $site
    set up [clock milliseconds]

    # The database is set up from the command line only.
    foreach {what path post} {
        "a plain request" dbinit.php {}
        "action=create" dbinit.php?action=create {}
        "a POST of action=create" dbinit.php {action create}
    } {
        ::t::check "dbinit.php over the web, $what: 403, nothing changes" {
            list [::site::get [::site::request $path -post $post] status] [::site::sql "SHOW TABLES"]
        } {403 {}}
    }

    ::t::check "dbinit.php from the command line without create: its usage, a line, status 1" {::site::dbinitStatus $site} \
        [list 1 "Aufruf: php dbinit.php create\n"]
    ::t::check "... with create: sets the database up, a line, status 0" {::site::dbinitStatus $site create} \
        [list 0 "Datenbankschema erfolgreich erstellt.\n"]
    ::t::check "... with the model's tables" {::site::sql "SHOW TABLES"} "account\ncity\nperson"
    ::t::check "... each with its columns in utf8mb4, the connection's, on a server and a database whose default is latin1" {
        list [::site::sql "SELECT @@character_set_server, @@character_set_database"] \
            [::site::sql "SELECT DISTINCT a.CHARACTER_SET_NAME FROM information_schema.TABLES t
                JOIN information_schema.COLLATION_CHARACTER_SET_APPLICABILITY a ON a.COLLATION_NAME = t.TABLE_COLLATION
                WHERE t.TABLE_SCHEMA = 'shop'"] \
            [::site::sql "SELECT DISTINCT CHARACTER_SET_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = 'shop'"]
    } [list "latin1\tlatin1" utf8mb4 utf8mb4]
    ::site::sql "INSERT INTO city VALUES ('Berlin'), ('Bonn')"
    ::site::sql "INSERT INTO account VALUES ('admin', 'geheim42')"
    ::t::match "the select shows the rows of its data source" {::site::body form.php} \
        {*<option value='Berlin'> Berlin </option>*<option value='Bonn'> Bonn </option>*}

    # A form submitted through its action inserts a row that the list shows.
    set r [::site::add Anna Berlin news yes pay bill qty 2]
    ::t::check "the form's action inserts and goes on to the list with the name added" {
        list [::site::get $r status] [::site::get $r location] [::site::count]
    } {303 ./list.php?added=Anna 1}
    set list [::site::body list.php]
    ::t::match "the list output shows the row" {set list} {*<td>Anna</td>*<td>Berlin</td>*}
    ::t::match "the success page shows the parameter it was sent" {::site::body [::site::get $r location]} \
        "*<p class=''>Anna*</p>*"
    ::t::check "a reference to no frame includes nothing" {string first FrameRef [::site::body list.php]} -1
    ::t::check "... the page shows its global frame, not the other" {
        list [string match *Neuigkeiten* $list] [string match *Adminbereich* $list]
    } {1 0}
    ::t::check "... whose list output defines the same query function" {regexp -all {<td>Anna</td>} $list} 2
    set r [::site::add "  " Bonn]
    ::t::check "a failing check shows its message, inserts nothing and does not redirect" {
        list [::site::get $r status] [string match "*Fehler in Feld 'Name': leer*" [::site::get $r body]] [::site::count]
    } {200 1 1}

    # Values from the request: markup is shown escaped; quotes reach the
    # database as they are and change no SQL.
    ::site::add {<script>alert(1)</script>} Bonn
    set list [::site::body list.php]
    ::t::check "a value with <script> is shown escaped" {
        list [string match {*<td>&lt;script&gt;alert(1)&lt;/script&gt;</td>*} $list] [string first <script> $list]
    } {1 -1}
    set tricky {O'Neil "the" \ ; DROP TABLE person; --}
    ::site::add $tricky Bonn
    binary scan [encoding convertto utf-8 $tricky] H* hex
    ::t::check "a value with quotes reaches the database intact" {
        ::site::sql "SELECT LOWER(HEX(name)) FROM person WHERE name LIKE 'O%'"
    } $hex
    ::t::check "... and changes no SQL" {::site::count} 3

    # The limited list pages two rows at a time; the offset is a number, at least 0.
    foreach name {Bert Carl Li} { ::site::add $name Berlin }
    set first [list {&lt;script&gt;alert(1)&lt;/script&gt;} Bonn Anna Berlin]
    ::t::check "a limited list: the first two rows" {::site::pagedCells offset=0} $first
    ::t::check "... from offset 2 the next two" {::site::pagedCells offset=2} {Bert Berlin Carl Berlin}
    ::t::match "... with the library's navigation to the next page" {::site::body paged.php?offset=2} \
        {*<div class='listNavigation'><a href='./paged.php?offset=4'>weiter</a></div>*}
    ::t::check "... a negative offset gives the first rows" {::site::pagedCells offset=-3} $first
    ::t::check "... so does an offset that is no number" {::site::pagedCells offset=x} $first

    # The second form of the page searches; it runs nothing of the first.
    set r [::site::request "form.php?[::http::formatQuery form_name form2 maxlen 4 who Anna lang de name Zed Submit Submit]"]
    ::t::check "the search form goes on to its page with its fields, relative to the page" {
        list [::site::get $r status] [::site::get $r location]
    } {303 ./search.php?maxlen=4&who=Anna&lang=de&name=Zed}
    ::t::check "... and has not run the other form's action" {::site::count} 6
    set page [::site::body [::site::get $r location]]
    ::t::check "the search page lists by a number and by a name (its SQL's other \$ kept), and shows lang as link" {
        list [::site::cells $page] [string match {*<p class=''>de*} $page]
    } {{Anna Berlin Bert Berlin Carl Berlin Li Berlin Anna Berlin} 1}

    # Signing in: the action stores the roles in a new session.
    lassign [::site::visit signin.php] before token id
    set r [::site::submit signin.php $before [list roles "Gast Admin"] $token $id]
    ::t::check "the sign-in goes on to the secret page in a new session" {
        list [::site::get $r status] [::site::get $r location] [expr {[::site::get $r cookie] ne $before}]
    } {303 ./secret.php 1}
    set admin [::site::get $r cookie]
    lassign [::site::visit secret.php $admin] - adminToken
    ::t::check "... with a new token" {expr {$adminToken ne "" && $adminToken ne $token}} 1
    ::t::check "... the session before the sign-in has not signed in" {
        ::site::get [::site::request secret.php -cookie $before] location
    } ./denied.php
    set page [::site::body secret.php -cookie $admin]
    ::t::check "a visitor with one role of the page's is let in, with the page's global frame" {
        list [string match "*<h1 *>Nur f*" $page] [string match *Adminbereich* $page] [string match *Neuigkeiten* $page]
    } {1 1 0}
    set r [::site::submit secret.php $admin {len 2}]
    ::t::check "an Admin removes the persons of a name length" {list [::site::get $r location] [::site::count]} {./list.php 5}
    set guest [::site::get [::site::submit signin.php "" [list roles Gast]] cookie]
    set r [::site::request secret.php -cookie $guest]
    ::t::check "a visitor without the page's role is refused" {
        list [::site::get $r status] [::site::get $r location] [string first "Nur f" [::site::get $r body]]
    } {302 ./denied.php -1}
    set r [::site::request secret.php]
    ::t::check "a visitor without a session is refused" {
        list [::site::get $r status] [::site::get $r location] [string first "Nur f" [::site::get $r body]]
    } {302 ./denied.php -1}
    set r [::site::request secret.php?[string map {; &} [::site::get [::site::request form.php -cookie $admin] cookie]]]
    ::t::check "... so is one that names a signed-in session in the URL" {::site::get $r location} ./denied.php

    # The navigation bar links every page by a relative, encoded name.
    set bar [::site::body form.php]
    ::t::check "names that are no plain file names are linked encoded, relative to the page" {
        regexp -all -inline {href=\"\./[^\"]*\"} $bar
    } [list {href="./site.css"} {href="./javascript%3Aalert%281%29.php"} {href="./a%20b%3F%23%25.php"}]
    ::t::check "... and lead to their pages" {
        lmap path {javascript%3Aalert%281%29.php a%20b%3F%23%25.php} { ::site::get [::site::request $path] status }
    } {200 200}

    # A text parameter outside the SQL's quotes is a literal: a missing
    # value is the empty text.
    ::t::check "a text compared as a number outside quotes: the page lists by it" {
        expr {[llength [::site::cells [::site::body min.php?atleast=5]]] / 2}
    } [::site::sql "SELECT COUNT(*) FROM person WHERE LENGTH(name) >= 5"]
    ::t::check "... and without it, no SQL error: every row" {
        expr {[llength [::site::cells [::site::body min.php]]] / 2}
    } [::site::count]

    # Values outside Latin-1, a line separator and the U+FFFD that the site
    # prints for a control byte, are stored as they are.
    foreach name [list "u\u2028v" "Ctl\ufffdX"] {
        set r [::site::add $name Bonn]
        set hex [string toupper [binary encode hex [encoding convertto utf-8 $name]]]
        ::t::check "a name [list $name]: on to the list, the row stored as sent" {
            list [::site::get $r status] [::site::get $r location] [::site::sql "SELECT COUNT(*) FROM person WHERE HEX(name) = '$hex'"]
        } [list 303 ./list.php?[::http::formatQuery added $name] 1]
        ::site::sql "DELETE FROM person WHERE HEX(name) = '$hex'"
    }

    # Missing and array-valued parameters are empty values: no warning.
    foreach path {form.php list.php paged.php secret.php search.php signin.php denied.php min.php
            search.php?maxlen%5B%5D=1&who%5B%5D=x&lang%5B%5D=y paged.php?offset%5B%5D=2 form.php?form_name%5B%5D=form1
            form.php?form_name=form2} {
        ::site::request $path
    }
    set r [::site::submit form.php "" {}]
    ::t::check "a form without its fields fails its check" {list [::site::get $r status] [::site::count]} {200 5}
    set r [::site::submit form.php "" {name[] x city[] y}]
    ::t::check "... so does one with array-valued fields" {list [::site::get $r status] [::site::count]} {200 5}
    ::t::check "PHP reported nothing over the normal requests and those with missing or array-valued parameters" {
        ::site::phpLog
    } {}

    # An error of an action: logged, the error page gets its number only.
    set r [::site::add [string repeat x 300] Bonn]
    ::t::check "a row the database refuses: the database operation's error page with the error number only" {
        list [::site::get $r status] [::site::get $r location] [::site::count]
    } {303 ./refused.php?errno=256 5}
    ::t::check "... the error is in the log, not shown" {
        list [string match "*Data too long*" [::site::phpLog]] [string match "*Datenbankfehler in *save.php*" [::site::phpLog]] \
            [string first "Data too long" [::site::get $r body]]
    } {1 1 -1}

    # A page whose own query fails: a short page, the error in the log.
    set r [::site::request broken.php]
    ::t::check "a page whose query fails answers 500 with a short page of its own" {
        list [::site::get $r status] [string match "*Die Seite kann zur Zeit nicht angezeigt werden*" [::site::get $r body]] \
            [string first Kaputt [::site::get $r body]] [string match "*nosuchcolumn*" [::site::phpLog]]
    } {500 1 -1 1}

    # Attacks, each with the safe outcome it must get.
    set rows [::site::names]
    lassign [::site::visit form.php] plain plainToken
    lassign [::site::visit form.php] other otherToken
    set injections {
        "a UNION through a text outside quotes" {atleast {0 UNION SELECT login, password FROM account -- }}
        "a sub-select through a text outside quotes" {atleast {0 OR (SELECT 1)}}
        "a UNION through a number" {maxlen {0 UNION SELECT login, password FROM account -- }}
        "OR 1=1 through a number" {maxlen {0 OR 1=1}}
        "a sub-select through a number" {maxlen {(SELECT 99)}}
        "a quote through a name" {who {' OR '1'='1}}
        "a UNION through a name" {who {x' UNION SELECT login, password FROM account -- }}
    }
    foreach {what query} $injections {
        ::t::check "SQL injection, $what: no foreign row shown, rows unchanged" {
            set page [::site::body [expr {[lindex $query 0] eq "atleast" ? "min" : "search"}].php?[::http::formatQuery {*}$query]]
            list [string first geheim42 $page] [string first admin $page] [expr {[::site::names] eq $rows}]
        } {-1 -1 1}
    }
    ::t::check "SQL injection through the Admin's remove form: rows unchanged" {
        ::site::submit secret.php $admin {len {0 OR 1=1}}
        expr {[::site::names] eq $rows}
    } 1
    foreach {what r} [list \
        "a page's form to an action without its token" \
            [::site::request form.php -cookie $plain -post {form_name form1 name Evil city Bonn qty 1 Submit Submit}] \
        "... with a wrong token" \
            [::site::request form.php -cookie $plain -post {form_name form1 form_token 00 name Evil city Bonn qty 1 Submit Submit}] \
        "... with another session's token" [::site::submit form.php $plain {name Evil city Bonn qty 1} $otherToken] \
    ] {
        ::t::check "$what: 403, rows unchanged" {list [::site::get $r status] [expr {[::site::names] eq $rows}]} {403 1}
    }
    # Files that are only ever included do nothing when requested.
    foreach path {save.php remove.php login.php GlobalFrame_news.php GlobalFrame_adminbox.php connect.php globals.php
            navigationbar.php} {
        foreach {how r} [list GET [::site::request $path?name=Evil&city=Bonn -cookie $plain] \
                POST [::site::request $path -cookie $plain -post [list form_token $plainToken name Evil city Bonn]]] {
            ::t::check "$path requested by $how: 404, nothing shown, rows unchanged" {
                list [::site::get $r status] [string trim [::site::get $r body]] [expr {[::site::names] eq $rows}]
            } {404 {} 1}
        }
    }
    # A form's submission comes in its POST body only, and its checks
    # cannot be left out.
    set r [::site::request "form.php?[::http::formatQuery form_name form1 form_token $plainToken name Evil city Bonn Submit Submit]" \
        -cookie $plain]
    ::t::check "a form to an action submitted by GET, with the token: runs nothing" {
        list [::site::get $r status] [::site::get $r location] [expr {[::site::names] eq $rows}]
    } {200 {} 1}
    set r [::site::request "form.php?[::http::formatQuery form_name form2 form_token $plainToken maxlen 4 Submit Submit]"]
    ::t::check "a page-to-page redirect forwards no token" {::site::get $r location} ./search.php?maxlen=4
    foreach {what fields} {
        "a value not among the select's options" {qty -5}
        "a value not among the radio group's" {pay <script>}
        "a value that is not the checkbox's" {news no}
        "an empty name, which the check refuses" {name {}}
    } {
        set r [::site::submit form.php $plain [dict merge {name Evil city Bonn qty 1} $fields] $plainToken]
        ::t::check "$what: the form's error display, rows unchanged" {
            list [::site::get $r status] [string match "*Fehler in Feld*" [::site::get $r body]] [expr {[::site::names] eq $rows}]
        } {200 1 1}
    }
    set r [::site::submit secret.php $plain {len 4} $plainToken]
    ::t::check "an Admin's form in a visitor's session with its token: refused, rows unchanged" {
        list [::site::get $r status] [::site::get $r location] [expr {[::site::names] eq $rows}]
    } {302 ./denied.php 1}
    set fixed [lindex [split $plain =] 0]=attackerchosen0123456789
    set r [::site::request form.php -cookie $fixed]
    ::t::check "a session id chosen by the visitor is not taken; the cookie is HttpOnly and SameSite=Lax" {
        list [expr {[::site::get $r cookie] ni [list $fixed ""]}] \
            [string match -nocase "*; HttpOnly*" [::site::get $r setcookie]] \
            [string match -nocase "*; SameSite=Lax*" [::site::get $r setcookie]]
    } {1 1 1}
    ::t::check "the session cookie is Secure over HTTPS only" {
        list [::site::secureCookie $site form.php on] [::site::secureCookie $site form.php off]
    } {Secure plain}
    set r [::site::request search.php?lang=Admin&maxlen=4 -cookie $guest]
    ::t::check "a parameter named _SESSION or link is renamed: the session and the connection stay" {
        list [::site::get [::site::request secret.php -cookie $guest] location] [::site::cells [::site::get $r body]]
    } {./denied.php {Anna Berlin Bert Berlin Carl Berlin}}
    ::t::check "no Location names a host" {
        lmap l $::site::locations { if {![string match *://* $l] && ![string match *evil* $l]} continue; set l }
    } {}

    # Pages and actions allow frames of their own origin only; what else
    # answers is dbinit.php's 403 and the included files' empty 404.
    ::t::check "every answer of a page or an action allows frames of its own origin only" {
        lmap answer $::site::unframed {
            lassign $answer status path
            set file [lindex [split $path ?] 0]
            if {($status == 403 && $file eq "dbinit.php") || ($status == 404 && $file in {save.php remove.php login.php
                    GlobalFrame_news.php GlobalFrame_adminbox.php connect.php globals.php navigationbar.php})} continue
            set answer
        }
    } {}

    ::t::check "every answer sent nosniff and no X-Powered-By" {set ::site::sniffed} {}

    ::t::check "PHP reported no error that stopped a page" {
        regexp -all -inline {PHP (?:Fatal|Parse) error[^\n]*} [::site::phpLog]
    } {}
    # A statement of the tables' script that fails (a view where it creates
    # a table), then no server at all: the message, each line ended, and a
    # status other than 0.
    ::site::sql "RENAME TABLE city TO city_kept; CREATE VIEW city AS SELECT 1 AS name"
    ::t::check "dbinit.php create, a statement failing: its messages, status 1" {::site::dbinitStatus $site create} \
        [list 1 "Anfrage fehlgeschlagen: Table 'city' already exists\nKonnte Datenbank Schema nicht erstellen,\
            bitte \u00fcberpr\u00fcfen Sie Ihre Angaben.\n"]
    puts "site test: servers up in [expr {$up - $started}] ms, requests done in [expr {[clock milliseconds] - $up}] ms"
    ::site::stop
    ::t::check "dbinit.php create against a stopped server: its messages, status 1" {::site::dbinitStatus $site create} \
        [list 1 "DB Verbindung fehlgeschlagen! Versuchen Sie es sp\u00e4ter nochmal\nKein Zugriff auf 'localhost'/'shop' mit: 'root'\n"]
} finally {
    ::site::stop
    file delete -force $::site::dir
    ::cg::answers
    ::cg::cleanup
}
