# The site when its session store fails, on Debian's PHP-FPM behind nginx
# from serving.md's lines alone (fpmlib.tcl), the pool's workers
# run by a user other than root: the sessions' folder gone, unreadable
# (mode 0000), made anew by root (not writable by the pool's user), kept
# but not writable (where the sessions it holds are served), on a full
# file system (a tmpfs of 64 kB the test mounts as root, filled by a file;
# skipped, saying so, where the test cannot mount), not writable for the
# sign-in's renewal; serving.md's redis lines with their redis server
# stopped and at its memory bound (maxmemory, noeviction; also while an
# order runs, so that the session's write at its end fails). Each time a page
# answers the site's error page (500) without a Set-Cookie, an order shown
# before the fault stores nothing and PHP's log names the session store,
# never the form's token; once the store is back a signed-in visitor's
# cookie is signed in as before, the order shown before the fault stores
# once and a fresh form stores once. Every wait is bounded and every server
# stopped by its process id.
source [file join [file dirname [info script]] fpmlib.tcl]

proc answer {r} { list [::site::get $r status] [::site::get $r location] }
proc loggedSince {logged} { string range [::fpm::phpLog] $logged end }
# The site's own lines among PHP's messages since the offset: its error
# handler's (a session store named) and its refusals'.
proc siteLines {logged} {
    lsearch -all -inline -regexp [::fpm::messages [loggedSince $logged]] {^(Sitzung|Formular) }
}
# A visitor signed in by the sign-in form: {cookie token id} of his
# session and of the order form as form.php then shows it.
proc signedIn {} {
    lassign [::site::visit signin.php] cookie token id
    set r [::site::request signin.php -cookie $cookie -post [::site::formFields $token $id {roles Admin}]]
    ::site::visit form.php [::site::get $r cookie]
}
# Checks, with the store failing, what a visitor and the log meet: a new
# visitor's pages, the signed-in visitor's (cookie) members' page and his
# order shown before the fault (token id) answer 500 without a Set-Cookie,
# nothing is stored, the site's one line names the store (its handler) and
# not the token. The signed-in visitor's cookie as his browser keeps it
# (the last Set-Cookie of his answers, if any).
proc failing {what handler cookie token id name} {
    set logged [string length [::fpm::phpLog]]
    set answers [list [::site::request list.php] [::site::request form.php] [::site::request secret.php -cookie $cookie] \
        [::site::request form.php -cookie $cookie -post [::site::orderFields $token $id $name]]]
    ::t::check "$what: the pages, the members' page and an order shown before answer the site's error page, no Set-Cookie, nothing stored" \
        [list list [lmap r $answers { ::site::get $r status }] [lmap r $answers { ::site::get $r setcookie }] \
            [errorPage [::site::get [lindex $answers end] body]] \
            [::site::rows $name]] {{500 500 500 500} {{} {} {} {}} 1 0}
    set lines [siteLines $logged]
    ::t::check "... PHP's log: one line of the site a request, naming the session store, none the token" [list list \
        [llength $lines] [llength [lsearch -all -glob $lines "Sitzung nicht zu starten: ihr Speicher $handler meldet *"]] \
        [llength [lsearch -all -glob [split [loggedSince $logged] \n] *Token*]]] {4 4 0}
    foreach r [lrange $answers 2 3] { if {[::site::get $r setcookie] ne ""} { set cookie [::site::get $r cookie] } }
    return $cookie
}
# Checks that the signed-in visitor of cookie is signed in as before the
# fault and that his order shown before it (token id) stores once.
proc asBefore {what cookie token id name} {
    set admitted [::site::admitted secret.php $cookie]
    set r [::site::request form.php -cookie $cookie -post [::site::orderFields $token $id $name]]
    ::t::check "$what: the visitor's cookie signed in as before, the order shown before the fault stores once" \
        [list list $admitted [answer $r] [::site::rows $name]] [list 1 [list 303 ./list.php?added=$name] 1]
}
# Checks that the site serves again and a fresh form stores once.
# Whether body is the site's error page.
proc errorPage {body} { string match "*Die Seite kann zur Zeit nicht angezeigt werden.*" $body }
proc servesAgain {what name} {
    lassign [::site::visit form.php] cookie token id
    set r [::site::request form.php -cookie $cookie -post [::site::orderFields $token $id $name]]
    ::t::check "$what: the site serves, a fresh form stores once" \
        [list list [::site::get [::site::request list.php] status] [answer $r] [::site::rows $name]] \
        [list 200 [list 303 ./list.php?added=$name] 1]
}

proc redisCli {args} { ::fpm::redisCli {*}$args }
# The longest serving.md's redis lines let a request wait for a session's
# lock, in ms: lock_retries tries lock_wait_time microseconds apart.
proc lockBound {} {
    set lines [::fpm::readmeBlock {php_admin_value\[session.save_handler\] = redis}]
    foreach name {lock_retries lock_wait_time} {
        if {![regexp "redis\\.session\\.$name\\\] = (\\d+)" [join $lines \n] -> $name]} { error "serving.md: no $name of redis" }
    }
    expr {$lock_retries * $lock_wait_time / 1000}
}
# Checks a sign-in (in the session of cookie, its form's token and id)
# whose renewed session the store does not keep: the site's error page
# without a Set-Cookie, the site's line naming the store, the visitor not
# signed in. Its answer.
proc renewalRefused {what handler cookie token id} {
    set logged [string length [::fpm::phpLog]]
    set r [::site::request signin.php -cookie $cookie -post [::site::formFields $token $id {roles Admin}]]
    ::t::check "$what: the sign-in answers the site's error page, no Set-Cookie, the visitor not signed in" [list list \
        [::site::get $r status] [::site::get $r setcookie] \
        [errorPage [::site::get $r body]] \
        [::site::admitted secret.php $cookie]] {500 {} 1 0}
    ::t::match "... PHP's log: the site's line names the store" [list siteLines $logged] "{Sitzung nicht zu erneuern: ihr Speicher $handler meldet *}"
}

file mkdir $::site::dir
try {
    set site [::site::shop Berlin]
    set user [expr {[::fpm::root] ? "www-data" : ""}]
    set sessions [file join $::site::dir sessions]

    ::fpm::serve [list $site] -user $user
    servesAgain "sessions in files" Anfang
    lassign [signedIn] cookie token id
    file rename $sessions $sessions.away
    set cookie [failing "the sessions' folder gone" files $cookie $token $id Weg]
    file rename $sessions.away $sessions
    asBefore "... the folder back" $cookie $token $id Weg
    servesAgain "... the folder back" Zurueck

    lassign [signedIn] cookie token id
    set mode [file attributes $sessions -permissions]
    file attributes $sessions -permissions 0000
    set cookie [failing "the sessions' folder unreadable" files $cookie $token $id Gesperrt]
    file attributes $sessions -permissions $mode
    asBefore "... readable again" $cookie $token $id Gesperrt
    servesAgain "... readable again" Offen

    lassign [signedIn] cookie token id
    file rename $sessions $sessions.away
    file mkdir $sessions
    if {$user eq ""} { file attributes $sessions -permissions 0555 }
    set cookie [failing "the sessions' folder made anew by root, not writable by the pool's user" files $cookie $token $id Neu]
    if {$user eq ""} { file attributes $sessions -permissions 0755 } else { file attributes $sessions -owner $user -group $user }
    servesAgain "... made the pool user's" Seins

    # The folder kept but not writable by the pool's user: the sessions it
    # holds are served, every new one fails, a balancer's check among them.
    lassign [::site::visit signin.php] cookie token id
    set admin [::site::get [::site::submit signin.php $cookie {roles Admin} $token $id] cookie]
    lassign [::site::visit form.php $admin] - token id
    file attributes $sessions -permissions 0500
    set logged [string length [::fpm::phpLog]]
    set r [::site::request form.php -cookie $admin -post [::site::orderFields $token $id Nurlesen]]
    ::t::check "the sessions' folder only unwritable (mode 0500): a signed-in visitor is served, his order stored" {
        list [::site::admitted secret.php $admin] [answer $r] [::site::rows Nurlesen]
    } {1 {303 ./list.php?added=Nurlesen} 1}
    set r [::site::request signin.php]
    ::t::check "... a page without a cookie, a balancer's check, answers the site's error page" {
        list [::site::get $r status] [errorPage [::site::get $r body]] \
            [::site::get [::site::request list.php] status]
    } {500 1 500}
    ::t::check "... PHP's log: one line a new session, naming the session store" {
        set lines [siteLines $logged]
        list [llength $lines] [llength [lsearch -all -glob $lines "Sitzung nicht zu starten: ihr Speicher files meldet *"]]
    } {2 2}
    file attributes $sessions -permissions 0700
    servesAgain "... writable again" Lesbar

    # The sign-in's taking is written into its session's file, the renewed
    # session would be a new file in a folder the pool's user cannot write.
    lassign [::site::visit signin.php] cookie token id
    set mode [file attributes $sessions -permissions]
    file attributes $sessions -permissions 0555
    renewalRefused "the sessions' folder not writable for the renewal" files $cookie $token $id
    set again [::site::request signin.php -cookie $cookie -post [::site::formFields $token $id {roles Admin}]]
    ::t::check "... its resend: a first sending that ended without its answer" [list list [::site::get $again status] \
        [string match "*endete ohne seine Antwort. Was es auftrug, kann ausgeführt worden sein*" [::site::get $again body]]] {409 1}
    file attributes $sessions -permissions $mode
    servesAgain "... writable again" Schreibbar

    if {![::fpm::root] || [catch {exec mount -t tmpfs -o size=64k,mode=0700,uid=[exec id -u $user],gid=[exec id -g $user] webvl-test $sessions} failure]} {
        puts "skipped: the sessions' folder on a full file system (no tmpfs mounted: [expr {[::fpm::root] ? $failure : {not root}}])"
    } else {
        try {
            lassign [::site::visit signin.php] cookie token id
            catch {exec dd if=/dev/zero of=$sessions/fill bs=4096 2>@1}
            set logged [string length [::fpm::phpLog]]
            set r [::site::request form.php]
            ::t::check "the sessions' folder on a full file system: a page with a form answers the site's error page, no form, no Set-Cookie" \
                [list list [::site::get $r status] [string match *<form* [::site::get $r body]] [::site::get $r setcookie] \
                    [errorPage [::site::get $r body]]] {500 0 {} 1}
            ::t::match "... PHP's log: the site's line names the store as not writable" [list siteLines $logged] \
                "{Sitzung nicht zu speichern: ihr Speicher files meldet *}"
            renewalRefused "... a sign-in shown before, whose renewed session is a new file" files $cookie $token $id
            file delete $sessions/fill
            servesAgain "... the store freed" Frei
        } finally {
            exec umount $sessions
        }
    }
    ::fpm::stop

    ::fpm::serve [list $site] -store redis -user $user
    servesAgain "sessions in redis" Redis
    lassign [signedIn] cookie token id
    set redis [::fpm::pidOf redis]
    # What redis keeps over a restart (its save points, as Debian's redis has them).
    redisCli save
    exec kill $redis
    ::site::await 20 "redis to stop" { expr {![::site::alive $redis]} }
    set cookie [failing "the redis server stopped" redis $cookie $token $id Ohne]
    ::fpm::startRedis
    asBefore "... redis started again" $cookie $token $id Ohne
    servesAgain "... redis started again" Wieder

    lassign [signedIn] cookie token id
    redisCli config set maxmemory 1
    set logged [string length [::fpm::phpLog]]
    set began [clock milliseconds]
    ::site::send page list.php -cookie $cookie -timeout 60000
    ::site::send order form.php -cookie $cookie -timeout 60000 -post [::site::orderFields $token $id Voll]
    ::site::await 60 "both answers" { expr {[info exists ::site::sent(page)] && [info exists ::site::sent(order)]} }
    set took [expr {[clock milliseconds] - $began}]
    ::t::check "redis at its memory bound: a page and an order answer the site's error page, no Set-Cookie, nothing stored" [list list \
        {*}[lmap k {page order} { lrange $::site::sent($k) 1 3 }] \
        [errorPage [lindex $::site::sent(order) 4]] [::site::rows Voll]] \
        {{500 {} {}} {500 {} {}} 1 0}
    ::t::true "... once serving.md's bound of the lock's wait ([lockBound] ms) has run out, no worker held past it" \
        [list expr [list $took >= [lockBound] && [llength [::fpm::busy 1]] == 0]]
    ::t::check "... PHP's log: the site's line a request naming the store's exception, no fatal error" [list list \
        [llength [lsearch -all -glob [siteLines $logged] "Sitzung nicht zu starten: ihr Speicher redis meldet RedisException: OOM command not allowed*"]] \
        [string match "*Fatal*" [loggedSince $logged]]] {2 0}
    redisCli config set maxmemory 0
    asBefore "... room again" $cookie $token $id Voll
    servesAgain "... room again" Platz

    # An order held in flight by a lock of its table while redis reaches
    # its memory bound: the session's write at the request's end throws.
    lassign [::site::visit form.php] cookie token id
    set logged [string length [::fpm::phpLog]]
    set db [::site::lockTable person]
    try {
        ::site::send held form.php -cookie $cookie -timeout 40000 -post [::site::orderFields $token $id Spaet]
        ::site::await 20 "the order's insert to wait" { expr {[::site::inserting person] == 1} }
        redisCli config set maxmemory 1
    } finally {
        ::site::unlockTable $db
    }
    ::site::await 40 "the order's answer and the line of its session's write" {
        expr {[info exists ::site::sent(held)] && ([llength [siteLines $logged]] || [string match "*Fatal*" [loggedSince $logged]])}
    }
    redisCli config set maxmemory 0
    ::t::check "redis at its memory bound while an order runs: the order answered, stored once" \
        [list list [lrange $::site::sent(held) 1 2] [::site::rows Spaet]] {{303 ./list.php?added=Spaet} 1}
    ::t::check "... the session's write at the request's end: the site's line naming the store's exception, no fatal error" [list list \
        [llength [lsearch -all -glob [siteLines $logged] "Sitzung nicht zu speichern: ihr Speicher redis meldet RedisException: OOM command not allowed*"]] \
        [string match "*Fatal*" [loggedSince $logged]]] {1 0}
} finally {
    ::fpm::stop
    ::site::finish
}
