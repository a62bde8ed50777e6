# A shown form sent again when its first sending did not end normally, on
# Debian's PHP-FPM behind nginx from serving.md's lines alone
# (fpmlib.tcl), sessions in files: a sign-in sent twice at once and again
# after its answer, the old session id alone, a first sending whose worker
# is killed, a worker killed inside the session's write, a form printed
# before another form's action, a resend with the database stopped; the
# old cookie's resend after another sign-in or a sign-out in the renewed
# session, a form shown before a sign-out that destroys the session. A
# first sending is held in flight by a lock of the
# table its insert writes (::site::lockTable); every wait is bounded by a
# condition and every server is stopped by its process id.
source [file join [file dirname [info script]] fpmlib.tcl]

# The shop with a sign-in that also stores a row (so that a lock of the
# table person holds it in flight), a page both whose two forms send to
# the action save and a sign-out that ends the session as PHP's manual
# writes it (signout.php).
proc resendShop {} {
    set s [::cg::shopSite]
    set parts [dict get $s parts]
    set op [::cg::add [dict get $parts login] operations [::cg::new DataBaseOperation filter [dict get $parts insert]]]
    foreach formal {insertName insertCity} {
        ::cg::actual DataSourceActualParam $op params [dict get $parts $formal] Variable [dict get $parts roles]
    }
    set both [::cg::page [dict get $s zone] both Beides]
    foreach n {1 2} {
        set f [::cg::add [::cg::frameOf $both] components [::cg::new Formular action [dict get $parts save]]]
        ::cg::actual WebNodeActualParam $f actualParams [dict get $parts saveName] Variable \
            [::cg::field $f FormularTextElement name name label Name]
        ::cg::actual WebNodeActualParam $f actualParams [dict get $parts saveCity] Variable \
            [::cg::field $f FormularTextElement name city label Stadt]
    }
    set logout [::cg::action [dict get $s zone] logout [dict get $parts list]]
    set out [::cg::page [dict get $s zone] signout Abmelden]
    ::cg::field [::cg::add [::cg::frameOf $out] components [::cg::new Formular action $logout]] FormularTextElement name bye label bye
    ::cg::add $logout operations [::cg::new PHPOperation content {$_SESSION = array(); session_destroy();}]
    return $s
}

proc answer {r} { list [::site::get $r status] [::site::get $r location] }
proc signinFields {token id} { ::site::formFields $token $id {roles Admin} }
# The session's stored data (its file in serving.md's session folder).
proc sessionData {cookie} {
    set path [file join $::site::dir sessions sess_[::site::cookieValue $cookie]]
    expr {[file exists $path] ? [::cg::read $path] : ""}
}
proc refusal {r} {
    regexp {<title>([^<]*)</title></head><body><p>([^<]*)</p>} [::site::get $r body] - title text
    list [::site::get $r status] $title $text
}

# Whether a process waits for the lock of the session's file (/proc/locks
# lists a blocked flock as "->").
proc waitsForSession {cookie} {
    file stat [file join $::site::dir sessions sess_[::site::cookieValue $cookie]] st
    regexp -line "^\\d+: -> FLOCK\\s+\\S+\\s+\\S+\\s+\\d+\\s+\[0-9a-f\]+:\[0-9a-f\]+:$st(ino) " [::cg::read /proc/locks]
}
# Sets the renewal's time in the old session's pointer (its stored file)
# the seconds back.
proc renewedAgo {cookie seconds} {
    set path [file join $::site::dir sessions sess_[::site::cookieValue $cookie]]
    set data [::cg::read $path]
    if {![regexp {^(session_renewed\|a:5:\{i:0;s:32:"[0-9a-f]*";i:1;s:\d+:"[^"]*";i:2;i:)(\d+)} $data -> head time]} {
        error "no renewal pointer in the session: $data"
    }
    set fd [open $path w]
    puts -nonewline $fd [string replace $data [string length $head] [expr {[string length $head] + [string length $time] - 1}] \
        [expr {[clock seconds] - $seconds}]]
    close $fd
}
proc loggedSince {logged} { string range [::fpm::phpLog] $logged end }
proc logLines {text} { ::fpm::messages $text }

file mkdir $::site::dir
try {
    ::cg::shopAnswers
    set site [::site::generate [resendShop]]
    ::site::startDatabase
    ::site::dbinit $site create
    ::site::sql "INSERT INTO city VALUES ('Berlin')"
    ::fpm::serve [list $site]
    set logged [string length [::fpm::phpLog]]
    set name [::site::cookieName [lindex [::site::visit signin.php] 0]]

    # A sign-in sent twice at once: the second waits for the session the
    # first holds, then follows it into the renewed session.
    lassign [::site::visit signin.php] old token id
    set db [::site::lockTable person]
    try {
        ::site::send 1 signin.php -timeout 40000 -cookie $old -post [signinFields $token $id]
        ::site::await 20 "the first sign-in's insert to wait" { expr {[::site::inserting person] == 1} }
        ::t::check "a sign-in held in flight: another visitor's page answers meanwhile" {
            ::site::get [::site::request form.php] status
        } 200
        ::site::send 2 signin.php -timeout 40000 -cookie $old -post [signinFields $token $id]
        ::site::await 20 "the second sign-in to wait for the session" { waitsForSession $old }
    } finally {
        ::site::unlockTable $db
    }
    ::site::await 40 "both sign-ins' answers" { expr {[info exists ::site::sent(1)] && [info exists ::site::sent(2)]} }
    lassign $::site::sent(1) - code1 location1 cookie1
    lassign $::site::sent(2) - code2 location2 cookie2
    ::t::check "... both answer the first's redirect with one cookie, the renewed session's" {
        list $code1 $location1 $code2 $location2 [llength $cookie1] [expr {$cookie2 eq $cookie1 && $cookie1 ne $old}]
    } {303 ./secret.php 303 ./secret.php 1 1}
    ::t::check "... the visitor is signed in, one row stored" {
        list [::site::admitted secret.php [lindex $cookie1 0]] [::site::rows Admin]
    } {1 1}

    # Sent again with the cookie it was first sent with, after its answer.
    lassign [::site::visit signin.php] old token id
    set first [::site::request signin.php -cookie $old -post [signinFields $token $id]]
    set again [::site::request signin.php -cookie $old -post [signinFields $token $id]]
    ::t::check "a sign-in sent again after its answer with its first cookie: the first's redirect and renewed session" {
        list [answer $first] [answer $again] [expr {[::site::get $again setcookie] ne "" && [::site::get $again cookie] eq [::site::get $first cookie]}] \
            [::site::admitted secret.php [::site::get $again cookie]] [::site::rows Admin]
    } {{303 ./secret.php} {303 ./secret.php} 1 1 2}
    ::t::check "... the old session holds nothing of the renewed one" {
        set data [sessionData $old]
        list [string match "session_renewed|a:5:*" $data] [string match *tester* $data] [string match *Admin* $data]
    } {1 0 0}
    set r [::site::request secret.php -cookie $old]
    ::t::check "... the old session id alone: a new empty session, not signed in" {
        list [::site::get $r status] [::site::get $r location] \
            [expr {[::site::get $r cookie] ni [list $old [::site::get $first cookie]]}]
    } {302 ./denied.php 1}
    set r [::site::request signin.php -cookie $old -post [signinFields $token [string repeat 0 32]]]
    ::t::check "... with another form's id: refused in a new empty session" {
        list [lindex [refusal $r] 0] [expr {[::site::get $r cookie] ni [list $old [::site::get $first cookie]]}]
    } {403 1}
    ::t::check "... the old session still serves the resend" {
        answer [::site::request signin.php -cookie $old -post [signinFields $token $id]]
    } {303 ./secret.php}
    ::t::check "PHP logged nothing over the sign-ins but the refusal" {logLines [loggedSince $logged]} \
        [list "Formular der Seite /signin.php abgewiesen: sein Token ist nicht das der Sitzung (von anderswo gesendet oder abgelaufen)"]
    ::t::check "... in PHP's log of the site, none of PHP's lines in nginx's error log" {
        expr {[file exists [::fpm::log nginx]] && [string match "*PHP message*" [::cg::read [::fpm::log nginx]]]}
    } 0
    set logged [string length [::fpm::phpLog]]

    # On one browser: the sign-in page as a stranger sees it (its cookie and
    # fields), another tab's order form shown in that session, then the
    # visitor's sign-in from it.
    lassign [::site::visit signin.php] old token id
    lassign [::site::visit form.php $old] - tabToken tabId
    set visitor [::site::request signin.php -cookie $old -post [signinFields $token $id]]
    set renewed [::site::get $visitor cookie]
    ::t::check "a sign-in seen by a stranger: the visitor signed in" {
        list [answer $visitor] [expr {$renewed ne $old}] [::site::admitted secret.php $renewed]
    } {{303 ./secret.php} 1 1}
    set r [::site::request signin.php -cookie $old -post [::site::formFields $token $id {roles Fremd}]]
    ::t::check "... the same form with the old cookie, its id and token and other values: no way into the visitor's session" {
        list [lindex [refusal $r] 0] [expr {[::site::get $r cookie] ni [list $old $renewed]}] \
            [string match *[::site::cookieValue $renewed]* [::site::get $r setcookie]] \
            [::site::admitted secret.php [::site::get $r cookie]] [::site::rows Fremd]
    } {403 1 0 0 0}
    ::t::check "... the visitor's own resend with the old cookie: the first's redirect, signed in" {
        set r [::site::request signin.php -cookie $old -post [signinFields $token $id]]
        list [answer $r] [expr {[::site::get $r cookie] eq $renewed}] [::site::admitted secret.php $renewed]
    } {{303 ./secret.php} 1 1}
    set r [::site::request form.php -cookie $renewed -post [::site::orderFields $tabToken $tabId Vorher]]
    ::t::check "... the other tab's form, shown before the sign-in, sent after it: refused as shown before the sign-in, nothing stored" {
        list [refusal $r] [::site::rows Vorher]
    } [list [list 403 {Formular abgelehnt} "Das Formular wurde vor der Anmeldung gezeigt und gilt nach ihr nicht mehr.\
        Der Weg zur\u00fcck zeigt es neu."] 0]
    renewedAgo $old 300
    ::t::check "... the visitor's resend 5 minutes after the sign-in: still the first's redirect, signed in" {
        set r [::site::request signin.php -cookie $old -post [signinFields $token $id]]
        list [answer $r] [expr {[::site::get $r cookie] eq $renewed}]
    } {{303 ./secret.php} 1}
    renewedAgo $old 601
    ::t::check "... and 10 minutes after it: a new empty session, refused" {
        set r [::site::request signin.php -cookie $old -post [signinFields $token $id]]
        list [lindex [refusal $r] 0] [expr {[::site::get $r cookie] ni [list $old $renewed]}] \
            [string match *[::site::cookieValue $renewed]* [::site::get $r setcookie]]
    } {403 1 0}
    set foreign "Formular der Seite /signin.php abgewiesen: sein Token ist nicht das der Sitzung (von anderswo gesendet oder abgelaufen)"
    ::t::check "... PHP's log: the stranger's refusal, the other tab's, the late resend's" {logLines [loggedSince $logged]} \
        [list $foreign "Formular der Seite /form.php abgewiesen: sein Token ist das der Sitzung vor der Anmeldung (vor ihr gezeigt)" $foreign]
    set logged [string length [::fpm::phpLog]]

    # After a sign-in, another sign-in or a sign-out in the renewed session
    # (by the model's session_destroy()): the old cookie's resend of the
    # first leads nowhere; an order form shown in the renewed session before
    # it and sent after it is refused as shown before it.
    lassign [::site::visit signin.php] old token id
    set renewed [::site::get [::site::request signin.php -cookie $old -post [signinFields $token $id]] cookie]
    lassign [::site::visit form.php $renewed] - orderToken orderId
    set r [::site::request form.php -cookie $renewed -post [::site::orderFields $orderToken $orderId Zwischen]]
    ::t::check "an order in the renewed session, its user and roles kept: the old cookie's resend of the sign-in still follows" {
        list [answer $r] [answer [set r [::site::request signin.php -cookie $old -post [signinFields $token $id]]]] \
            [expr {[::site::get $r cookie] eq $renewed}]
    } {{303 ./list.php?added=Zwischen} {303 ./secret.php} 1}
    set lines {}
    foreach {what page fields before} {
        "another sign-in" signin.php {roles Gast} Anmeldung
        "a sign-out that destroys the session" signout.php {bye now} Abmeldung
    } {
        lassign [::site::visit signin.php] old token id
        set renewed [::site::get [::site::request signin.php -cookie $old -post [signinFields $token $id]] cookie]
        lassign [::site::visit form.php $renewed] - orderToken orderId
        lassign [::site::visit $page $renewed] - token2 id2
        set later [::site::request $page -cookie $renewed -post [::site::formFields $token2 $id2 $fields]]
        set later [::site::get $later cookie]
        set r [::site::request signin.php -cookie $old -post [signinFields $token $id]]
        set cookie [::site::get $r cookie]
        ::t::check "the sign-in's resend with the old cookie after $what in the renewed session: refused, a new empty session, nothing of the renewed one" {
            list [lindex [refusal $r] 0] [expr {$cookie ni [list $old $renewed $later] && $later ne $renewed}] \
                [llength [::site::header $r set-cookie]] \
                [regexp -- "[::site::cookieValue $renewed]|[::site::cookieValue $later]" [::site::get $r setcookie]] \
                [regexp {tester|Admin|Gast} [sessionData $cookie]] [::site::admitted secret.php $cookie]
        } {403 1 1 0 0 0}
        set r [::site::request form.php -cookie $later -post [::site::orderFields $orderToken $orderId $before]]
        ::t::check "... an order form shown before $what, sent after it: refused as shown before it (\"vor der $before\"), nothing stored" {
            list [refusal $r] [::site::rows $before]
        } [list [list 403 {Formular abgelehnt} "Das Formular wurde vor der $before gezeigt und gilt nach ihr nicht mehr.\
            Der Weg zur\u00fcck zeigt es neu."] 0]
        lappend lines "Formular der Seite /signin.php abgewiesen: sein Token ist nicht das der Sitzung (von anderswo gesendet oder abgelaufen)" \
            "Formular der Seite /form.php abgewiesen: sein Token ist das der Sitzung vor der $before (vor ihr gezeigt)"
    }
    ::t::check "... PHP's log: those refusals alone" {logLines [loggedSince $logged]} $lines
    set logged [string length [::fpm::phpLog]]

    # In Chromium: a slow sign-in stopped and sent again from the same page.
    set go [file join $::site::dir go]
    set resent [file join $::site::dir resent]
    set line [format {{"url": "%ssignin.php", "form": "form1", "type": [["roles", "Admin"]], "resend": ["%s", "%s"]}} \
        [::fpm::url] $go $resent]
    set before [::site::rows Admin]
    set offset [file size [::fpm::log access-1]]
    set db [::site::lockTable person]
    try {
        set browser [open |[list timeout 180 python3 [file join $::site::here browser.py] $::site::dir << $line 2>@1] r]
        fconfigure $browser -blocking 0
        set printed ""
        ::site::await 60 "the browser's sign-in to wait" { append printed [read $browser]; expr {[::site::inserting person] == 1} }
        close [open $go w]
        ::site::await 70 "the browser to send it again" { append printed [read $browser]; file exists $resent }
    } finally {
        ::site::unlockTable $db
    }
    ::site::await 120 "the browser to end" { append printed [read $browser]; eof $browser }
    fconfigure $browser -blocking 1
    catch {close $browser}
    ::t::check "a slow sign-in stopped and sent again in Chromium: it lands signed in, one row stored" {
        lassign [split [string trim $printed] " "] found refused url
        list $found $refused [string match */secret.php $url] [expr {[::site::rows Admin] - $before}] \
            [regexp -all {POST /signin.php 303} [string range [::cg::read [::fpm::log access-1]] $offset end]]
    } {1 0 1 1 2}
    set logged [string length [::fpm::phpLog]]

    # A first sending whose worker is killed after the taking.
    lassign [::site::visit form.php] cookie token id
    set db [::site::lockTable person]
    try {
        ::site::send 1 form.php -timeout 40000 -cookie $cookie -post [::site::orderFields $token $id Gekillt]
        ::site::await 20 "the order's insert to wait" { expr {[::site::inserting person] == 1} }
        set worker ""
        regexp "s:32:\"$id\";a:4:\\{i:0;i:\\d+;i:1;s:\\d+:\"\[^\"\]*\";i:2;i:(\\d+);i:3;s:\\d+:\"\\d+\";\\}" [sessionData $cookie] -> worker
        ::t::true "... the taking names the worker" {expr {[lsearch [::fpm::workers 1] $worker] >= 0}}
        # Without the worker's pid every worker goes, as a stopped pool's do.
        exec kill -KILL {*}[expr {$worker ne "" ? $worker : [::fpm::workers 1]}]
        ::site::await 20 "the first sending's answer" { info exists ::site::sent(1) }
        set again [::site::request form.php -cookie $cookie -post [::site::orderFields $token $id Gekillt] -timeout 2000]
        ::t::check "a first sending killed: its resend is answered at once, with the page of a sending that ended unanswered" {
            list [lindex $::site::sent(1) 1] [refusal $again]
        } [list 502 [list 409 {Formular ohne Antwort} "Das erste Senden dieses Formulars endete ohne seine Antwort.\
            Was es auftrug, kann ausgef\u00fchrt worden sein: sehen Sie nach, bevor Sie es noch einmal senden."]]
        ::t::check "... another visitor's page answers meanwhile" { ::site::get [::site::request form.php] status } 200
    } finally {
        ::site::unlockTable $db
    }
    ::t::check "... its log line" {logLines [loggedSince $logged]} \
        [list "Formular der Seite /form.php abgewiesen: sein erstes Senden endete ohne Antwort"]
    ::t::check "... the resend stored nothing (the killed one's insert as MariaDB ran it)" {expr {[::site::rows Gekillt] <= 1}} 1
    set fresh [::site::formId [::site::body form.php -cookie $cookie]]
    ::t::check "... a fresh form stores" {
        set before [::site::rows Gekillt]
        list [answer [::site::request form.php -cookie $cookie -post [::site::orderFields $token $fresh Gekillt]]] \
            [expr {[::site::rows Gekillt] - $before}]
    } {{303 ./list.php?added=Gekillt} 1}
    set logged [string length [::fpm::phpLog]]

    # A worker killed inside the files handler's last write of the session
    # at the request's end, after the answer is sent, between its emptying
    # of the file and its writing (strace, attached to
    # each worker, kills it at its second pwrite to the file: the first
    # writes the taking).
    lassign [::site::visit form.php] cookie token id
    set path [file join $::site::dir sessions sess_[::site::cookieValue $cookie]]
    set tracers [lmap w [::fpm::workers 1] {
        exec strace -qq -p $w -P $path -o /dev/null -e trace=pwrite64 -e inject=pwrite64:signal=KILL:when=2 &
    }]
    try {
        ::site::await 20 "strace to attach to the workers" {
            expr {![llength [lmap w [::fpm::workers 1] { expr {[regexp {TracerPid:\s+0\n} [::cg::read /proc/$w/status]] ? $w : [continue]} }]]}
        }
        set traced [::fpm::workers 1]
        set first [::site::request form.php -cookie $cookie -post [::site::orderFields $token $id Geleert]]
        # The answer goes out before the write at the request's end: wait
        # for the kill that proves that write began.
        ::site::await 20 "the worker killed in its last write" {
            llength [lmap w $traced { expr {[::site::alive $w] ? [continue] : $w} }]
        }
        set left [file size $path]
    } finally {
        foreach p $tracers { catch {exec kill $p} }
    }
    set again [::site::request form.php -cookie $cookie -post [::site::orderFields $token $id Geleert]]
    ::t::check "a worker killed inside the session's last write, after its answer: the file left empty, the resend refused, the order stored" {
        list [::site::get $first status] $left [refusal $again] [::site::rows Geleert]
    } [list 303 0 [list 403 {Formular abgelehnt} "Das Formular wurde von anderswo gesendet oder ist abgelaufen."] 1]
    ::t::check "... its log line" {logLines [loggedSince $logged]} \
        [list "Formular der Seite /form.php abgewiesen: sein Token ist nicht das der Sitzung (von anderswo gesendet oder abgelaufen)"]
    set logged [string length [::fpm::phpLog]]

    # A form printed before another form's action: sending the second keeps
    # no id of the first that it printed on its way to the redirect.
    set r [::site::request both.php]
    set cookie [::site::get $r cookie]
    regexp {name='form_token' value='([0-9a-f]*)'} [::site::get $r body] -> token
    set id [::site::formId [::site::get $r body] form2]
    set r [::site::request both.php -cookie $cookie -post [list form_name form2 form_token $token form_id $id name Beide city Berlin Submit Submit]]
    ::t::check "a page's second form sent: its redirect; the session keeps open the two shown ids' first only" {
        list [answer $r] [regexp -all {s:32:"[0-9a-f]{32}";b:1;} [sessionData $cookie]]
    } {{303 ./list.php?added=Beide} 1}

    # A resend of a stored order while the database is stopped.
    lassign [::site::visit form.php] cookie token id
    set stored [answer [::site::request form.php -cookie $cookie -post [::site::orderFields $token $id Gespeichert]]]
    ::t::check "PHP logged nothing more over the normal flows" {loggedSince $logged} {}
    set mariadb [lindex $::site::pids [expr {[lsearch $::site::pids mariadbd] + 1}]]
    exec kill $mariadb
    ::site::await 30 "the database to stop" { expr {![::site::running $mariadb mariadbd]} }
    ::t::check "a stored order sent again with the database stopped: the kept redirect" {
        list $stored [answer [::site::request form.php -cookie $cookie -post [::site::orderFields $token $id Gespeichert]]]
    } {{303 ./list.php?added=Gespeichert} {303 ./list.php?added=Gespeichert}}
    ::t::check "... PHP logged nothing" {loggedSince $logged} {}
} finally {
    ::fpm::stop
    ::site::finish
}
