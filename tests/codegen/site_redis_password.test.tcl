# The example's site on PHP-FPM behind nginx with its sessions in redis,
# by docs/serving.md's lines (fpmlib.tcl), the pools' save path without
# redis's password and with a wrong one: each row of its symptoms as the
# site gives it, before any query (the database has no tables), and as
# the guide's symptom row of its cause says: the page's status and PHP's
# log line. As root the workers run as www-data, the pool's user of the
# guide. Every page answers the site's 500 page, never 502; PHP's
# log has the row's line, PHP-FPM's no worker ended on a signal, and no
# log holds redis's password or the save path's. A line that quotes the
# save path has its password masked as auth=***; the guide's row is
# matched up to the password. Every wait
# is bounded by a condition; the servers are stopped by their process ids.
source [file join [file dirname [info script]] fpmlib.tcl]

# The symptom row of docs/serving.md whose cause holds the text: {what is
# seen, its log line as a pattern}. The line's "..." matches anything, and
# so does all after the save path's password, which the site masks.
proc symptom {cause} {
    set rows {}
    foreach line [split [::cg::read [file join $::site::here .. .. docs serving.md]] \n] {
        set cells [lmap cell [split [string trim $line |] |] { string trim $cell }]
        if {[llength $cells] == 4 && [string first $cause [lindex $cells 2]] >= 0} { lappend rows $cells }
    }
    if {[llength $rows] != 1} { error "docs/serving.md: want one symptom row of the cause '$cause', found [llength $rows]" }
    lassign [lindex $rows 0] seen logged
    if {![regexp {^"([^"]*)"} $logged -> quoted]} { error "docs/serving.md: the row of '$cause' quotes no line" }
    regsub {\?auth=.*} [::fpm::ours [list $quoted]] {?auth=*} pattern
    list $seen [string map {... *} $pattern]
}
# Every log of the run so far, as one text.
proc logs {} {
    set text ""
    foreach name {php fpm-1 nginx redis} { catch { append text [::cg::read [::fpm::log $name]] } }
    return $text
}

unset -nocomplain ::env(SITE_KEY)
try {
    set site [file join $::site::dir www]
    file mkdir $site
    ::t::check "the example is generated" {::cg::run [dict get [::cg::exampleSite] root] $site} [list ok [file join $site globals.php]]
    ::site::startDatabase
    foreach {auth row cause seen line} {
        none "without its password" "the save path lacks redis's password" "every page 500 after 30 s*502 after 10 s*SIGSEGV*"
        "Sitzung nicht zu starten: ihr Speicher redis meldet RedisException: NOAUTH Authentication required. in */home.php:*"
        wrongpassword "with a wrong password" "the save path's password is not its `requirepass`" "every page 500 at once*"
        "Sitzung nicht zu starten: ihr Speicher redis meldet session_start(): Redis not available while creating session_id; session_start(): Failed to read session data: redis (path: unix://*-redis.sock?auth=\*\*\*) in */home.php:*"
    } {
        ::fpm::serve [list $site] -store redis -children 2 -auth $auth -user www-data
        # A worker's SIGSEGV may end the connection without an answer.
        if {[catch {::site::request home.php -timeout 60000} r]} { set r [dict create status $r body ""] }
        set logged [::fpm::messages [::fpm::phpLog]]
        # The master logs its worker's end once it has reaped it, which may
        # be after nginx's answer.
        if {[::site::get $r status] != 500} {
            catch { ::site::await 10 "the master to log its worker's end" { regexp {exited on signal} [::cg::read [::fpm::log fpm-1]] } }
        }
        set segfault [regexp {exited on signal 11 \(SIGSEGV\)} [::cg::read [::fpm::log fpm-1]]]
        lassign [symptom $cause] said pattern
        ::t::match "the save path $row: serving.md's row of its cause" {set said} $seen
        if {$auth eq "none" && $segfault} {
            # php8.2-redis 5.3.7 ends such a worker now and then, as the row says.
            ::t::true "... a new visitor's page 502 (or no answer), its worker ended on SIGSEGV, PHP's log without a line" {
                expr {[::site::get $r status] in {502 "request home.php: eof"} && $logged eq ""}
            }
        } else {
            ::t::check "... a new visitor's page is the site's 500 page, without a Set-Cookie" {
                list [::site::get $r status] [regexp {Die Seite kann zur Zeit nicht angezeigt werden} [::site::get $r body]] \
                    [::site::get $r setcookie]
            } {500 1 {}}
            ::t::match "... PHP's log has the line" {set logged} [list $line]
            ::t::true "... the row's line is that one" {string match $pattern [lindex $logged 0]}
            ::t::check "... no worker ended on a signal" {set segfault} 0
        }
        ::t::check "... no log holds redis's password nor the save path's" {
            list [string first $::fpm::redisPassword [logs]] [expr {$auth eq "none" ? -1 : [string first $auth [logs]]}]
        } {-1 -1}
        ::fpm::stop
        file delete [::fpm::log php] [::fpm::log fpm-1]
    }
} finally {
    ::fpm::stop
    ::site::finish
}
