# The site with its sessions in redis (php8.2-redis and a redis server of
# the test's own on a unix socket with serving.md's password, fpmlib.tcl)
# whose save path holds a wrong password or none. A wrong one: each page
# answers the site's error page (500) without a Set-Cookie at once, and
# PHP's log holds the site's line naming the store, the save path's auth
# masked as auth=***. None: the page answers 500 and the site's line names
# redis's NOAUTH after the lock's tries, or its worker ends on SIGSEGV
# within php8.2-redis 5.3.7 (502, PHP-FPM's log naming the signal). No log
# of the servers holds either password. Every wait is bounded and every
# server stopped by its process id.
source [file join [file dirname [info script]] fpmlib.tcl]

proc loggedSince {logged} { string range [::fpm::phpLog] $logged end }
proc errorPage {body} { string match "*Die Seite kann zur Zeit nicht angezeigt werden.*" $body }
# Whether PHP-FPM's log after offset names a worker ended on SIGSEGV.
proc workerEnded {offset} {
    regexp {exited on signal 11 \(SIGSEGV\)} [string range [::cg::read [::fpm::log fpm-1]] $offset end]
}
# The names of the servers' logs that hold password.
proc holding {password} {
    lmap name {php fpm-1 access-1 nginx redis} {
        if {[string first $password [::cg::read [::fpm::log $name]]] < 0} continue
        set name
    }
}

file mkdir $::site::dir
try {
    set site [::site::shop Berlin]
    # Shorter than a session's id, which the site's lines mask as well.
    set wrong wrongpassword
    ::fpm::serve [list $site] -store redis -pathMap [list REDISPASSWORD $wrong]
    set logged [string length [::fpm::phpLog]]
    set answers [lmap page {list.php form.php} { ::site::request $page }]
    ::t::check "a save path with a wrong password: each page answers the site's error page, no Set-Cookie" {
        lmap r $answers { list [::site::get $r status] [::site::get $r setcookie] [errorPage [::site::get $r body]] }
    } [lrepeat 2 {500 {} 1}]
    set lines [::fpm::messages [loggedSince $logged]]
    ::t::check "... PHP's log: the site's line a page, naming the store and its answer, the save path's auth masked" {
        list [llength $lines] [llength [lsearch -all -glob $lines "Sitzung nicht zu starten: ihr Speicher redis meldet\
            session_start(): Redis not available while creating session_id; session_start(): Failed to read session\
            data: redis (path: unix://*-redis.sock?auth=\\*\\*\\*) in *"]]
    } {2 2}
    ::fpm::stop

    # One worker, its first page asked: php8.2-redis 5.3.7 then throws
    # NOAUTH once the lock's tries are over (30 s), or ends the worker on
    # SIGSEGV after 10 s; runs meet both.
    ::fpm::serve [list $site] -store redis -pathMap {?auth=REDISPASSWORD ""} -children 1
    set logged [string length [::fpm::phpLog]]
    set fpmLogged [file size [::fpm::log fpm-1]]
    set r [::site::request list.php -timeout 60000]
    set lines [::fpm::messages [loggedSince $logged]]
    # PHP-FPM's master may log its worker's end after nginx has answered.
    set ended [expr {[::site::get $r status] == 502 &&
        ![catch {::site::await 10 "PHP-FPM to log its worker's end" {workerEnded $fpmLogged}}]}]
    ::t::true "a save path without the password: the page answers the site's error page, no Set-Cookie, the site's\
        line naming redis's NOAUTH; or its worker ends on SIGSEGV, a 502, no line" {
        expr {[::site::get $r status] == 500 ? [::site::get $r setcookie] eq "" && [errorPage [::site::get $r body]] &&
            [lsearch -all -glob $lines "Sitzung nicht zu starten: ihr Speicher redis meldet RedisException: NOAUTH\
                Authentication required. in *"] eq "0" && [llength $lines] == 1
            : [::site::get $r status] == 502 && $lines eq "" && $ended}
    }
    puts "without the password: [::site::get $r status] [expr {$ended ? {(SIGSEGV)} : $lines}]"
    ::fpm::stop
    ::t::check "no log holds the save path's password or redis's" {
        list [holding $wrong] [holding $::fpm::redisPassword]
    } {{} {}}
} finally {
    ::fpm::stop
    ::site::finish
}
