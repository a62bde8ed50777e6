# The shop site run: a private MariaDB server on a socket in a fresh
# directory, PHP's built-in web server on 127.0.0.1 serving the generated
# files with the mysql_* layer on mysqli (share/php/mysql_compat.php), and requests as
# a browser makes them. Every wait is bounded; both servers are stopped at
# the end, whatever happened.
source [file join [file dirname [info script]] cglib.tcl]
package require http

namespace eval ::site {
    variable here [file dirname [info script]]
    variable dir [file join /tmp webvl-site-[pid]-[clock milliseconds]]
    variable sock [file join $dir mysql.sock]
    variable port 0
    variable pids {}   ;# program pid ... of the servers started
}

# The program's path, also from the administrator's directories.
proc ::site::program {name} {
    foreach p [list [auto_execok $name] /usr/sbin/$name /usr/bin/$name] {
        if {$p ne "" && [file executable [lindex $p 0]]} { return [lindex $p 0] }
    }
    error "$name is not installed (scripts/install-deps.sh)"
}
# Polls script every 100 ms until it is true, at most seconds long.
proc ::site::await {seconds what script} {
    set until [expr {[clock milliseconds] + 1000 * $seconds}]
    while {![uplevel 1 $script]} {
        if {[clock milliseconds] > $until} { error "timed out waiting for $what" }
        after 100
    }
}
# SQL through the server's client, as root over the socket; its output.
proc ::site::sql {statement} {
    variable sock
    exec timeout 20 [program mariadb] --no-defaults --socket=$sock -u root -N -B --raw shop -e $statement
}
proc ::site::asRoot {} { expr {[exec id -u] == 0 ? "--user=root" : ""} }
# The server's options: small and without durability, the test keeps nothing.
proc ::site::serverOptions {} {
    list --innodb-log-file-size=4M --innodb-buffer-pool-size=16M --innodb-flush-log-at-trx-commit=0 \
        --innodb-doublewrite=0 --skip-log-bin {*}[asRoot]
}

proc ::site::startDatabase {} {
    variable dir
    variable sock
    variable pids
    exec timeout 120 [program mariadb-install-db] --no-defaults --datadir=$dir/data \
        --auth-root-authentication-method=normal --skip-test-db {*}[serverOptions] >& $dir/install.log
    lappend pids mariadbd [exec [program mariadbd] --no-defaults --datadir=$dir/data --socket=$sock \
        --pid-file=$dir/mariadb.pid --skip-networking --log-error=$dir/mariadb.log {*}[serverOptions] \
        >& $dir/mariadb.out &]
    await 60 "the database server" {
        expr {[file exists $::site::sock] && ![catch {exec timeout 10 [::site::program mariadb-admin] --no-defaults \
            --socket=$::site::sock -u root ping}]}
    }
    exec timeout 20 [program mariadb] --no-defaults --socket=$sock -u root -e "CREATE DATABASE shop"
}

proc ::site::startWeb {site} {
    variable dir
    variable sock
    variable port
    variable pids
    variable here
    # A free port of the loopback interface.
    set probe [socket -server {apply {args {}}} -myaddr 127.0.0.1 0]
    set port [lindex [fconfigure $probe -sockname] 2]
    close $probe
    lappend pids php [exec [program php] -S 127.0.0.1:$port -t $site \
        -d auto_prepend_file=[file normalize [file join $here .. .. share php mysql_compat.php]] -d mysqli.default_socket=$sock \
        -d display_errors=0 -d log_errors=1 -d error_log=$dir/php-errors.log >& $dir/php.out &]
    await 20 "the web server" { expr {![catch {close [socket 127.0.0.1 $::site::port]}]} }
}

# True while pid is a running process of the program (not yet another's).
proc ::site::running {pid program} {
    if {[catch {open /proc/$pid/cmdline rb} f]} { return 0 }
    set command [lindex [split [read $f] \0] 0]
    close $f
    expr {[file tail $command] eq [file tail $program]}
}
# Stops what was started: the web server, then the database server, which
# removes its pid file once it is down; a server still running after 30
# seconds is killed.
proc ::site::stop {} {
    variable dir
    variable pids
    foreach {pid program} [lreverse $pids] { catch {exec kill $pid} }
    catch { await 30 "the servers to stop" {
        expr {![file exists $::site::dir/mariadb.pid] && ![::site::running [lindex $::site::pids 3] php]}
    } }
    foreach {program pid} $pids { if {[running $pid $program]} { catch {exec kill -KILL $pid} } }
    set pids {}
}

# A request: {status location cookie body}; query (a dict) is sent as the
# form's POST body when given.
proc ::site::request {path {query {}} {cookie {}}} {
    variable port
    set options [list -timeout 15000]
    if {$cookie ne ""} { lappend options -headers [list Cookie $cookie] }
    if {[llength $query]} { lappend options -query [::http::formatQuery {*}$query] }
    set token [::http::geturl http://127.0.0.1:$port/$path {*}$options]
    try {
        if {[::http::status $token] ne "ok"} { error "request $path: [::http::status $token]" }
        set location ""
        set session ""
        foreach {key value} [::http::meta $token] {
            switch -- [string tolower $key] {
                location { set location $value }
                set-cookie { set session [lindex [split $value ";"] 0] }
            }
        }
        list [::http::ncode $token] $location $session [::http::data $token]
    } finally {
        ::http::cleanup $token
    }
}
proc ::site::body {path} { lindex [request $path] 3 }
# Submits the form of the page form.
proc ::site::add {name city} { request form.php [list name $name city $city Submit Submit] }
# The cells of the first table before the page's list navigation.
proc ::site::pagedCells {offset} {
    set page [body paged.php?offset=$offset]
    regexp {<table>(.*?)</table>\s*<div class='listNavigation'>} $page -> rows
    lmap {- cell} [regexp -all -inline {<td>([^<]*)</td>} $rows] { set cell }
}

file mkdir $::site::dir
try {
    ::cg::shopAnswers
    set s [::cg::shopSite]
    set site [file join $::site::dir site]
    file mkdir $site
    ::t::check "the shop is generated" {::cg::run [dict get $s root] $site} [list ok [file join $site globals.php]]
    set started [clock milliseconds]
    ::site::startDatabase
    ::site::startWeb $site
    set up [clock milliseconds]

    ::t::match "dbinit.php offers to set the database up" {::site::body dbinit.php} {*Datenbank Schema anlegen*}
    ::t::match "... and with action=create sets it up" {::site::body dbinit.php?action=create} \
        {*Datenbankschema erfolgreich erstellt.*}
    ::t::check "... with the model's tables" {::site::sql "SHOW TABLES"} "city\nperson"
    ::site::sql "INSERT INTO city VALUES ('Berlin'), ('Bonn')"
    ::t::match "the select shows the rows of its data source" {::site::body form.php} \
        {*<option> Berlin </option>*<option> Bonn </option>*}

    # A form submitted through its action inserts a row that the list shows.
    lassign [::site::add Anna Berlin] status location
    ::t::check "the form's action inserts and goes on to the list" {list $status [lindex [split $location /] end]} \
        {303 list.php}
    ::t::match "the list output shows the row" {::site::body list.php} {*<td>Anna</td>*<td>Berlin</td>*}
    lassign [::site::add "  " Bonn] status location cookie page
    ::t::check "a failing check shows its message and inserts nothing" {
        list $status [string match "*Fehler in Feld 'Name': leer*" $page] [::site::sql "SELECT COUNT(*) FROM person"]
    } {200 1 1}

    # Values from the request: markup is shown escaped; quotes reach the
    # database as they are and change no SQL.
    ::site::add {<script>alert(1)</script>} Bonn
    set list [::site::body list.php]
    ::t::check "a value with <script> is shown escaped" {
        list [string match {*<td>&lt;script&gt;alert(1)&lt;/script&gt;</td>*} $list] [string first <script> $list]
    } {1 -1}
    set tricky {O'Neil "the" \ ; DROP TABLE person; --}
    ::site::add $tricky Bonn
    binary scan [encoding convertto utf-8 $tricky] H* hex
    ::t::check "a value with quotes reaches the database intact" {
        ::site::sql "SELECT LOWER(HEX(name)) FROM person WHERE name LIKE 'O%'"
    } $hex
    ::t::check "... and changes no SQL" {::site::sql "SELECT COUNT(*) FROM person"} 3

    # The limited list pages two rows at a time.
    foreach name {Bert Carl} { ::site::add $name Berlin }
    ::t::check "a limited list: the first two rows" {::site::pagedCells 0} \
        [list {&lt;script&gt;alert(1)&lt;/script&gt;} Bonn Anna Berlin]
    ::t::check "... from offset 2 the next two" {::site::pagedCells 2} {Bert Berlin Carl Berlin}
    ::t::match "... with the library's navigation to the next page" {::site::body paged.php?offset=2} \
        {*<div class='listNavigation'><a href='paged.php?offset=4'>weiter</a></div>*}

    # The protected page: refused visitors get the error page and nothing of it.
    lassign [::site::request secret.php] status location cookie page
    ::t::check "a visitor without a session is refused" {list $status $location [string first "Nur f" $page]} \
        {302 denied.php -1}
    lassign [::site::request login.php?roles=Gast+Admin] status location cookie
    lassign [::site::request secret.php {} $cookie] status location - page
    ::t::check "a visitor with one role of the page's is let in" {list $status [string match "*<h1 *>Nur f*" $page]} {200 1}
    lassign [::site::request login.php?roles=Gast] status location cookie
    lassign [::site::request secret.php {} $cookie] status location - page
    ::t::check "a visitor without the page's role is refused" {list $status $location [string first "Nur f" $page]} \
        {302 denied.php -1}

    ::t::check "PHP reported no error that stopped a page" {
        set log ""
        catch { set log [::cg::read $::site::dir/php-errors.log] }
        regexp -all -inline {PHP (?:Fatal|Parse) error[^\n]*} $log
    } {}
    puts "site test: servers up in [expr {$up - $started}] ms, requests done in [expr {[clock milliseconds] - $up}] ms"
} finally {
    ::site::stop
    file delete -force $::site::dir
    ::cg::answers
    ::cg::cleanup
}
