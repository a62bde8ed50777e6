# The shop's site on two PHP-FPM pools behind nginx behind Debian's
# HAProxy, from docs/serving.md's lines alone (fpmlib.tcl): nginx's
# bound of one client and its lines behind a balancer, HAProxy's frontend
# and backend on 127.0.0.1 with the check's cookie that serving.md's
# command fetched, the balancer's address (127.0.0.1) the one serving.md's
# lines name. Visitors send from loopback addresses of their own
# (127.0.0.2 ...), each clicking at most 4 times a second: under plain
# load none is answered 503 and every one signs in. The checks store no
# session and wait for a page held longer than two of their intervals;
# requests from the balancer's own address are not bounded;
# one client's requests past the rate answer 503 while another's page is
# answered; one visitor's sendings of an order held in MariaDB leave
# another visitor's page answered and no server taken out, the bound's
# 503 with nosniff; the Server header names no version; a sessions'
# folder that the pools cannot write keeps the servers in, earlier
# visitors served and new ones refused. Every wait is bounded by a
# condition; the servers are stopped by their process ids.
source [file join [file dirname [info script]] fpmlib.tcl]

proc status {r} { ::site::get $r status }
# nginx server n's requests ("ADDRESS METHOD URI PROTOCOL STATUS") after
# offset bytes of its access log.
proc requests {n {offset 0}} {
    set path [::fpm::log nginx-$n]
    if {![file exists $path]} { return {} }
    split [string trimright [string range [::cg::read $path] $offset end] \n] \n
}
proc accessed {n} { file size [::fpm::log nginx-$n] }
# HAProxy's checks of server n answered status (200) after offset, as nginx logged them.
proc checked {n offset {status 200}} { llength [lsearch -all -inline [requests $n $offset] "127.0.0.1 GET /form.php HTTP/1.0 $status"] }
# The sessions the store holds.
proc sessions {} { llength [glob -nocomplain -directory $::site::dir/sessions sess_*] }
proc field {server name} { dict get [::fpm::balanced $server] $name }
# Both servers in, and how often each was taken out so far.
proc servers {} { lmap s {s1 s2} { list [field $s status] [field $s chkdown] } }
# The busy workers of the two pools, and those waiting for the lock of
# the session of the id (the checks share one session, so a check may wait
# for another's).
proc busy {} { list [llength [::fpm::busy 1]] [llength [::fpm::busy 2]] }
proc locked {session} { list [llength [::fpm::locked 1 $session]] [llength [::fpm::locked 2 $session]] }

set visitors 20
set orders 20
unset -nocomplain ::env(SITE_KEY)
file mkdir $::site::dir
try {
    set site [::site::shop Berlin]
    ::fpm::serve [list $site $site] -balancer form.php -user [expr {[::fpm::root] ? "www-data" : ""}]
    set logged [string length [::fpm::phpLog]]

    # The checks, each with the cookie of the one session fetched before.
    set stored [sessions]
    set at [list [accessed 1] [accessed 2]]
    ::site::await 60 "20 checks of each server" { expr {[checked 1 [lindex $at 0]] >= 20 && [checked 2 [lindex $at 1]] >= 20} }
    ::t::check "serving.md's health check run 20 times on each server: the store's count of sessions unchanged" {
        list [sessions] [expr {$stored > 0}]
    } [list $stored 1]

    # The check's page held by a lock of its table for 3 s, six of the
    # checks' intervals, as one visitor's long order holds it.
    set db [::site::lockTable city]
    try {
        set at [list [accessed 1] [accessed 2]]
        set locked [clock milliseconds]
        ::site::await 20 "a check waiting on each server" { expr {[llength [::fpm::busy 1]] && [llength [::fpm::busy 2]]} }
        ::site::await 10 "the page held 3 s" { expr {[clock milliseconds] - $locked >= 3000} }
    } finally {
        ::site::unlockTable $db
    }
    ::site::await 30 "a check of each server answered after the lock" { expr {[checked 1 [lindex $at 0]] && [checked 2 [lindex $at 1]]} }
    ::t::check "the check's page held 3 s: every check waited and passed, none 503, no server taken out" {
        list [checked 1 [lindex $at 0] 503] [checked 2 [lindex $at 1] 503] [servers]
    } {0 0 {{UP 0} {UP 0}}}

    # One client's requests without a cookie at full speed, past the rate.
    set began [clock milliseconds]
    set answered {}
    for {set k 0} {$k < 120} {incr k} { lappend answered [status [::site::request form.php -myaddr 127.0.0.4]] }
    set seconds [expr {([clock milliseconds] - $began) / 1000.0}]
    set other [status [::site::request form.php -myaddr 127.0.0.5]]
    set rate [regexp -inline {rate=[0-9]+r/s} [::fpm::readmeBlock {limit_req_zone $binary_remote_addr *}]]
    regexp {rate=([0-9]+)r/s} $rate -> rate
    regexp {burst=([0-9]+)} [::fpm::readmeBlock {limit_conn perclient *}] -> burst
    set most [expr {2 * ($burst + 1 + int(ceil($rate * $seconds)))}]
    ::t::check "one client's 120 requests at full speed: those past serving.md's rate answer 503, another client's page 200" {
        set ok [llength [lsearch -all -exact $answered 200]]
        list [lsort -unique $answered] [expr {$ok <= $most}] [expr {$ok > 2 * $burst}] $other
    } {{200 503} 1 1 200}
    puts "one client's 120 requests in $seconds s: [llength [lsearch -all -exact $answered 200]] answered 200, at most $most allowed"
    ::t::check "... no server taken out" {servers} {{UP 0} {UP 0}}
    ::t::check "120 requests from the balancer's own address, as its checks come, straight to a server: none refused" {
        set port $::site::port
        set ::site::port [::fpm::serverPort 1]
        try {
            lsort -unique [lmap k [lrepeat 120 0] { status [::site::request form.php -cookie [::fpm::checkCookie]] }]
        } finally {
            set ::site::port $port
        }
    } 200
    set at [list [accessed 1] [accessed 2]]

    # Plain load: visitors at once, each signing in and sending orders.
    set out $::site::dir/visitors.out
    set load [::fpm::startServer visitors $out [::site::program python3] [file join $::site::here visitors.py] \
        $::site::port $visitors $orders 0.25]
    ::site::await 300 "the visitors to end" { expr {![::site::alive $load]} }
    set lines [split [string trimright [::cg::read $out] \n] \n]
    set answers [lsearch -all -inline -not -glob $lines "* signed *"]
    ::t::check "$visitors visitors through HAProxy at once, each from his own address: every answer 200 or 303, none 503" {
        list [llength $answers] [lsort -unique [lmap line $answers { lindex $line 3 }]]
    } [list [expr {$visitors * (3 + 2 * $orders)}] {200 303}]
    ::t::check "... every visitor signed in" {lsort -unique [lmap line [lsearch -all -inline -glob $lines "* signed *"] { lindex $line 2 }]} 1
    ::t::check "... every order stored" {::site::sql "SELECT COUNT(*) FROM person WHERE name LIKE 'V%x%'"} [expr {$visitors * $orders}]
    ::t::check "... nginx took each request for the visitor's address, each check for the balancer's" {
        set seen {}
        foreach n {1 2} { foreach r [requests $n [lindex $at [expr {$n - 1}]]] { dict incr seen [lindex $r 0] } }
        list [dict size $seen] [lsort -unique [lmap {a count} $seen { expr {$a eq "127.0.0.1" ? [continue] : $count} }]] \
            [dict exists $seen 127.0.0.1]
    } [list [expr {$visitors + 1}] [expr {3 + 2 * $orders}] 1]
    ::t::check "... no server taken out" {servers} {{UP 0} {UP 0}}

    # One visitor's order held in MariaDB, sent 8 times, each sending
    # claiming an address of its own in X-Forwarded-For.
    set r [::site::request form.php -myaddr 127.0.0.2]
    ::t::check "nginx's answers behind HAProxy name no version" {::site::header $r server} nginx
    lassign [::site::visit form.php "" form1] cookie token id
    set held [::site::cookieValue $cookie]
    set fields [::site::orderFields $token $id Gehalten]
    set db [::site::lockTable person]
    try {
        ::site::send 1 form.php -myaddr 127.0.0.2 -timeout 60000 -cookie $cookie -post $fields
        ::site::await 20 "the first sending's insert to wait" { expr {[::site::inserting person] == 1} }
        for {set k 2} {$k <= 8} {incr k} {
            set before [locked $held]
            ::site::send $k form.php -myaddr 127.0.0.2 -timeout 60000 -cookie $cookie -post $fields -headers [list X-Forwarded-For 10.0.0.$k]
            ::site::await 20 "sending $k to be answered or to wait" {
                expr {[info exists ::site::sent($k)] || [::tcl::mathop::+ {*}[locked $held]] > [::tcl::mathop::+ {*}$before]}
            }
        }
        ::t::check "one visitor's 8 sendings of an order held: 2 wait on each server (the first at its insert, the others for the session), the other 4 answer 503 at once" {
            list [lsort [locked $held]] [::site::inserting person] [lsort [lmap k {2 3 4 5 6 7 8} { expr {[info exists ::site::sent($k)] ? [lindex $::site::sent($k) 1] : [continue]} }]]
        } {{1 2} 1 {503 503 503 503}}
        ::t::check "... each 503 with nosniff and no version of nginx" {
            lsort -unique [lmap k {2 3 4 5 6 7 8} {
                if {![info exists ::site::sent($k)]} continue
                set h [lindex $::site::sent($k) 5]
                list [dict get $h x-content-type-options] [dict get $h server] [regexp {nginx/} [lindex $::site::sent($k) 4]]
            }]
        } {{nosniff nginx 0}}
        set took [clock microseconds]
        set r [::site::request form.php -myaddr 127.0.0.3]
        set took [expr {([clock microseconds] - $took) / 1000}]
        ::t::check "... another visitor's page answers meanwhile" {list [status $r] [::site::inserting person]} {200 1}
        set at [list [accessed 1] [accessed 2]]
        ::site::await 30 "4 checks of each server meanwhile" { expr {[checked 1 [lindex $at 0]] >= 4 && [checked 2 [lindex $at 1]] >= 4} }
        ::t::check "... no server taken out meanwhile" {servers} {{UP 0} {UP 0}}
    } finally {
        ::site::unlockTable $db
    }
    ::site::await 60 "the waiting sendings' answers" {
        expr {[llength [lmap k {1 2 3 4 5 6 7 8} { expr {[info exists ::site::sent($k)] ? [continue] : $k} }]] == 0}
    }
    ::t::check "... once the first has ended, each waiting one gets its thanks page, one order stored" {
        list [lsort [lmap k {1 2 3 4 5 6 7 8} { lrange $::site::sent($k) 1 2 }]] [::site::rows Gehalten]
    } [list [concat [lrepeat 4 {303 ./list.php?added=Gehalten}] [lrepeat 4 {503 {}}]] 1]
    puts "the other visitor's page answered after $took ms"
    ::t::check "every answer of the site carried nosniff once and no X-Powered-By" {set ::site::sniffed} {}
    ::t::check "PHP reported nothing" {string range [::fpm::phpLog] $logged end} {}

    # The sessions' folder that the pools cannot write: the checks' session
    # is from before, so they pass and the servers stay in; a visitor from
    # before is served, a new one gets the site's 500.
    lassign [::site::visit signin.php] cookie token id
    set admin [::site::get [::site::submit signin.php $cookie {roles Admin} $token $id] cookie]
    file attributes $::site::dir/sessions -permissions 0500
    set at [list [accessed 1] [accessed 2]]
    ::site::await 30 "4 checks of each server" { expr {[checked 1 [lindex $at 0]] >= 4 && [checked 2 [lindex $at 1]] >= 4} }
    ::t::check "the sessions' folder only unwritable: the checks pass, a signed-in visitor served, a new one 500" {
        list [servers] [::site::admitted secret.php $admin] [status [::site::request form.php]]
    } {{{UP 0} {UP 0}} 1 500}
    file attributes $::site::dir/sessions -permissions 0700
    ::t::check "... writable again: a new visitor served" {status [::site::request form.php]} 200
} finally {
    ::fpm::stop
    ::site::finish
}
