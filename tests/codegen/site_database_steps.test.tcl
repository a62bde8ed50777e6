# The steps of docs/serving.md from the site's folder to its tables, then
# its model change twice in a row, run as written against a MariaDB
# server of the test's own (sitelib.tcl), only the operator's own paths
# replaced by the test's (fpmlib.tcl): two servers, each its own folder of
# releases and home, sharing the database. On the first, step 2's line
# makes release 1 in the README's folder; then the lines that keep the
# site's own password (made by its key command, with what SQL, PHP, sed
# and shells read otherwise after it) in root's file, give connect.php
# and dbinit.php the group www-data and mode 640 (as root), write the
# password into them, make the model's database, its user and its tables,
# and step 8's last line checks the release and switches the link to it.
# Another user cannot read the files, by serving.md's check. The second
# server gets its copy by the line of several servers, with a stand-in
# ssh that runs the command in its home, where scp copies as it would
# there. The example's shop then serves from both links on PHP-FPM behind
# nginx by the section's lines. A client asks for the home page all the
# while. Each change, by dash and then by bash: an order stored first, the
# dump, the changed model generated into build/webshop-site, the first's
# new article column added before the switch (its type taken from the new
# dbinit.php) while the old pages take an order; on each server a copy line
# run twice nesting nothing, the release's password lines refused by an
# empty password file and so never switched in, then, the file mended,
# switched in. Every answer is 200 or 303, each order kept, the change
# served. With the database stopped an order's resend gets the kept
# redirect and the success page the site's 500 page, as docs/serving.md
# says. The lines making the database and its users, run twice by bash
# and by dash over the users there, on a server whose sql_mode holds
# NO_BACKSLASH_ESCAPES, with passwords holding `\`, `'` and SQL, print
# nothing; the user logs in with the file's password, both users hold its
# hash, no database is made; after a DROP DATABASE the lines make it anew.
# Every wait is bounded; the servers are stopped by their process ids.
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
proc ownPassword {site} { lsort -unique [concat {*}[passwords $site]] }
# The site's own password: one made by serving.md's key command, with what
# SQL, PHP, sed and a shell read otherwise after it.
set dbPassword [exec bash -c [join [::fpm::readmeBlock "*/dev/urandom*"] \n]]
append dbPassword {/&\'"${x}#, \1}
# A block of docs/serving.md with the test's values: the server's root in
# place of /var/www/shop, the release's name in place of RELEASE, the
# database's machine the test's own (its socket), the second server's
# address its home.
proc step {pattern root {release ""}} {
    set text [string map [list /var/www/shop $root 192.0.2.5 localhost 192.0.2.1: $::home(two)/] \
        [join [::fpm::readmeBlock $pattern] \n]]
    regsub -all {(^|[^_[:alnum:]])RELEASE(?![_[:alnum:]])} $text "\\1$release" text
    ::fpm::ours [split $text \n]
}
# Runs a block in the folder, as root, by the shell (Debian's /bin/sh,
# dash, unless given), ssh standing in as the second server's: its exit
# status and output.
proc run {pattern root folder args} {
    set o [dict merge [list -shell /bin/dash -release "" -input /dev/null] $args]
    set ssh "ssh() { (cd $::home(two) && sh -c \"\$2\"); }"
    list [catch {exec [dict get $o -shell] -c "$ssh; cd $folder && [step $pattern $root [dict get $o -release]]" \
        < [dict get $o -input] 2>@1} out] [string map {"\nchild process exited abnormally" ""} $out]
}
# The same by the shell, the mariadb client's default socket the test's,
# for a line naming none.
proc runBy {shell pattern root folder} {
    list [catch {exec env MYSQL_UNIX_PORT=$::site::sock $shell -c "cd $folder && [step $pattern $root]" < /dev/null 2>@1} out] $out
}
# The files' owner, group and permissions.
proc modes {site} {
    lmap file {connect.php dbinit.php} {
        list [file attributes [file join $site $file] -owner] [file attributes [file join $site $file] -group] \
            [file attributes [file join $site $file] -permissions]
    }
}
proc orders {} { ::site::sql "SELECT customer, article, quantity FROM webshop.orders ORDER BY customer" }
proc ordered {name} {
    lassign [::site::visit home.php] cookie token id
    set r [::site::request home.php -cookie $cookie -post \
        [::site::formFields $token $id [list customer $name address Hier password x newsletter yes payment card article Bread quantity 2]]]
    list [::site::get $r status] [::site::get $r location]
}
# The release a server's link names.
proc served {root} { file readlink [file join $root current] }
# The folders in the release's folder, and files named as a folder of the
# site's: none nested.
proc nested {folder} { glob -nocomplain -tails -directory $folder -types d * }
proc writeFile {path text} { set f [open $path w]; puts -nonewline $f $text; close $f }
# The loader's answers from line on: {STATUS TITLE} each.
proc answers {out {from 0}} {
    lmap line [lrange [split [string trimright [::cg::read $out] \n] \n] $from end] { list [lindex $line 1] [lrange $line 2 end] }
}

unset -nocomplain ::env(SITE_KEY)
file mkdir $::site::dir
try {
    # The README's folder, and the two servers: each the folder standing for
    # /var/www/shop and root's home.
    set readme [file join $::site::dir readme]
    set build [file join $readme build webshop-site]
    file mkdir $build
    foreach server {one two} {
        set root($server) [file join $::site::dir $server www shop]
        set home($server) [file join $::site::dir $server root]
        file mkdir [file dirname $root($server)] $home($server)
    }
    set home(one) $readme
    ::t::check "the example is generated into build/webshop-site" {::cg::run [dict get [::cg::exampleSite] root] $build} \
        [list ok [file join $build globals.php]]
    ::site::startDatabase
    ::fpm::installLayer
    set input [file join $::site::dir input]
    writeFile $input $dbPassword\n
    set next [file join $root(one) next]
    ::t::check "serving.md's line of step 2 makes release 1 and the link next to it" {
        list [run "mkdir -p /var/www/shop/releases*" $root(one) $readme -release 1] [file readlink $next] \
            [file exists [file join $root(one) releases 1 home.php]] [nested [file join $root(one) releases 1]]
    } {{0 {}} releases/1 1 {}}
    ::t::check "serving.md's line keeping the password in root's file, mode 600" {
        list [run "install -m 600 /dev/null /root/shop-dbpassword*" $root(one) $readme -input $input] \
            [file attributes [file join $::site::dir dbpassword] -permissions]
    } {{0 {}} 00600}
    if {[::fpm::root]} {
        ::t::check "serving.md's commands giving connect.php and dbinit.php root, www-data and 640 run as written" {
            list [run "chgrp www-data *" $root(one) $readme] [modes $next]
        } {{0 {}} {{root www-data 00640} {root www-data 00640}}}
    } else {
        puts "skipped: the files' group www-data (not root, who alone may give it)"
    }
    ::t::check "serving.md's command writing the site's own password runs as written, into every password line of both" {
        list [run "*sed -i -f - *" $root(one) $readme] [passwords $next]
    } [list {0 {}} [list [list $dbPassword] [list $dbPassword $dbPassword]]]
    if {[::fpm::root]} {
        ::t::check "... the files keep root, www-data and 640; serving.md's check: nobody reads neither" {
            list [modes $next] [run "su nobody *" $root(one) $readme]
        } {{{root www-data 00640} {root www-data 00640}} {0 2}}
    }
    ::t::check "the example generated again into the release's folder: the model's password is back, as serving.md says" {
        list [lindex [::cg::run [dict get [::cg::exampleSite] root] $next] 0] [ownPassword $next]
    } {ok webshop-example}
    if {[::fpm::root]} {
        ::t::check "... connect.php and dbinit.php keep root, www-data and 640; nobody reads neither" {
            list [modes $next] [run "su nobody *" $root(one) $readme]
        } {{{root www-data 00640} {root www-data 00640}} {0 2}}
    }
    ::t::check "... serving.md's password lines run again: the site's own password" {
        list [run "*sed -i -f - *" $root(one) $readme] [ownPassword $next]
    } [list {0 {}} [list $dbPassword]]
    foreach {what pattern said} {
        "the database and its user" "*CREATE DATABASE*" ""
        "the tables" "*dbinit.php create*" "Datenbankschema erfolgreich erstellt."
    } {
        ::t::check "serving.md's command making $what runs as written" {
            run $pattern $root(one) $readme
        } [list 0 $said]
    }
    ::t::check "... the model's database has its tables" {
        ::site::sql "SELECT table_name FROM information_schema.tables WHERE table_schema = 'webshop' ORDER BY table_name"
    } "articles\ncustomers\norders"
    ::t::check "serving.md's command adding the README's articles runs as written" {
        list [run "*INSERT INTO articles*" $root(one) $readme] [::site::sql "SELECT COUNT(*) FROM webshop.articles"]
    } {{0 {}} 5}
    set switch "*mysqld.sock && mv -T /var/www/shop/next *"
    ::t::check "step 8's last line: the release's connect.php connects, the link current names release 1, next is gone" {
        list [run $switch $root(one) $readme] [served $root(one)] [file exists $next]
    } {{0 {}} releases/1 0}

    # A release's lines on the server, in its home: step 2's line, step 8's
    # of the files' group and mode, the password lines, on the second the
    # host line, and step 8's last line; with again, from the password
    # lines on. The last line's status and output, or the first failing
    # line's pattern, status and output.
    proc release {shell server name {again 0}} {
        set root $::root($server)
        set lines [list "mkdir -p /var/www/shop/releases*" {*}[expr {[::fpm::root] ? {"chgrp www-data *"} : {}}] "*sed -i -f - *"]
        foreach pattern [lrange $lines [expr {$again ? [llength $lines] - 1 : 0}] end] {
            lassign [run $pattern $root $::home($server) -shell $shell -release $name] status out
            if {$status} { return [list $pattern $status $out] }
        }
        if {$server eq "two"} {
            lassign [run {sed -i 's/^*$host=*} $root $::home($server) -shell $shell] status out
            if {$status} { return [list host $status $out] }
        }
        run $::switch $root $::home($server) -shell $shell
    }
    ::t::check "the second server: the line of several servers copies build/webshop-site into its home, then its release 1 switched in" {
        list [run "ssh 192.0.2.1 *" $root(two) $readme] [nested [file join $home(two) build webshop-site]] \
            [release /bin/dash two 1] [served $root(two)] [ownPassword [file join $root(two) current]]
    } [list {0 {}} {} {0 {}} releases/1 [list $dbPassword]]
    ::fpm::serve [list [file join $root(one) current] [file join $root(two) current]]

    ::t::check "the site serves from them: its articles shown, an order stored by the model's user" {
        list [regexp {Cheese} [::site::body home.php]] [ordered Eva] [orders]
    } [list 1 {303 ./thanks.php?customer=Eva} "Eva\tBread\t2"]
    ::t::check "... its success page" {::site::get [::site::request thanks.php?customer=Eva] status} 200
    ::t::check "PHP logged nothing but the order" {::fpm::messages [::fpm::phpLog]} [list "order of 2 x Bread by Eva"]

    # A client asks for the home page all the while.
    set load [file join $::site::dir load.out]
    set loader [::fpm::startLoad 2 $load [file join $::site::dir never] [file join $::site::dir stop] home.php]
    ::site::await 30 "the client's first answers" { expr {[::fpm::loadLines $load] >= 10} }
    set before [lindex [answers $load] 0 1]

    set kept [list "Eva\tBread\t2"]
    foreach {shell name} {/bin/dash 2 bash 3} {
        set at [::fpm::loadLines $load]
        set title "Home, change $name"
        ::t::check "$shell, change $name: an order stored first" {ordered Before$name} [list 303 ./thanks.php?customer=Before$name]
        lappend kept "Before$name\tBread\t2"
        set shop [::cg::exampleSite]
        ::cg::setv [dict get $shop page:home] title $title
        foreach table [::c::getSubElements [::cg::attr [dict get $shop db] dataSources]] {
            if {[::cg::path $table THIS.name.VALUE] eq "articles"} { ::cg::shop::column $table origin }
        }
        ::t::check "... the changed model generated into build/webshop-site" {lindex [::cg::run [dict get $shop root] $build] 0} ok
        ::t::check "... serving.md's dump: root's file of mode 600, the order in it" {
            list [run "*mariadb-dump *" $root(one) $readme -shell $shell] [file attributes [file join $::site::dir webshop.sql] -permissions] \
                [regexp "INSERT INTO `orders` VALUES\[^;\]*'Before$name'" [::cg::read [file join $::site::dir webshop.sql]]]
        } {{0 {}} 00600 1}
        if {$name == 2} {
            # The new column's type as the new dbinit.php's CREATE TABLE has it.
            regexp {CREATE TABLE articles\((.*?)\) CHARACTER SET} [::cg::read [file join $build dbinit.php]] -> columns
            set type [lindex [regexp -inline -line {^, origin (.*)$} $columns] 1]
            ::t::check "... the new dbinit.php gives the new text column char(255), as serving.md says" {
                list $type [string match "*The model's `DBString` is `$type` there*" [regsub -all {\s+} [::cg::read [file join $::site::here .. .. docs serving.md]] " "]]
            } {char(255) 1}
            ::t::check "... serving.md's line adds the column of that type" {
                list [run "*ALTER TABLE articles ADD origin*" $root(one) $readme -shell $shell] [::site::sql \
                    "SELECT column_type FROM information_schema.columns WHERE table_schema = 'webshop' AND table_name = 'articles' AND column_name = 'origin'"]
            } [list {0 {}} $type]
            ::t::check "... the column added before the switch: the old pages take an order, stored" {
                list [ordered Old$name] [::site::sql "SELECT customer FROM webshop.orders WHERE customer = 'Old$name'"]
            } [list {303 ./thanks.php?customer=Old2} Old$name]
            lappend kept "Old$name\tBread\t2"
        }
        foreach server {one two} {
            set was [served $root($server)]
            if {$server eq "two"} {
                ::t::check "... the line of several servers run twice: the same copy in the second server's home, nothing nested" {
                    list [run "ssh 192.0.2.1 *" $root(two) $readme -shell $shell] [run "ssh 192.0.2.1 *" $root(two) $readme -shell $shell] \
                        [nested [file join $home(two) build webshop-site]] [exec diff -r $build [file join $home(two) build webshop-site]]
                } {{0 {}} {0 {}} {} {}}
            }
            # The password file emptied: the password lines refuse, the release is never switched in.
            writeFile [file join $::site::dir dbpassword] ""
            ::t::check "... $server: the release's password lines refused, its last line fails: the old release still served" {
                set last [release $shell $server $name]
                list [lrange $last 0 1] [string match "*want the password as its one line*" [lindex $last 2]] [served $root($server)] \
                    [file readlink [file join $root($server) next]]
            } [list [list "*sed -i -f - *" 1] 1 $was releases/$name]
            ::t::check "... $server: step 8's last line run all the same refuses: the old release still served" {
                lassign [run $switch $root($server) $home($server) -shell $shell] status out
                list $status [string match "*DB Verbindung fehlgeschlagen!*" $out] [served $root($server)]
            } [list 1 1 $was]
            ::t::check "... $server: step 2's line run again refuses the name used, nothing nested" {
                lassign [run "mkdir -p /var/www/shop/releases*" $root($server) $home($server) -shell $shell -release $name] status out
                list $status [string match "*File exists*" $out] [nested [file join $root($server) releases $name]]
            } {1 1 {}}
            writeFile [file join $::site::dir dbpassword] $dbPassword\n
            ::t::check "... $server: the file mended, the lines run again from the password lines on: switched in; the old one kept" {
                list [release $shell $server $name 1] [served $root($server)] [ownPassword [file join $root($server) current]] \
                    [file isdirectory [file join $root($server) $was]]
            } [list {0 {}} releases/$name [list $dbPassword] 1]
            if {[::fpm::root]} {
                ::t::check "... $server: connect.php and dbinit.php root's, www-data's and 640" {modes [file join $root($server) current]} \
                    {{root www-data 00640} {root www-data 00640}}
            }
        }
        ::t::check "... step 10's page answers 200 with the changed title on both servers" {
            lmap k {1 2} {
                set r [::site::request home.php]
                list [::site::get $r status] [regexp "<title>$title</title>" [::site::get $r body]]
            }
        } {{200 1} {200 1}}
        set to [::fpm::loadLines $load]
        set seen [answers $load $at]
        puts "$shell, change $name: the client's [llength $seen] answers:\
            [llength [lsearch -all -index 0 $seen 200]] 200, [llength [lsearch -all -index 0 $seen 303]] 303,\
            [llength [lsearch -all -inline -index 0 -not -regexp $seen {^(200|303)$}]] other"
        ::t::check "... the client asking meanwhile: every answer 200, the old title or the new" {
            lsort -unique [lmap a $seen { expr {[lindex $a 0] == 200 && [lindex $a 1] in [list $before $title] ? "200" : $a} }]
        } 200
        set before $title
        ::t::check "... every order kept" {orders} [join [lsort $kept] \n]
    }
    close [open [file join $::site::dir stop] w]
    ::site::await 30 "the client to end" { expr {![::site::alive $loader]} }
    ::t::check "PHP logged nothing but the orders" {
        lsort -unique [lmap m [::fpm::messages [::fpm::phpLog]] { expr {[string match "order of 2 x Bread by *" $m] ? "order" : $m} }]
    } order
    ::t::check "the client's last answers are the second change's" {lsort -unique [lmap a [lrange [answers $load] end-3 end] { lindex $a 1 }]} \
        [list "Home, change 3"]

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
            writeFile $input $password\n
            run "install -m 600 /dev/null /root/shop-dbpassword*" $root(one) $readme -input $input
            foreach pattern {"*CREATE DATABASE*" "*CREATE USER*webshop@192.0.2.1*"} {
                ::t::check "$shell: serving.md's [expr {[string match *DATABASE* $pattern] ? "database lines" : "lines of one database"}] run twice over the user there, NO_BACKSLASH_ESCAPES, [list $password]: nothing printed, no piece of the password" {
                    lmap twice {1 2} {
                        lassign [runBy $shell $pattern $root(one) $readme] status out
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
    # An operator starting over: the database dropped, its user kept; the
    # tables made anew by the served release's dbinit.php, which has the
    # changes' new column, so the article is added by its columns' names.
    ::site::sql "DROP DATABASE webshop"
    ::t::check "the database dropped, the user kept: serving.md's database lines make it anew, printing no piece of the password" {
        lassign [runBy /bin/dash "*CREATE DATABASE*" $root(one) $readme] status out
        list $status [string length $out] [::fpm::pieces $password $out] [::site::sql $schemas]
    } [list 0 0 {} $before]
    ::site::sql "SET GLOBAL sql_mode = '$mode'"
    writeFile $input $dbPassword\n
    ::t::check "the site's own password again, the tables and articles anew: the site serves" {
        list [run "install -m 600 /dev/null /root/shop-dbpassword*" $root(one) $readme -input $input] \
            [run "*CREATE DATABASE*" $root(one) $readme] \
            [::site::dbinit [file join $root(one) current] create] \
            [::site::sql "INSERT INTO webshop.articles (name, price) VALUES ('Bread', 3.2)"] \
            [::site::get [::site::request home.php] status]
    } {{0 {}} {0 {}} {Datenbankschema erfolgreich erstellt.} {} 200}

    set mariadb [lindex $::site::pids [expr {[lsearch $::site::pids mariadbd] + 1}]]
    lassign [::site::visit home.php] cookie token id
    set order [::site::formFields $token $id {customer Eva address Hier password x newsletter yes payment card article Bread quantity 2}]
    ::t::check "an order sent" {::site::get [::site::request home.php -cookie $cookie -post $order] status} 303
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
