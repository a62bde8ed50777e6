# The site when its session store fails, on Debian's PHP-FPM behind nginx
# from serving.md's lines alone (fpmlib.tcl), the pool's workers
# run by a user other than root: the sessions' folder gone, the folder
# made anew by root (not writable by the pool's user), the folder kept but
# not writable (where the sessions it holds are served), serving.md's redis
# lines with their redis server stopped. Each time a page answers the
# site's error page (500), an order shown before the fault stores nothing
# and PHP's log names the session store, never the form's token; once the
# store is back the site serves and a fresh form stores once. Every wait
# is bounded and every server stopped by its process id.
source [file join [file dirname [info script]] fpmlib.tcl]

proc answer {r} { list [::site::get $r status] [::site::get $r location] }
proc loggedSince {logged} { string range [::fpm::phpLog] $logged end }
# The site's own lines among PHP's messages since the offset: its error
# handler's (a session store named) and its refusals'.
proc siteLines {logged} {
    lsearch -all -inline -regexp [::fpm::messages [loggedSince $logged]] {^(Sitzung|Formular) }
}
# Checks, with the store failing, what a visitor and the log meet: the pages
# and an order shown before the fault (cookie token id) answer 500, nothing
# is stored, the site's one line names the store (its handler) and not the token.
proc failing {what handler cookie token id name} {
    set logged [string length [::fpm::phpLog]]
    set order [::site::request form.php -cookie $cookie -post [::site::orderFields $token $id $name]]
    ::t::check "$what: the pages answer the site's error page, an order shown before stores nothing" [list list \
        [::site::get [::site::request list.php] status] [::site::get [::site::request form.php] status] \
        [::site::get $order status] [string match "*Die Seite kann zur Zeit nicht angezeigt werden.*" [::site::get $order body]] \
        [::site::rows $name]] {500 500 500 1 0}
    set lines [siteLines $logged]
    ::t::check "... PHP's log: one line of the site a request, naming the session store, none the token" [list list \
        [llength $lines] [llength [lsearch -all -glob $lines "Sitzung nicht zu starten: ihr Speicher $handler meldet *"]] \
        [llength [lsearch -all -glob [split [loggedSince $logged] \n] *Token*]]] {3 3 0}
}
# Checks that the site serves again and a fresh form stores once.
proc servesAgain {what name} {
    lassign [::site::visit form.php] cookie token id
    set r [::site::request form.php -cookie $cookie -post [::site::orderFields $token $id $name]]
    ::t::check "$what: the site serves, a fresh form stores once" \
        [list list [::site::get [::site::request list.php] status] [answer $r] [::site::rows $name]] \
        [list 200 [list 303 ./list.php?added=$name] 1]
}

file mkdir $::site::dir
try {
    set site [::site::shop Berlin]
    set user [expr {[::fpm::root] ? "www-data" : ""}]
    set sessions [file join $::site::dir sessions]

    ::fpm::serve [list $site] -user $user
    servesAgain "sessions in files" Anfang
    lassign [::site::visit form.php] cookie token id
    file rename $sessions $sessions.away
    failing "the sessions' folder gone" files $cookie $token $id Weg
    file rename $sessions.away $sessions
    servesAgain "... the folder back" Zurueck

    lassign [::site::visit form.php] cookie token id
    file rename $sessions $sessions.away
    file mkdir $sessions
    if {$user eq ""} { file attributes $sessions -permissions 0555 }
    failing "the sessions' folder made anew by root, not writable by the pool's user" files $cookie $token $id Neu
    if {$user eq ""} { file attributes $sessions -permissions 0755 } else { file attributes $sessions -owner $user -group $user }
    servesAgain "... made the pool user's" Seins

    # The folder kept but not writable by the pool's user: the sessions it
    # holds are served, every new one fails, a balancer's check among them.
    lassign [::site::visit signin.php] cookie token id
    set admin [::site::get [::site::submit signin.php $cookie {roles Admin} $token $id] cookie]
    lassign [::site::visit form.php $admin] - token id
    file attributes $sessions -permissions 0500
    set logged [string length [::fpm::phpLog]]
    set r [::site::request form.php -cookie $admin -post [::site::orderFields $token $id Gesperrt]]
    ::t::check "the sessions' folder only unwritable (mode 0500): a signed-in visitor is served, his order stored" {
        list [::site::admitted secret.php $admin] [answer $r] [::site::rows Gesperrt]
    } {1 {303 ./list.php?added=Gesperrt} 1}
    set r [::site::request signin.php]
    ::t::check "... a page without a cookie, a balancer's check, answers the site's error page" {
        list [::site::get $r status] [string match "*Die Seite kann zur Zeit nicht angezeigt werden.*" [::site::get $r body]] \
            [::site::get [::site::request list.php] status]
    } {500 1 500}
    ::t::check "... PHP's log: one line a new session, naming the session store" {
        set lines [siteLines $logged]
        list [llength $lines] [llength [lsearch -all -glob $lines "Sitzung nicht zu starten: ihr Speicher files meldet *"]]
    } {2 2}
    file attributes $sessions -permissions 0700
    servesAgain "... writable again" Offen
    ::fpm::stop

    ::fpm::serve [list $site] -store redis -user $user
    servesAgain "sessions in redis" Redis
    lassign [::site::visit form.php] cookie token id
    set redis [::fpm::pidOf redis]
    exec kill $redis
    ::site::await 20 "redis to stop" { expr {![::site::alive $redis]} }
    failing "the redis server stopped" redis $cookie $token $id Ohne
    ::fpm::startRedis
    servesAgain "... redis started again" Wieder
} finally {
    ::fpm::stop
    ::site::finish
}
