# The shop's site on two PHP-FPM pools behind nginx with its sessions in
# redis (php8.2-redis and a redis server of the test's own on a unix
# socket with serving.md's password), from docs/serving.md's lines and
# its redis lines alone, the save path of several servers (fpmlib.tcl).
# redis refuses a client without the password. A visitor signed in on one
# pool is signed in on the other, an order fetched from one and sent to
# the other is stored once; the session's lock keeps a double click of an order held in
# MariaDB to one row, and a form shown in a second tab while a sending
# runs is taken; PHP logs nothing. Every wait is bounded by a condition;
# the servers are stopped by their process ids.
source [file join [file dirname [info script]] fpmlib.tcl]

proc status {r} { ::site::get $r status }
proc redis {args} { ::fpm::redisCli {*}$args }
# How many SETs redis has run: a request waiting for a session's lock
# tries to set its key, again and again.
proc sets {} {
    if {![regexp {cmdstat_set:calls=([0-9]+)} [redis info commandstats] -> calls]} { return 0 }
    return $calls
}
# Sends the first request (first: the arguments of ::site::send after its
# key), waits until its insert waits for the table, sends the second (the
# same session), waits until it waits for the session's lock, counts the
# busy workers (::busy), lets the table go: both answers, as ::site::send
# gives them.
proc whileHeld {first second} {
    set db [::site::lockTable person]
    try {
        ::site::send 1 {*}$first
        ::site::await 20 "the first sending's insert to wait" { expr {[::site::inserting person] == 1} }
        set before [sets]
        ::site::send 2 {*}$second
        ::site::await 20 "the second request to wait for the session's lock" { expr {[sets] >= $before + 20} }
        set ::busy [llength [concat [::fpm::busy 1] [::fpm::busy 2]]]
    } finally {
        ::site::unlockTable $db
    }
    ::site::await 40 "both answers" { expr {[info exists ::site::sent(1)] && [info exists ::site::sent(2)]} }
    list $::site::sent(1) $::site::sent(2)
}

unset -nocomplain ::env(SITE_KEY)
try {
    ::cg::shopAnswers
    set site [::site::generate [::cg::shopSite]]
    ::site::startDatabase
    ::site::dbinit $site create
    ::site::sql "INSERT INTO city VALUES ('Berlin'), ('Bonn')"
    ::fpm::serve [list $site $site] -store redis
    set logged [string length [::fpm::phpLog]]

    lassign [::site::visit signin.php] cookie token id
    set r [::site::submit signin.php $cookie {roles Admin} $token $id]
    set admin [::site::get $r cookie]
    ::t::check "a sign-in fetched from one pool and sent to the other signs in, on both pools" {
        list [status $r] [::site::get $r location] [::site::admitted secret.php $admin] [::site::admitted secret.php $admin]
    } {303 ./secret.php 1 1}
    ::t::true "... its session is in redis" { expr {[llength [redis --scan --pattern PHPREDIS_SESSION:*]] > 0} }
    ::t::match "redis refuses a client without serving.md's password" {
        exec [::site::program redis-cli] -s [::fpm::socketPath redis] get x 2>@1
    } "NOAUTH*"
    set offset [list [file size [::fpm::log access-1]] [file size [::fpm::log access-2]]]
    lassign [::site::visit form.php $admin] - token id
    set r [::site::request form.php -cookie $admin -post [::site::orderFields $token $id Across]]
    ::t::check "an order fetched from one pool and sent to the other: taken, stored once" {
        list [status $r] [::site::get $r location] [::site::rows Across] [lsort [lmap n {1 2} {
            lmap request {"GET /form.php" "POST /form.php"} { ::fpm::served $n $request [lindex $offset [expr {$n - 1}]] }
        }]]
    } {303 ./list.php?added=Across 1 {{0 1} {1 0}}}

    lassign [::site::visit form.php $admin] - token id
    set ::order [::site::orderFields $token $id Twice]
    ::t::check "a double click of an order held in MariaDB: the second waits for the session, both get the thanks page" {
        lmap a [whileHeld [list form.php -cookie $admin -post $::order] [list form.php -cookie $admin -post $::order]] { lrange $a 1 2 }
    } {{303 ./list.php?added=Twice} {303 ./list.php?added=Twice}}
    ::t::check "... one row stored, while held the two sendings' workers busy and no other" {list [::site::rows Twice] $::busy} {1 2}

    lassign [::site::visit form.php $admin] - token id
    set ::order [::site::orderFields $token $id First]
    ::t::check "a second tab's form shown while an order is held: both answer" {
        lmap a [whileHeld [list form.php -cookie $admin -post $::order] [list form.php -cookie $admin]] { lindex $a 1 }
    } {303 200}
    ::t::check "... the second tab's form taken afterwards" {
        set body [lindex $::site::sent(2) 4]
        regexp {name='form_token' value='([0-9a-f]*)'} $body -> token
        set r [::site::request form.php -cookie $admin -post [::site::orderFields $token [::site::formId $body] Second]]
        list [status $r] [::site::get $r location] [::site::rows First] [::site::rows Second]
    } {303 ./list.php?added=Second 1 1}
    ::t::check "PHP reported nothing" {string range [::fpm::phpLog] $logged end} {}
} finally {
    ::fpm::stop
    ::site::finish
}
