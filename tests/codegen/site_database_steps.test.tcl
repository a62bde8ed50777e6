# The database steps of docs/serving.md run as written
# against a MariaDB server of the test's own (sitelib.tcl): its commands
# that keep the site's own password (made by its key command, with what
# SQL, PHP, sed and shells read otherwise after it) in root's
# file, give connect.php and dbinit.php the group www-data and mode 640
# (as root), write the password into them, make the model's database, its
# user with that password and its tables, only the operator's own paths
# replaced by the test's (fpmlib.tcl), in a folder other than the site's. Another user
# cannot read the files, by serving.md's check; the site generated again
# keeps their group and mode, and the model's password is back. The
# example's shop then serves from them on PHP-FPM behind nginx by the
# section's lines: an order is stored through the model's user; with the
# database stopped its resend gets the kept redirect and the success page
# the site's 500 page, as docs/serving.md says. Before that, its path of a
# model change, a changed model generated into build/webshop-site: the
# dump, the copy onto the served files, step 8's lines again. The order
# and the articles stay, the changed page is served (200), connect.php and
# dbinit.php are root's, www-data's and 640. The lines making the database
# and its users, run twice by bash and by dash over the users there, on a
# server whose sql_mode holds NO_BACKSLASH_ESCAPES, with passwords holding
# `\`, `'` and SQL, print nothing; the user logs in with the file's
# password, both users hold its hash, no database is made; after a DROP
# DATABASE the lines make it anew. Every wait is bounded; the servers are
# stopped by their process ids.
source [file join [file dirname [info script]] fpmlib.tcl]

# The passwords of the site's connect.php and dbinit.php, each line's, as
# the PHP text of the line reads them.
proc passwords {site} {
    lmap file {connect.php dbinit.php} {
        lmap {- text} [regexp -all -inline -line {^ *\$password="((?:[^"\\$]|\\.)*)";$} [::cg::read [file join $site $file]]] {
            regsub -all {\\(.)} $text {\1}
        }
    }
}
# The site's own password: one made by serving.md's key command, with what
# SQL, PHP, sed and a shell read otherwise after it.
set dbPassword [exec bash -c [join [::fpm::readmeBlock "*/dev/urandom*"] \n]]
append dbPassword {/&\'"${x}#, \1}
# A block of docs/serving.md with the test's values.
proc step {pattern site} { ::fpm::ours [::fpm::readmeBlock $pattern] $site }
# Runs a block in the folder, as root, by Debian's /bin/sh (dash): its
# exit status and output.
proc run {pattern site folder {input /dev/null}} {
    list [catch {exec /bin/dash -c "cd $folder && [step $pattern $site]" < $input 2>@1} out] $out
}
# The same by the shell.
# The mariadb client's default socket is the test's, for a line naming none.
proc runBy {shell pattern site folder} {
    list [catch {exec env MYSQL_UNIX_PORT=$::site::sock $shell -c "cd $folder && [step $pattern $site]" < /dev/null 2>@1} out] $out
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
    set input [file join $::site::dir input]
    set f [open $input w]
    puts $f $dbPassword
    close $f
    ::t::check "serving.md's line keeping the password in root's file, mode 600" {
        list [run "install -m 600 /dev/null /root/shop-dbpassword*" $site $elsewhere $input] \
            [file attributes [file join $::site::dir dbpassword] -permissions]
    } {{0 {}} 00600}
    if {[::fpm::root]} {
        ::t::check "serving.md's commands giving connect.php and dbinit.php root, www-data and 640 run as written" {
            list [run "chgrp www-data *" $site $elsewhere] [modes $site]
        } {{0 {}} {{root www-data 00640} {root www-data 00640}}}
    } else {
        puts "skipped: the files' group www-data (not root, who alone may give it)"
    }
    ::t::check "serving.md's command writing the site's own password runs as written, into every password line of both" {
        list [run "*sed -i -f - *" $site $elsewhere] [passwords $site]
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
            run $pattern $site $elsewhere
        } [list 0 $said]
    }
    ::t::check "... the model's database has its tables" {
        ::site::sql "SELECT table_name FROM information_schema.tables WHERE table_schema = 'webshop' ORDER BY table_name"
    } "articles\ncustomers\norders"
    ::t::check "serving.md's command adding the README's articles runs as written" {
        list [run "*INSERT INTO articles*" $site $elsewhere] [::site::sql "SELECT COUNT(*) FROM webshop.articles"]
    } {{0 {}} 5}
    ::fpm::serve [list $site]

    lassign [::site::visit home.php] cookie token id
    set order [::site::formFields $token $id {customer Eva address Hier password x newsletter yes payment card article Bread quantity 2}]
    ::t::check "the site serves from them: its articles shown, an order stored by the model's user" {
        list [regexp {Cheese} [::site::body home.php -cookie $cookie]] \
            [::site::get [set r [::site::request home.php -cookie $cookie -post $order]] status] [::site::get $r location] [orders]
    } [list 1 303 ./thanks.php?customer=Eva "Eva\tBread\t2"]
    ::t::check "... its success page" {::site::get [::site::request thanks.php?customer=Eva -cookie $cookie] status} 200
    ::t::check "PHP logged nothing but the order" {::fpm::messages [::fpm::phpLog]} [list "order of 2 x Bread by Eva"]
    ::t::check "the example generated again into the site's folder: the model's password is back, as serving.md says" {
        list [lindex [::cg::run [dict get [::cg::exampleSite] root] $site] 0] [lsort -unique [concat {*}[passwords $site]]]
    } {ok webshop-example}
    if {[::fpm::root]} {
        ::t::check "... connect.php and dbinit.php keep root, www-data and 640; nobody reads neither" {
            list [modes $site] [run "su nobody *" $site $elsewhere]
        } {{{root www-data 00640} {root www-data 00640}} {0 2}}
    }
    ::t::check "... serving.md's password line run again: the site serves by the site's own password" {
        list [run "*sed -i -f - *" $site $elsewhere] [::site::get [::site::request home.php -cookie $cookie] status]
    } {{0 {}} 200}

    # serving.md's path of a model change: the home page's title changed,
    # the site generated into build/webshop-site of the README's folder.
    set shop [::cg::exampleSite]
    ::cg::setv [dict get $shop page:home] title "Home, changed"
    set build [file join $elsewhere build webshop-site]
    file mkdir $build
    ::t::check "a model change: the changed model is generated" {lindex [::cg::run [dict get $shop root] $build] 0} ok
    ::t::check "... serving.md's dump runs as written: root's file of mode 600, the order in it" {
        list [run "*mariadb-dump *" $site $elsewhere] [file attributes [file join $::site::dir webshop.sql] -permissions] \
            [regexp {INSERT INTO `orders` VALUES\s*\('Eva'} [::cg::read [file join $::site::dir webshop.sql]]]
    } {{0 {}} 00600 1}
    ::t::check "... serving.md's copy onto the served files runs as written: the new files in the site's folder, none in a folder of it; the model's password back" {
        list [run "cp -r build/webshop-site/. *" $site $elsewhere] [regexp {Home, changed} [::cg::read [file join $site home.php]]] \
            [file exists [file join $site webshop-site]] [lsort -unique [concat {*}[passwords $site]]]
    } {{0 {}} 1 0 webshop-example}
    if {[::fpm::root]} {
        ::t::check "... step 8's line of the files' group and mode, as it stands: connect.php and dbinit.php are root's, www-data's and 640" {
            list [run "chgrp www-data *" $site $elsewhere] [modes $site]
        } {{0 {}} {{root www-data 00640} {root www-data 00640}}}
    }
    ::t::check "... step 8's password lines, as they stand" {
        list [run "*sed -i -f - *" $site $elsewhere] [lsort -unique [concat {*}[passwords $site]]]
    } [list {0 {}} [list $dbPassword]]
    # OPcache looks at a changed file at most every 2 seconds.
    ::site::await 10 "the changed home page" {regexp {<title>Home, changed</title>} [::site::body home.php -cookie $cookie]}
    ::t::check "... step 10's page answers 200 with the changed title; the order and the articles kept" {
        set r [::site::request home.php -cookie $cookie]
        list [::site::get $r status] [regexp {<title>Home, changed</title>} [::site::get $r body]] [orders] \
            [::site::sql "SELECT COUNT(*) FROM webshop.articles"]
    } [list 200 1 "Eva\tBread\t2" 5]

    # The lines making the database and its users, run twice over the
    # users already there by bash and by dash, on a server whose sql_mode
    # holds NO_BACKSLASH_ESCAPES, with passwords holding `\`, `'` and SQL:
    # they print nothing, so no piece of the password; the user logs in
    # with the file's password exactly (PHP's mysqli); no database is made.
    set schemas "SELECT GROUP_CONCAT(schema_name ORDER BY schema_name) FROM information_schema.schemata"
    set before [::site::sql $schemas]
    set mode [::site::sql "SELECT @@GLOBAL.sql_mode"]
    ::site::sql "SET GLOBAL sql_mode = CONCAT(@@GLOBAL.sql_mode, ',NO_BACKSLASH_ESCAPES')"
    set logIn {$m = new mysqli("localhost", "webshop", rtrim(file_get_contents($argv[1]), "\n"), "webshop", 0, $argv[2]);
        echo $m->query("SELECT CURRENT_USER()")->fetch_row()[0];}
    set users "SELECT COUNT(DISTINCT authentication_string), COUNT(*) FROM mysql.user WHERE user = 'webshop'"
    foreach shell {bash /bin/dash} {
        foreach password [list {x\'; CREATE DATABASE pwned92; -- } {Kx'9 $HOME\1 & "q" {a} #b ,c}] {
            set f [open $input wb]
            puts $f $password
            close $f
            run "install -m 600 /dev/null /root/shop-dbpassword*" $site $elsewhere $input
            foreach pattern {"*CREATE DATABASE*" "*CREATE USER*webshop@192.0.2.1*"} {
                ::t::check "$shell: serving.md's [expr {[string match *DATABASE* $pattern] ? "database lines" : "lines of one database"}] run twice over the user there, NO_BACKSLASH_ESCAPES, [list $password]: nothing printed, no piece of the password" {
                    lmap twice {1 2} {
                        lassign [runBy $shell $pattern $site $elsewhere] status out
                        list $status [string length $out] [::fpm::pieces $password $out]
                    }
                } {{0 0 {}} {0 0 {}}}
            }
            ::t::check "... the user logs in with the file's password; both users have its hash; no database made" {
                list [exec php -r $logIn [file join $::site::dir dbpassword] $::site::sock] \
                    [::site::sql $users] [::site::sql $schemas]
            } [list webshop@localhost "1\t2" $before]
        }
    }
    # An operator starting over: the database dropped, its user kept.
    ::site::sql "DROP DATABASE webshop"
    ::t::check "the database dropped, the user kept: serving.md's database lines make it anew, printing no piece of the password" {
        lassign [runBy /bin/dash "*CREATE DATABASE*" $site $elsewhere] status out
        list $status [string length $out] [::fpm::pieces $password $out] [::site::sql $schemas]
    } [list 0 0 {} $before]
    ::site::sql "SET GLOBAL sql_mode = '$mode'"
    set f [open $input wb]
    puts $f $dbPassword
    close $f
    ::t::check "the site's own password again, the tables and articles anew: the site serves" {
        list [run "install -m 600 /dev/null /root/shop-dbpassword*" $site $elsewhere $input] [run "*CREATE DATABASE*" $site $elsewhere] \
            [lindex [run "*dbinit.php create*" $site $elsewhere] 0] [run "*INSERT INTO articles*" $site $elsewhere] \
            [::site::get [::site::request home.php -cookie $cookie] status]
    } {{0 {}} {0 {}} 0 {0 {}} 200}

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
