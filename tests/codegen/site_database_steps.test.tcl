# The database steps of docs/serving.md run as written
# against a MariaDB server of the test's own (sitelib.tcl): its commands
# that give connect.php and dbinit.php the group www-data and mode 640
# (as root), write the site's own password (made by its key command) into
# them, make the model's database, its user with that password and its
# tables, only the operator's own paths and the password replaced by the
# test's (fpmlib.tcl), in a folder other than the site's. Another user
# cannot read the files, by serving.md's check; the site generated again
# keeps their group and mode, and the model's password is back. The
# example's shop then serves from them on PHP-FPM behind nginx by the
# section's lines: an order is stored through the model's user; with the
# database stopped its resend gets the kept redirect and the success page
# the site's 500 page, as docs/serving.md says. Every wait is bounded; the
# servers are stopped by their process ids.
source [file join [file dirname [info script]] fpmlib.tcl]

# The passwords of the site's connect.php and dbinit.php, each line's.
proc passwords {site} {
    lmap file {connect.php dbinit.php} {
        lmap {- password} [regexp -all -inline -line {^ *\$password="([^"]*)";$} [::cg::read [file join $site $file]]] { set password }
    }
}
# The site's own password, made by serving.md's key command.
set dbPassword [exec bash -c [join [::fpm::readmeBlock "*/dev/urandom*"] \n]]
# A block of docs/serving.md with the test's values, DBPASSWORD the site's own.
proc step {pattern site} {
    string map [list DBPASSWORD $::dbPassword] [::fpm::ours [::fpm::readmeBlock $pattern] $site]
}
# Runs a block in the folder, as root: its exit status and output.
proc run {pattern site folder} {
    list [catch {exec bash -c "cd $folder && [step $pattern $site]" 2>@1} out] $out
}
# The files' owner, group and permissions.
proc modes {site} {
    lmap file {connect.php dbinit.php} {
        list [file attributes [file join $site $file] -owner] [file attributes [file join $site $file] -group] \
            [file attributes [file join $site $file] -permissions]
    }
}
proc orders {} { ::site::sql "SELECT customer, article, quantity FROM webshop.orders" }

unset -nocomplain ::env(SITE_KEY)
file mkdir $::site::dir
try {
    set site [file join $::site::dir www shop current]
    file mkdir $site
    ::t::check "the example is generated" {::cg::run [dict get [::cg::exampleSite] root] $site} [list ok [file join $site globals.php]]
    ::site::startDatabase
    ::fpm::installLayer
    set elsewhere [file join $::site::dir elsewhere]
    file mkdir $elsewhere
    if {[::fpm::root]} {
        ::t::check "serving.md's commands giving connect.php and dbinit.php root, www-data and 640 run as written" {
            list [run "chgrp www-data *" $site $elsewhere] [modes $site]
        } {{0 {}} {{root www-data 00640} {root www-data 00640}}}
    } else {
        puts "skipped: the files' group www-data (not root, who alone may give it)"
    }
    ::t::check "serving.md's command writing the site's own password runs as written, into every password line of both" {
        list [run "echo 's/^*" $site $elsewhere] [passwords $site]
    } [list {0 {}} [list [list $dbPassword] [list $dbPassword $dbPassword]]]
    if {[::fpm::root]} {
        ::t::check "... the files keep root, www-data and 640; serving.md's check: nobody reads neither" {
            list [modes $site] [run "su nobody *" $site $elsewhere]
        } {{{root www-data 00640} {root www-data 00640}} {0 2}}
    }
    foreach {what pattern said} {
        "the database and its user" "*CREATE DATABASE*" ""
        "the tables" "*dbinit.php create*" "Datenbankschema erfolgreich erstellt."
    } {
        ::t::check "serving.md's command making $what runs as written" {
            list [catch {exec bash -c "cd $elsewhere && [step $pattern $site]" 2>@1} out] $out
        } [list 0 $said]
    }
    ::t::check "... the model's database has its tables" {
        ::site::sql "SELECT table_name FROM information_schema.tables WHERE table_schema = 'webshop' ORDER BY table_name"
    } "articles\ncustomers\norders"
    ::site::sql "INSERT INTO webshop.articles VALUES ('Brot', 3), ('Kuchen', 12)"
    ::fpm::serve [list $site]

    lassign [::site::visit home.php] cookie token id
    set order [::site::formFields $token $id {customer Eva address Hier password x newsletter yes payment card article Brot quantity 2}]
    ::t::check "the site serves from them: its articles shown, an order stored by the model's user" {
        list [regexp {Kuchen} [::site::body home.php -cookie $cookie]] \
            [::site::get [set r [::site::request home.php -cookie $cookie -post $order]] status] [::site::get $r location] [orders]
    } [list 1 303 ./thanks.php?customer=Eva "Eva\tBrot\t2"]
    ::t::check "... its success page" {::site::get [::site::request thanks.php?customer=Eva -cookie $cookie] status} 200
    ::t::check "PHP logged nothing but the order" {::fpm::messages [::fpm::phpLog]} [list "order of 2 x Brot by Eva"]
    ::t::check "the example generated again into the site's folder: the model's password is back, as serving.md says" {
        list [lindex [::cg::run [dict get [::cg::exampleSite] root] $site] 0] [lsort -unique [concat {*}[passwords $site]]]
    } {ok webshop-example}
    if {[::fpm::root]} {
        ::t::check "... connect.php and dbinit.php keep root, www-data and 640; nobody reads neither" {
            list [modes $site] [run "su nobody *" $site $elsewhere]
        } {{{root www-data 00640} {root www-data 00640}} {0 2}}
    }
    ::t::check "... serving.md's password line run again: the site serves by the site's own password" {
        list [run "echo 's/^*" $site $elsewhere] [::site::get [::site::request home.php -cookie $cookie] status]
    } {{0 {}} 200}

    set mariadb [lindex $::site::pids [expr {[lsearch $::site::pids mariadbd] + 1}]]
    exec kill $mariadb
    ::site::await 30 "the database to stop" { expr {![::site::running $mariadb mariadbd]} }
    ::t::check "the order sent again with the database stopped: the kept redirect" {
        set r [::site::request home.php -cookie $cookie -post $order]
        list [::site::get $r status] [::site::get $r location]
    } {303 ./thanks.php?customer=Eva}
    ::t::check "... and its success page the site's 500 page" {
        set r [::site::request thanks.php?customer=Eva -cookie $cookie]
        list [::site::get $r status] [regexp {Die Seite kann zur Zeit nicht angezeigt werden} [::site::get $r body]]
    } {500 1}
} finally {
    ::fpm::stop
    ::site::finish
}
