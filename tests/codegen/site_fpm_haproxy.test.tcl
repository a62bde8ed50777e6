# The shop's site on two PHP-FPM pools behind nginx behind Debian's
# HAProxy, from docs/serving.md's lines alone (fpmlib.tcl): nginx's
# bound of one client and its lines behind a balancer, HAProxy's lines
# in a backend of the test's own on 127.0.0.1, the balancer's address the
# one serving.md's set_real_ip_from names. Visitors send from loopback
# addresses of their own (127.0.0.2 ...): under plain load none is
# answered 503 and every one signs in; one visitor's sendings of an order
# held in MariaDB leave another visitor's page answered and no server
# taken out, the bound's 503 with nosniff; the Server header names no
# version; a sessions' folder that the pools cannot write takes every
# server out. Every wait is bounded by a condition; the servers are
# stopped by their process ids.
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
# HAProxy's checks of server n answered 200 after offset, as nginx logged them.
proc checked {n offset} { llength [lsearch -all -inline [requests $n $offset] "127.0.0.1 GET /signin.php HTTP/1.0 200"] }
proc field {server name} { dict get [::fpm::balanced $server] $name }
# Both servers in, and how often each was taken out so far.
proc servers {} { lmap s {s1 s2} { list [field $s status] [field $s chkdown] } }
# The busy workers of the two pools.
proc busy {} { list [llength [::fpm::busy 1]] [llength [::fpm::busy 2]] }
# The same once they are want, at most 10 s: a worker answering one of
# HAProxy's checks is busy for a moment beside those that wait. The last
# count.
proc settled {want} {
    set now [busy]
    catch { ::site::await 10 "the pools' busy workers to be $want" { expr {[set now [busy]] eq $want} } }
    return $now
}

set visitors 20
set orders 20
unset -nocomplain ::env(SITE_KEY)
file mkdir $::site::dir
try {
    set site [::site::shop Berlin]
    ::fpm::serve [list $site $site] -balancer signin.php -user [expr {[::fpm::root] ? "www-data" : ""}]
    set logged [string length [::fpm::phpLog]]
    set at [list [accessed 1] [accessed 2]]

    # Plain load: visitors at once, each signing in and sending orders.
    set out $::site::dir/visitors.out
    set load [::fpm::startServer visitors $out [::site::program python3] [file join $::site::here visitors.py] \
        $::site::port $visitors $orders]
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
    set fields [::site::orderFields $token $id Gehalten]
    set db [::site::lockTable person]
    try {
        ::site::send 1 form.php -myaddr 127.0.0.2 -timeout 60000 -cookie $cookie -post $fields
        ::site::await 20 "the first sending's insert to wait" { expr {[::site::inserting person] == 1} }
        for {set k 2} {$k <= 8} {incr k} {
            # The sendings waiting so far, each in a worker: those not
            # answered. A worker answering a check of HAProxy's is busy
            # beside them for a moment.
            set waiting [llength [lmap j [lrange {1 2 3 4 5 6 7} 0 $k-2] { expr {[info exists ::site::sent($j)] ? [continue] : $j} }]]
            ::site::send $k form.php -myaddr 127.0.0.2 -timeout 60000 -cookie $cookie -post $fields -headers [list X-Forwarded-For 10.0.0.$k]
            ::site::await 20 "sending $k to be answered or to wait" {
                expr {[info exists ::site::sent($k)] || [::tcl::mathop::+ {*}[busy]] > $waiting}
            }
        }
        ::t::check "one visitor's 8 sendings of an order held: 2 wait on each server, the other 4 answer 503 at once" {
            list [settled {2 2}] [lsort [lmap k {2 3 4 5 6 7 8} { expr {[info exists ::site::sent($k)] ? [lindex $::site::sent($k) 1] : [continue]} }]]
        } {{2 2} {503 503 503 503}}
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

    # The sessions' folder that the pools cannot write: the checks fail, so
    # both servers are taken out, and HAProxy answers every visitor 503.
    lassign [::site::visit signin.php] cookie token id
    set admin [::site::get [::site::submit signin.php $cookie {roles Admin} $token $id] cookie]
    file attributes $::site::dir/sessions -permissions 0500
    ::site::await 30 "both servers to be taken out" { expr {[lsort -unique [lmap s {s1 s2} { field $s status }]] eq "DOWN"} }
    ::t::check "the sessions' folder only unwritable: both servers taken out, a signed-in visitor gets HAProxy's 503" {
        status [::site::request secret.php -cookie $admin]
    } 503
    file attributes $::site::dir/sessions -permissions 0700
    ::site::await 30 "both servers to be back" { expr {[lsort -unique [lmap s {s1 s2} { field $s status }]] eq "UP"} }
    ::t::check "... writable again: both servers back, the visitor still signed in" {::site::admitted secret.php $admin} 1
} finally {
    ::fpm::stop
    ::site::finish
}
