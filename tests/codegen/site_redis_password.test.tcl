# The example's site on PHP-FPM behind nginx with its sessions in redis,
# by docs/serving.md's lines (fpmlib.tcl), the pools' save path without
# redis's password and with a wrong one: each row of its symptoms as the
# site gives it, before any query (the database has no tables). As root
# the workers run as www-data, the pool's user of the guide. Every page answers the site's 500 page, never 502; PHP's
# log has the row's line, PHP-FPM's no worker ended on a signal, and no
# log holds redis's password. The words of a line that quotes the save
# path are checked up to its password, which the site masks. Every wait
# is bounded by a condition; the servers are stopped by their process ids.
source [file join [file dirname [info script]] fpmlib.tcl]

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
    foreach {auth row line} {
        none "without its password"
        "Sitzung nicht zu starten: ihr Speicher redis meldet RedisException: NOAUTH Authentication required. in */home.php:*"
        wrongpassword "with a wrong password"
        "Sitzung nicht zu starten: ihr Speicher redis meldet session_start(): Redis not available while creating session_id; session_start(): Failed to read session data: redis (path: unix://*?auth=*) in */home.php:*"
    } {
        ::fpm::serve [list $site] -store redis -children 2 -auth $auth -user www-data
        ::t::check "the save path $row: a new visitor's page is the site's 500 page" {
            set r [::site::request home.php -timeout 60000]
            list [::site::get $r status] [regexp {Die Seite kann zur Zeit nicht angezeigt werden} [::site::get $r body]]
        } {500 1}
        ::t::match "... PHP's log has its row's line" {::fpm::messages [::fpm::phpLog]} [list $line]
        ::t::check "... no worker ended on a signal, and no log holds redis's password" {
            list [regexp {exited on signal} [::cg::read [::fpm::log fpm-1]]] [string first $::fpm::redisPassword [logs]]
        } {0 -1}
        ::fpm::stop
        file delete [::fpm::log php] [::fpm::log fpm-1]
    }
} finally {
    ::fpm::stop
    ::site::finish
}
