# The shop's site (sitelib.tcl) served by Debian's Apache with mod_php
# (apache2, libapache2-mod-php8.2) from docs/serving.md
# alone (fpmlib.tcl reads it): its mod_php lines in a
# virtual host as they stand, only the operator's own paths and the key
# replaced by the test's, in an Apache of the test's own configuration on
# 127.0.0.1 with Debian's modules and php.ini for Apache and the options
# Debian's apache2.conf gives /var/www/ given to the test's folder. The
# site's folder is not listed, Apache's own answers carry nosniff, a page
# carries it once, an order is stored and PHP's log of the site stays
# empty. The server is stopped by its process id; every wait is bounded.
source [file join [file dirname [info script]] fpmlib.tcl]

# Debian's modules that the lines and a site of Debian's Apache use, as
# its installation and serving.md's a2enmod enable them.
set modules {mpm_prefork authz_core authz_host alias dir mime env autoindex headers php8.2}

proc apache {args} { list [::site::program apache2] -f $::site::dir/apache.conf {*}$args }
proc apacheLog {} { file join $::site::dir apache-error.log }
# Debian's security.conf, each of its lines that serving.md's line of the
# same directive replaces in place.
proc debiansSecurity {} {
    set text [::cg::read /etc/apache2/conf-available/security.conf]
    foreach line [::fpm::readmeBlock "ServerTokens *"] {
        set name [lindex $line 0]
        if {![regsub -line "^$name .*\$" $text $line text]} { error "no line $name in Debian's security.conf" }
    }
    return $text
}
# Debian's block of /var/www/ from its apache2.conf, at the test's folder.
proc debiansWww {www} {
    if {![regexp {\n<Directory /var/www/>\n.*?\n</Directory>\n} [::cg::read /etc/apache2/apache2.conf] block]} {
        error "no block of /var/www/ in Debian's apache2.conf"
    }
    string map [list /var/www/ $www/] [string trim $block]
}
# The configuration: where things are, Debian's modules, its root and
# /var/www/ blocks, its security.conf with serving.md's lines, a virtual
# host of serving.md's mod_php lines.
proc apacheConfig {port folder} {
    set d $::site::dir
    file mkdir $d/apache-run
    set text "ServerRoot /etc/apache2\nServerName 127.0.0.1\nDefaultRuntimeDir $d/apache-run\nPidFile $d/apache.pid\n"
    append text "ErrorLog [apacheLog]\nLogLevel notice\nListen 127.0.0.1:$port\n"
    # Apache runs its children as another user than root, as Debian's does.
    if {[::fpm::root]} { append text "User www-data\nGroup www-data\n" }
    foreach m $::modules {
        foreach part {load conf} {
            if {[file exists /etc/apache2/mods-available/$m.$part]} { append text "Include /etc/apache2/mods-available/$m.$part\n" }
        }
    }
    append text "<Directory />\n    Options FollowSymLinks\n    AllowOverride None\n    Require all denied\n</Directory>\n"
    append text [debiansWww [file join $d www]] \n
    append text [debiansSecurity] \n
    append text "<VirtualHost *:$port>\n"
    append text [regsub -all -line {^} [::fpm::ours [::fpm::readmeBlock "DocumentRoot /var/www/shop/current"] $folder] {    }]
    append text "\n</VirtualHost>"
    ::fpm::writeConfig $d/apache.conf $text
}
# Starts Apache on a free port (another, at most three times, when another
# program took it first), waiting until it answers: its pid and port.
proc startApache {folder} {
    for {set try 1} {$try <= 3} {incr try} {
        set port [::fpm::freePort]
        apacheConfig $port $folder
        if {$try == 1} {
            ::t::match "Apache with serving.md's mod_php lines passes its check" {exec {*}[apache -t] 2>@1} "*Syntax OK*"
        }
        # Not detached, in a session of its own (NO_DETACH): Apache ends by
        # signalling its process group, which must not be the test's.
        set pid [::vltest::spawn $::site::dir/apache.out {*}[apache -DNO_DETACH]]
        if {![catch {::site::await 20 "Apache to answer" {
            if {[set ended [::vltest::ended $pid]] ne ""} { error "Apache ended ($ended)" }
            expr {[::fpm::holds $pid $port] && [::fpm::answers $port]}
        }} failure]} { return [list $pid $port] }
        ::site::end $pid
        if {![string match "*Address already in use*" [::cg::read $::site::dir/apache.out]]} { break }
    }
    error "$failure:\n[::site::logTail [apacheLog]]\n[::site::logTail $::site::dir/apache.out]"
}
# Stops Apache by its pid (SIGTERM: its children end with it), killed
# with its children when it still runs after 10 seconds.
proc stopApache {pid} {
    set children {}
    catch { set children [::cg::read /proc/$pid/task/$pid/children] }
    catch {exec kill -TERM $pid}
    catch { ::site::await 10 "Apache to stop" { expr {![::site::alive $pid]} } }
    foreach p [concat $pid $children] { if {[::site::running $p apache2]} { catch {exec kill -KILL $p} } }
}

set apache ""
file mkdir $::site::dir
try {
    ::cg::shopAnswers
    set folder [file join $::site::dir www shop current]
    file mkdir $folder
    ::t::check "the shop is generated" {::cg::run [dict get [::cg::shopSite] root] $folder} [list ok [file join $folder globals.php]]
    ::site::startDatabase
    ::site::dbinit $folder create
    ::site::sql "INSERT INTO city VALUES ('Berlin')"
    set ::fpm::key [exec bash -c [join [::fpm::readmeBlock "*/dev/urandom*"] \n]]
    ::fpm::installLayer
    file mkdir $::site::dir/sessions
    # Apache's children run as www-data when the test runs as root.
    if {[::fpm::root]} {
        file attributes $::site::dir/sessions -owner www-data
        ::t::true "www-data reaches the test's folder" { expr {![catch {exec setpriv --reuid=www-data --regid=www-data --clear-groups test -r $folder/form.php}]} }
    }
    lassign [startApache $folder] apache ::site::port

    set r [::site::request ""]
    ::t::check "GET / answers no listing of the site's folder" {
        list [::site::get $r status] [regexp {connect\.php|Index of} [::site::get $r body]]
    } {403 0}
    ::t::check "... with nosniff" {::site::header $r x-content-type-options} nosniff
    set r [::site::request nosuch.php]
    ::t::check "Apache's own 404 of a missing .php name carries nosniff" {
        list [::site::get $r status] [::site::header $r x-content-type-options]
    } {404 nosniff}
    ::t::check "... and its signature names no version of Apache, nor does its header" {
        list [::site::header $r server] [regexp {Apache/|Debian} [::site::get $r body]] [regexp {Apache Server at} [::site::get $r body]]
    } {Apache 0 1}
    set r [::site::request site.css]
    ::t::check "the style sheet, which Apache serves itself, goes with its type and nosniff" {
        list [::site::get $r status] [::site::header $r content-type] [::site::header $r x-content-type-options]
    } {200 text/css nosniff}
    ::t::check "an order from serving.md's lines lands in MariaDB" {
        set r [::site::add Apache Berlin]
        list [::site::get $r status] [::site::get $r location] [::site::rows Apache]
    } {303 ./list.php?added=Apache 1}
    ::t::check "... its page's Server header names no version" {::site::header $r server} Apache
    ::t::check "every answer carried nosniff once and no X-Powered-By" {set ::site::sniffed} {}
    ::t::check "PHP's log of the site holds nothing" {::fpm::phpLog} {}
} finally {
    if {$apache ne ""} { stopApache $apache }
    ::site::finish
}
