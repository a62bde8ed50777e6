# A shown form is taken once: the shop's order form (a name that must not
# be empty, its insert's error handler going to the page refused) and its
# sign-in, on PHP's built-in web server with four workers, so that
# requests run at once. Sessions in files first, which PHP locks for a
# request; then in a store of the test's own that does not lock, where a
# second sending finds the first running and waits for its answer. Every
# wait is bounded; the servers are stopped at the end, whatever happened.
source [file join [file dirname [info script]] sitelib.tcl]

# Sends the shown order form (its session's cookie and token, its id) with the name.
proc order {cookie token id name} { ::site::request form.php -cookie $cookie -post [::site::orderFields $token $id $name] }
proc answer {r} { list [::site::get $r status] [::site::get $r location] }
# A refused sending's page: its status, title, text and link.
proc refused {r} {
    regexp {<title>([^<]*)</title></head><body><p>([^<]*)</p><p><a href="([^"]*)">Zur\u00fcck zum Formular</a>} \
        [::site::get $r body] - title text link
    list [::site::get $r status] $title $text $link
}
set expired {403 {Formular abgelehnt} {Das Formular ist abgelaufen.} ./form.php}
set unanswered [list 409 {Formular ohne Antwort} "Das erste Senden dieses Formulars endete ohne seine Antwort.\
    Was es auftrug, kann ausgef\u00fchrt worden sein: sehen Sie nach, bevor Sie es noch einmal senden." ./form.php]
proc logLines {} {
    set log [encoding convertfrom utf-8 [::site::phpLog]]
    lmap line [split [string trimright $log \n] \n] { regsub {^\[[^\]]*\] } $line "" }
}
proc refusedLine {} {
    return "Formular der Seite /form.php abgewiesen: seine Kennung ist in der Sitzung nicht offen (abgelaufen)"
}

# Sends the shown order form twice at once: the table person locked, so
# that the first sending's insert waits; the second sent once the first
# waits there and let go when the server has taken it too (with a file
# that the session store notes each read in: when the second has read the
# session twice, finding the form running). The two answers as {status
# code location}.
proc twiceAtOnce {cookie token id name {reads ""}} {
    set db [::site::lockTable person]
    try {
        set accepted [regexp -all { Accepted} [::cg::read $::site::printed]]
        foreach key {1 2} {
            ::site::send $key form.php -cookie $cookie -post [::site::orderFields $token $id $name]
            if {$key == 1} {
                ::site::await 20 "the first sending's insert to wait for the lock" { expr {[::site::inserting person] == 1} }
                if {$reads ne ""} { set read [string length [::cg::read $reads]] }
            }
        }
        ::site::await 20 "the server to take the second sending" {
            expr {[regexp -all { Accepted} [::cg::read $::site::printed]] >= $accepted + 2}
        }
        if {$reads ne ""} {
            ::site::await 20 "the second sending to read the session again" {
                expr {[string length [::cg::read $reads]] >= $read + 2}
            }
        }
    } finally {
        ::site::unlockTable $db
    }
    ::site::await 40 "both answers" { expr {[info exists ::site::sent(1)] && [info exists ::site::sent(2)]} }
    lmap key {1 2} { lrange $::site::sent($key) 0 2 }
}
# Checks that the shown form sent twice at once and again later stores one
# row and answers each sending with the first's redirect.
proc storedOnce {what name {reads ""}} {
    lassign [::site::visit form.php] ::cookie ::token ::id
    set ::name $name
    set ::reads $reads
    ::t::check "$what: one shown form sent twice at once, both answered with the thanks page's redirect" {
        twiceAtOnce $cookie $token $id $name $reads
    } [list [list ok 303 ./list.php?added=$name] [list ok 303 ./list.php?added=$name]]
    ::t::check "... one row stored" {::site::rows $name} 1
    ::t::check "... sent again later: the same redirect, nothing stored" {
        list [answer [order $cookie $token $id $name]] [::site::rows $name]
    } [list [list 303 ./list.php?added=$name] 1]
}

file mkdir $::site::dir
try {
    ::cg::shopAnswers
    set s [::cg::shopSite]
    set site [file join $::site::dir site]
    file mkdir $site $::site::dir/sessions
    ::t::check "the shop is generated" {::cg::run [dict get $s root] $site} [list ok [file join $site globals.php]]
    ::site::startDatabase
    set ::env(PHP_CLI_SERVER_WORKERS) 4
    try {
        ::site::startWeb $site -d session.save_path=$::site::dir/sessions
    } finally {
        unset ::env(PHP_CLI_SERVER_WORKERS)
    }
    ::site::dbinit $site create
    ::site::sql "INSERT INTO city VALUES ('Berlin')"

    storedOnce "sessions in files" Einmal

    lassign [::site::visit form.php] cookie token first
    lassign [::site::visit form.php $cookie] - - second
    ::t::check "two shown forms of one session, two visits of the page: two ids, each stores" {
        list [expr {$first ne $second}] [answer [order $cookie $token $first Zwei]] [answer [order $cookie $token $second Zwei]] \
            [::site::rows Zwei]
    } {1 {303 ./list.php?added=Zwei} {303 ./list.php?added=Zwei} 2}

    lassign [::site::visit form.php] cookie token id
    set r [order $cookie $token $id " "]
    ::t::check "a sending the form's checks refuse: its error display, nothing stored" {
        list [::site::get $r status] [string match "*Fehler in Feld 'Name': leer*" [::site::get $r body]] [::site::rows " "]
    } {200 1 0}
    ::t::check "... its id stays open: the same shown form corrected stores" {
        list [answer [order $cookie $token $id Korrigiert]] [::site::rows Korrigiert]
    } {{303 ./list.php?added=Korrigiert} 1}

    lassign [::site::visit signin.php] before token id
    set r [::site::request signin.php -cookie $before -post [list form_name form1 form_token $token form_id $id roles Admin Submit Submit]]
    set admin [::site::get $r cookie]
    ::t::check "a sign-in: on to its page in a new session" {list [answer $r] [expr {$admin ne $before}]} {{303 ./secret.php} 1}
    set r [::site::request signin.php -cookie $admin -post [list form_name form1 form_token $token form_id $id roles Admin Submit Submit]]
    ::t::check "... the shown form sent again in the new session: the same redirect, the session kept, signed in" {
        list [answer $r] [::site::get $r setcookie] [::site::admitted secret.php $admin]
    } {{303 ./secret.php} {} 1}
    ::t::check "PHP logged nothing over the normal flows" {::site::phpLog} {}

    # Ids the session does not hold.
    set logged {}
    lassign [::site::visit form.php] cookie token
    foreach {what id} [list "an id the session never held" [string repeat 0 32] "no id" "" \
            "an id of another session" [lindex [::site::visit form.php] 2]] {
        ::t::check "$what: the refused-form page with its link to the form, nothing stored" {
            list [refused [order $cookie $token $id Fremd]] [::site::rows Fremd]
        } [list $expired 0]
        lappend logged [refusedLine]
    }
    ::t::check "... each refusal one line in PHP's log" {logLines} $logged

    lassign [::site::visit form.php] cookie token oldest
    set ids {}
    for {set i 0} {$i < 50} {incr i} { lappend ids [lindex [::site::visit form.php $cookie] 2] }
    ::t::check "a session holds the last 50 shown forms: the oldest is dropped, refused, the next stores" {
        list [lindex [refused [order $cookie $token $oldest Alt]] 0] [answer [order $cookie $token [lindex $ids 0] Alt]] \
            [::site::rows Alt]
    } {403 {303 ./list.php?added=Alt} 1}
    lappend logged [refusedLine]

    lassign [::site::visit form.php] cookie token id
    set long [string repeat x 300]
    ::t::check "a sending ending on the action's error page: nothing stored" {
        list [answer [order $cookie $token $id $long]] [::site::rows $long]
    } [list [list 303 ./refused.php?errno=256] 0]
    set r [order $cookie $token $id Danach]
    ::t::check "... the same shown form sent again: the page of a sending that ended unanswered, nothing stored" {
        list [refused $r] [::site::rows Danach]
    } [list $unanswered 0]
    set fresh [::site::formId [::site::body [lindex [refused $r] 3] -cookie $cookie]]
    ::t::check "... its link leads to a fresh form, which stores" {
        list [expr {$fresh ni [list "" $id]}] [answer [order $cookie $token $fresh Danach]] [::site::rows Danach]
    } {1 {303 ./list.php?added=Danach} 1}
    ::t::check "... PHP's log: the database's error and the refusal" {
        lassign [lrange [logLines] [llength $logged] end] error failed refusal
        list [string match "Data too long for column 'name'*" $error] [string match "Datenbankfehler in */save.php:*" $failed] \
            [expr {$refusal eq "Formular der Seite /form.php abgewiesen: sein erstes Senden endete ohne Antwort"}] \
            [llength [logLines]]
    } [list 1 1 1 [expr {[llength $logged] + 3}]]

    # A session store that does not lock: the second sending reads the
    # session while the first runs.
    set logged [logLines]
    ::site::stopWeb
    set prepend [file join $::site::dir unlocked.php]
    set fd [open $prepend w]
    puts $fd [string map [list @COMPAT@ [file normalize [file join $::site::here .. .. share php mysql_compat.php]] \
            @DIR@ $::site::dir/unlocked] {<?php
require '@COMPAT@';
/* Each session a file, read and replaced whole, never locked; each read noted by a byte in a file */
class UnlockedSessions implements SessionHandlerInterface, SessionUpdateTimestampHandlerInterface {
    private function path($id) { return '@DIR@/' . $id; }
    public function open($path, $name): bool { return true; }
    public function close(): bool { return true; }
    public function read($id): string|false {
        file_put_contents('@DIR@.reads', '.', FILE_APPEND);
        $data = @file_get_contents($this->path($id));
        return $data === false ? '' : $data;
    }
    public function write($id, $data): bool {
        return file_put_contents($this->path($id) . '.new', $data) !== false && rename($this->path($id) . '.new', $this->path($id));
    }
    public function destroy($id): bool { @unlink($this->path($id)); return true; }
    public function gc($lifetime): int|false { return 0; }
    public function validateId($id): bool { return is_file($this->path($id)); }
    public function updateTimestamp($id, $data): bool { return true; }
}
session_set_save_handler(new UnlockedSessions(), true);}]
    close $fd
    file mkdir $::site::dir/unlocked
    set ::env(PHP_CLI_SERVER_WORKERS) 4
    try {
        ::site::startWeb $site -d auto_prepend_file=$prepend
    } finally {
        unset ::env(PHP_CLI_SERVER_WORKERS)
    }
    set reads $::site::dir/unlocked.reads
    close [open $reads w]
    storedOnce "a session store that does not lock" Nochmal $reads
    ::t::check "... PHP logged nothing more" {logLines} $logged
} finally {
    ::site::finish
}
