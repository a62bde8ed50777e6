# The site run's helpers: a private MariaDB server with its data in a fresh
# directory below $TMPDIR and its socket in /tmp, PHP's built-in web server
# on 127.0.0.1 serving generated files with the mysql_* layer on mysqli
# (share/php/mysql_compat.php) and every error reported into a log, and
# requests as a browser or an attacker makes them. Every wait is bounded; ::site::stop stops both servers.
source [file join [file dirname [info script]] cglib.tcl]
package require http
# Its connections by vltest's client socket, which leaves the local port to
# the connect: Tcl's own binds first, failing while the ephemeral ports are
# held (in TIME-WAIT, by the runs before).
::http::register http 80 ::vltest::connect

namespace eval ::site {
    variable here [file normalize [file dirname [info script]]]
    variable stem webvl-site-[pid]-[clock milliseconds]
    variable dir [file join [expr {[info exists ::env(TMPDIR)] && $::env(TMPDIR) ne "" ? $::env(TMPDIR) : "/tmp"}] $stem]
    # The database server's socket stays in /tmp itself: a socket's path is
    # at most 107 bytes, which a folder below a long $TMPDIR may exceed.
    variable sock [file join /tmp $stem.sock]
    variable port 0
    variable pids {}   ;# program pid ... of the servers started
    variable webs 0    ;# the web servers and balancers started so far, each printing into a file of its own
    variable locations {}  ;# every Location header the site sent
    variable unframed {}   ;# "status path" of each answer that other origins may frame
    variable sniffed {}    ;# "status path" of each answer without nosniff or with X-Powered-By
    variable said          ;# what each client of lockTable printed so far
    array set said {}
    variable sent          ;# the answer of each request of ::site::send
    array set sent {}
}

# The program's path, also from the administrator's directories.
proc ::site::program {name} {
    foreach p [list [auto_execok $name] /usr/sbin/$name /usr/bin/$name] {
        if {$p ne "" && [file executable [lindex $p 0]]} { return [lindex $p 0] }
    }
    error "$name is not installed (scripts/install-deps.sh)"
}
# Polls script every 100 ms until it is true, at most seconds long,
# running the event loop meanwhile (answers of requests sent with -command).
proc ::site::await {seconds what script} {
    set until [expr {[clock milliseconds] + 1000 * $seconds}]
    while {![uplevel 1 $script]} {
        if {[clock milliseconds] > $until} { error "timed out waiting for $what" }
        after 100 { set ::site::tick 1 }
        vwait ::site::tick
    }
}
# SQL through the server's client, as root over the socket; its output.
proc ::site::sql {statement} {
    variable sock
    exec timeout 20 [program mariadb] --no-defaults --socket=$sock -u root -N -B --raw shop -e $statement
}
# A client of the test's own holding the table locked for writing, so that
# a statement writing it waits until ::site::unlockTable: its channel.
proc ::site::lockTable {table} {
    variable sock
    variable said
    set db [open "|[list [program mariadb] --no-defaults --socket=$sock -u root -n -N -B shop] 2>@1" r+]
    fconfigure $db -blocking 0 -buffering line
    set said($db) ""
    puts $db "LOCK TABLES $table WRITE; SELECT 'locked';"
    if {[catch {await 20 "the table's lock" [list ::site::said $db locked]} failure]} {
        closeClient $db
        error $failure
    }
    return $db
}
# Whether the client db has printed word, reading what it printed since.
proc ::site::said {db word} {
    variable said
    append said($db) [read $db]
    string match *$word* $said($db)
}
proc ::site::closeClient {db} {
    variable said
    fconfigure $db -blocking 1
    catch {close $db}
    unset -nocomplain said($db)
}
proc ::site::unlockTable {db} {
    puts $db "UNLOCK TABLES; SELECT 'unlocked';"
    try {
        await 20 "the table's release" [list ::site::said $db unlocked]
    } finally {
        closeClient $db
    }
}
# How many statements inserting into the table run (waiting for its lock).
proc ::site::inserting {table} {
    sql "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE INFO LIKE 'insert into $table%'"
}
proc ::site::asRoot {} { expr {[exec id -u] == 0 ? "--user=root" : ""} }
# The server's options: small and without durability, the test keeps nothing.
# Its temporary files in a folder of its own: a server starting removes
# the temporary tables it finds in its folder, those of other tests' servers
# among them when the folder is the system's. Its default character set is
# latin1, the server's own default, which the site's tables do not take.
proc ::site::serverOptions {} {
    variable dir
    file mkdir $dir/tmp
    list --innodb-log-file-size=4M --innodb-buffer-pool-size=16M --innodb-flush-log-at-trx-commit=0 \
        --innodb-doublewrite=0 --skip-log-bin --tmpdir=$dir/tmp --character-set-server=latin1 \
        --collation-server=latin1_swedish_ci {*}[asRoot]
}

# The last lines of a server's log, or nothing when there is none.
proc ::site::logTail {path} {
    set log ""
    catch { set log [join [lrange [split [::cg::read $path] \n] end-15 end] \n] }
    return $log
}

proc ::site::startDatabase {} {
    variable dir
    variable sock
    variable pids
    # A failed set-up names what the installer printed, as the directory
    # goes with the test.
    if {[catch {exec timeout 120 [program mariadb-install-db] --no-defaults --datadir=$dir/data \
            --auth-root-authentication-method=normal --skip-test-db {*}[serverOptions] >& $dir/install.log} failure]} {
        error "the database's set-up failed: $failure\n[logTail $dir/install.log]"
    }
    lappend pids mariadbd [::vltest::spawn $dir/mariadb.out [program mariadbd] --no-defaults --datadir=$dir/data \
        --socket=$sock --pid-file=$dir/mariadb.pid --skip-networking --log-error=$dir/mariadb.log {*}[serverOptions]]
    # A server that ends or never answers fails the test with its status
    # and the end of its log.
    if {[catch {await 60 "the database server" {
        if {[set ended [::vltest::ended [lindex $::site::pids end]]] ne ""} { error "the database server ended ($ended)" }
        expr {[file exists $::site::sock] && ![catch {exec timeout 10 [::site::program mariadb-admin] --no-defaults \
            --socket=$::site::sock -u root ping}]}
    }} failure]} {
        error "$failure\n[logTail $dir/mariadb.log]"
    }
    exec timeout 20 [program mariadb] --no-defaults --socket=$sock -u root -e "CREATE DATABASE shop"
}

# The PHP options of the site: the mysql_* layer, the database's socket,
# every error. With a folder, the layer is a copy made there that every
# user may read: a server run as another user reads it, also when the
# checkout lies in a folder only its owner may enter.
proc ::site::phpOptions {{folder ""}} {
    variable here
    variable sock
    set layer [file normalize [file join $here .. .. share php mysql_compat.php]]
    if {$folder ne ""} {
        file copy -force $layer $folder
        set layer [file join $folder [file tail $layer]]
        file attributes $layer -permissions 0644
    }
    list -d auto_prepend_file=$layer -d mysqli.default_socket=$sock -d error_reporting=E_ALL
}
# Generates the site of the model s (::cg::site) into the folder site of
# the run's directory, a check of the test: the folder.
proc ::site::generate {s} {
    variable dir
    set site [file join $dir site]
    file mkdir $site
    lassign [::cg::run [dict get $s root] $site] status message
    ::t::check "the site is generated" [list list $status $message] [list ok [file join $site globals.php]]
    return $site
}
# The shop (::cg::shopSite, its scripts' answers) generated as
# ::site::generate, the database started with its tables and the cities:
# the site's folder.
proc ::site::shop {args} { shopOf [::cg::shopSite] {*}$args }
# The same of the model s (the shop with a test's additions).
proc ::site::shopOf {s args} {
    ::cg::shopAnswers
    set site [generate $s]
    startDatabase
    dbinit $site create
    sql "INSERT INTO city VALUES [join [lmap city $args { string cat ('$city') }] ,]"
    return $site
}
# Generates the site of the model s as ::site::generate, starts both
# servers and sets the database up: the site's folder.
proc ::site::serve {s} {
    set site [generate $s]
    startDatabase
    startWeb $site
    dbinit $site create
    return $site
}
# What a site test does last, whatever happened: the servers stopped, the
# run's directory removed, the scripts' answers and the generator's output
# folders as before the test.
proc ::site::finish {} {
    variable dir
    stop
    file delete -force $dir
    ::cg::answers
    ::cg::cleanup
}
# Runs the site's dbinit.php from the command line with the arguments;
# its output without the last line break (an error when it exits with a
# status other than 0).
proc ::site::dbinit {site args} {
    lassign [dbinitStatus $site {*}$args] status out
    if {$status != 0} { error "dbinit.php exited with $status: $out" }
    string trimright $out \n
}
# The same, answering {status output}: its exit status and its whole output.
proc ::site::dbinitStatus {site args} {
    set status 0
    if {[catch {exec -keepnewline timeout 30 [program php] {*}[phpOptions] -d display_errors=stderr \
            [file join $site dbinit.php] {*}$args 2>@1} out options]} {
        lassign [dict get $options -errorcode] kind - code
        if {$kind ne "CHILDSTATUS"} { return -options $options $out }
        set status $code
        # exec appends its own line to the output of a child that failed.
        regsub {child process exited abnormally$} $out "" out
    }
    list $status $out
}
# Whether the session cookie of page is Secure when the request came over
# HTTPS (https on) or not (off): the page run from the command line.
proc ::site::secureCookie {site page https} {
    set code [string map [list @HTTPS@ $https @PAGE@ [file join $site $page]] {
        $_SERVER['SERVER_PROTOCOL'] = 'HTTP/1.1';
        if ('@HTTPS@' === 'on') { $_SERVER['HTTPS'] = 'on'; }
        register_shutdown_function(function () {
            echo session_get_cookie_params()['secure'] ? 'Secure' : 'plain';
        });
        include '@PAGE@';
    }]
    set script [file join $::site::dir https-$https.php]
    set fd [open $script w]; puts $fd "<?php $code"; close $fd
    set out [exec timeout 30 [program php] {*}[phpOptions] -d session.save_path=$::site::dir -d display_errors=stderr \
        $script 2>@1]
    # The page's own output goes first.
    lindex [regexp -inline {[A-Za-z]+$} $out] 0
}
# What PHP reported into the log so far.
proc ::site::phpLog {} {
    set log ""
    catch { set log [::cg::read $::site::dir/php-errors.log] }
    return $log
}

# Starts PHP's web server on a port of the loopback interface that the
# server picks, which it names when it listens ("Development Server
# (http://127.0.0.1:PORT) started"), serving the folder site with PHP's
# X-Powered-By on and the further options (-d NAME=VALUE ...). A server
# that ends first, or says it failed to listen, is started again, at most
# three times; one that says neither within 20 seconds is stopped. Either
# way the test fails with how each server ended and what it printed. A
# server has ended once its status is reaped: under load a child still in
# its execve reads in /proc as no program at all. The server's port,
# also in ::site::port; what it prints (a line per request) goes to the
# file ::site::printed names.
proc ::site::startWeb {site args} {
    variable dir
    variable port
    variable pids
    variable printed $dir/php-[incr ::site::webs].out
    set failed {}
    for {set try 1} {$try <= 3} {incr try} {
        set pid [::vltest::spawn $printed [program php] -S 127.0.0.1:0 -t $site {*}[phpOptions] -d expose_php=1 \
            {*}$args -d display_errors=0 -d log_errors=1 -d error_log=$dir/php-errors.log]
        set until [expr {[clock milliseconds] + 20000}]
        while {1} {
            # Its status first: what it printed before it ended is read.
            set ended [::vltest::ended $pid]
            set out [::cg::read $printed]
            if {[regexp {Development Server \(http://127\.0\.0\.1:([0-9]+)\) started} $out -> port]} {
                lappend pids php $pid
                # With workers (PHP_CLI_SERVER_WORKERS) the server forks
                # that many and takes requests itself as well, so a test
                # may kill it as the process of a sending: each worker is
                # kept by its own id, which ::site::stopWeb stops whether
                # the server still runs or not.
                if {[info exists ::env(PHP_CLI_SERVER_WORKERS)]} {
                    set workers $::env(PHP_CLI_SERVER_WORKERS)
                    await 20 "the web server's workers" { expr {[llength [::site::children $pid]] >= $workers} }
                    foreach child [children $pid] { lappend pids php $child }
                }
                return $port
            }
            if {[string match "*Failed to listen on*" $out] || $ended ne ""} { break }
            if {[clock milliseconds] > $until} {
                end $pid
                error "the web server did not say it listens within 20 seconds; it printed:\n$out"
            }
            after 100
        }
        lappend failed "[end $pid]: [string trimright $out \n]"
    }
    error "the web server ended before it listened, three times; each one's end and what it printed:\n[join $failed \n]"
}
# Starts the test's round-robin balancer (balancer.py) on a port of the
# loopback interface that it picks and names once it listens, in front of
# the web servers of the ports: its port. One that ends first, or says
# nothing within 20 seconds, fails the test with what it printed.
proc ::site::startBalancer {ports} {
    variable here
    variable dir
    variable pids
    set out $dir/balancer-[incr ::site::webs].out
    set pid [::vltest::spawn $out [program python3] [file join $here balancer.py] {*}$ports]
    lappend pids python3 $pid
    set listening {balancer listening on 127\.0\.0\.1:([0-9]+)}
    if {[catch {await 20 "the balancer to listen" {
        if {[set ended [::vltest::ended $pid]] ne ""} { error "the balancer ended ($ended)" }
        regexp $listening [::cg::read $out]
    }} failure]} {
        error "$failure; it printed:\n[::cg::read $out]"
    }
    regexp $listening [::cg::read $out] -> port
    return $port
}

# The ids of the children of the process pid (none when it has ended).
proc ::site::children {pid} {
    if {[catch {open /proc/$pid/task/$pid/children} f]} { return {} }
    set ids [read $f]
    close $f
    return $ids
}
# True while pid is a running process of the program (not yet another's).
# A process of ::vltest::spawn runs until its status is reaped; another
# (a server's worker) while /proc names its program.
proc ::site::running {pid program} {
    if {[::vltest::spawned $pid]} { return [expr {[::vltest::ended $pid] eq ""}] }
    if {[catch {open /proc/$pid/cmdline rb} f]} { return 0 }
    set command [lindex [split [read $f] \0] 0]
    close $f
    expr {[file tail $command] eq [file tail $program]}
}
# True while the process pid runs (before or after it started its program):
# of ::vltest::spawn, until its status is reaped; another, no zombie.
proc ::site::alive {pid} {
    if {[::vltest::spawned $pid]} { return [expr {[::vltest::ended $pid] eq ""}] }
    if {[catch {open /proc/$pid/stat} f]} { return 0 }
    set stat [read $f]
    close $f
    expr {![regexp {\) Z } $stat]}
}
# Kills the process pid of ::vltest::spawn while it runs (its pid its own
# until its status is reaped), waiting (10 s at most) until it has ended:
# how it ended.
proc ::site::end {pid} {
    if {[::vltest::ended $pid] eq ""} { catch {exec kill -KILL $pid} }
    catch { await 10 "process $pid to end" [string map [list PID $pid] {expr {[::vltest::ended PID] ne ""}}] }
    ::vltest::ended $pid
}
# Stops the web servers and balancers started, each killed when it still
# runs after 10 seconds; the database server goes on.
proc ::site::stopWeb {} {
    variable pids
    set kept {}
    set stopped {}
    foreach {program pid} $pids {
        if {$program eq "mariadbd"} { lappend kept $program $pid } else { lappend stopped $program $pid }
    }
    set pids $kept
    foreach {program pid} $stopped { if {[running $pid $program]} { catch {exec kill $pid} } }
    catch { await 10 "the web servers to stop" {
        expr {![llength [lmap {program pid} $stopped { if {![::site::running $pid $program]} continue; set pid }]]}
    } }
    foreach {program pid} $stopped { if {[running $pid $program]} { catch {exec kill -KILL $pid} } }
}
# Stops what was started: the web servers, then the database server, which
# removes its pid file once it is down; a server still running after 30
# seconds is killed.
proc ::site::stop {} {
    variable dir
    variable pids
    stopWeb
    foreach {program pid} $pids { if {[running $pid $program]} { catch {exec kill $pid} } }
    catch { await 30 "the database server to stop" { expr {![file exists $::site::dir/mariadb.pid]} } }
    foreach {program pid} $pids { if {[running $pid $program]} { catch {exec kill -KILL $pid} } }
    set pids {}
}

# A request as a dict: status, location, cookie (the session's name=value
# of the last Set-Cookie, else the one sent), setcookie (that header
# whole), framed (1 when the answer allows frames of its own origin only:
# Content-Security-Policy frame-ancestors 'self' and X-Frame-Options
# SAMEORIGIN), headers (each header's name in lower case and the list of
# its values), body. Options: -post DICT (sent as the form's POST body),
# -encoded TEXT (a part of the body already encoded, after the POST's
# fields: bytes that are no UTF-8 as %XX), -cookie NAME=VALUE, -timeout MS
# (15 s unless given), -myaddr ADDRESS (the loopback address to send from,
# as a visitor of his own). Every
# request claims the host evil.example.
proc ::site::request {path args} {
    variable port
    variable locations
    variable unframed
    variable sniffed
    set post [expr {[dict exists $args -post] ? [dict get $args -post] : {}}]
    set cookie [expr {[dict exists $args -cookie] ? [dict get $args -cookie] : ""}]
    set headers [list Host evil.example]
    if {$cookie ne ""} { lappend headers Cookie $cookie }
    set options [list -timeout [expr {[dict exists $args -timeout] ? [dict get $args -timeout] : 15000}] -headers $headers]
    if {[dict exists $args -myaddr]} { lappend options -myaddr [dict get $args -myaddr] }
    set query [::http::formatQuery {*}$post]
    if {[dict exists $args -encoded]} { set query [string trimleft "$query&[dict get $args -encoded]" &] }
    if {$query ne ""} { lappend options -query $query }
    set token [::http::geturl http://127.0.0.1:$port/$path {*}$options]
    try {
        if {[::http::status $token] ne "ok"} { error "request $path: [::http::status $token]" }
        set r [dict create status [::http::ncode $token] location "" cookie $cookie setcookie "" framed 0 \
            headers {} body [::http::data $token]]
        set framing {}
        foreach {key value} [::http::meta $token] {
            dict set r headers [string tolower $key] [concat [header $r [string tolower $key]] [list $value]]
            switch -- [string tolower $key] {
                location { dict set r location $value; lappend locations $value }
                set-cookie { dict set r setcookie $value; dict set r cookie [lindex [split $value ";"] 0] }
                content-security-policy - x-frame-options { dict set framing [string tolower $key] $value }
            }
        }
        if {[lsort -stride 2 $framing] eq {content-security-policy {frame-ancestors 'self'} x-frame-options SAMEORIGIN}} {
            dict set r framed 1
        } else {
            lappend unframed "[dict get $r status] $path"
        }
        if {[header $r x-content-type-options] ne "nosniff" || [header $r x-powered-by] ne ""} {
            lappend sniffed "[dict get $r status] $path"
        }
        return $r
    } finally {
        ::http::cleanup $token
    }
}
proc ::site::body {path args} { dict get [request $path {*}$args] body }
# Sends a request as ::site::request does (-post, -cookie, -myaddr; -timeout
# MS, 30 s unless given; -headers NAME VALUE ... besides) without waiting for
# its answer, which lands in ::site::sent(key) as {status code location
# cookies body headers}: the http package's status (ok, timeout, eof ...),
# the HTTP status, the Location, each Set-Cookie's NAME=VALUE, the body, the
# headers as a list of names in lower case and values. ::site::await runs
# the event loop meanwhile.
proc ::site::send {key path args} {
    variable port
    variable sent
    unset -nocomplain sent($key)
    set headers [list Host evil.example]
    if {[dict exists $args -cookie] && [dict get $args -cookie] ne ""} { lappend headers Cookie [dict get $args -cookie] }
    if {[dict exists $args -headers]} { lappend headers {*}[dict get $args -headers] }
    set options [list -timeout [expr {[dict exists $args -timeout] ? [dict get $args -timeout] : 30000}] -headers $headers \
        -command [list ::site::sentAnswer $key]]
    if {[dict exists $args -myaddr]} { lappend options -myaddr [dict get $args -myaddr] }
    if {[dict exists $args -post]} { lappend options -query [::http::formatQuery {*}[dict get $args -post]] }
    ::http::geturl http://127.0.0.1:$port/$path {*}$options
}
proc ::site::sentAnswer {key token} {
    variable sent
    set location ""
    set cookies {}
    set headers {}
    foreach {name value} [::http::meta $token] {
        lappend headers [string tolower $name] $value
        switch -- [string tolower $name] {
            location { set location $value }
            set-cookie { lappend cookies [lindex [split $value ";"] 0] }
        }
    }
    set sent($key) [list [::http::status $token] [::http::ncode $token] $location $cookies [::http::data $token] $headers]
    ::http::cleanup $token
}
# The values of the answer's header name (in lower case), a list.
proc ::site::header {r name} { expr {[dict exists $r headers $name] ? [dict get $r headers $name] : {}} }
# A visit of path: {cookie token id} of the session, new or the one given,
# and the id of the form (form1 unless given) as the page showed it.
proc ::site::visit {path {cookie ""} {form form1}} {
    set r [request $path -cookie $cookie]
    regexp {name='form_token' value='([0-9a-f]*)'} [dict get $r body] -> token
    list [dict get $r cookie] $token [formId [dict get $r body] $form]
}
# The id that the form (form1, form2, ...) carries on the page body; empty
# when it carries none.
proc ::site::formId {body {form form1}} {
    set id ""
    set pattern {name='form_name' value='@'></input>\s*<input type='hidden' name='form_token' value='[^']*'></input>}
    append pattern {\s*<input type='hidden' name='form_id' value='([0-9a-f]*)'}
    regexp [string map [list @ $form] $pattern] $body -> id
    return $id
}
# Submits the first form of page with the fields, in the session of
# cookie: the form as a visit of the page shows it, its token and id, or
# the token and id given (of a visit before).
proc ::site::submit {page cookie fields {token ""} {id ""}} {
    if {$token eq ""} { lassign [visit $page $cookie] cookie token id }
    request $page -cookie $cookie -post [formFields $token $id $fields]
}
# What the first form of a page with the fields sends by its Submit button,
# its token and id given.
proc ::site::formFields {token id fields} { list form_name form1 form_token $token form_id $id {*}$fields Submit Submit }
# What the shop's order form (form.php) sends for the name: Berlin, one piece.
proc ::site::orderFields {token id name} { formFields $token $id [list name $name city Berlin qty 1] }
# Adds a person through the form of the page form, in a session of its own;
# the quantity is 1 unless given, as a browser sends the select's first option.
proc ::site::add {name city args} { submit form.php "" [dict merge [list name $name city $city qty 1] $args] }
proc ::site::count {} { sql "SELECT COUNT(*) FROM person" }
proc ::site::names {} { sql "SELECT name FROM person ORDER BY name" }
proc ::site::rows {name} { sql "SELECT COUNT(*) FROM person WHERE name = '$name'" }
# The cells of the first table before the page's list navigation.
proc ::site::pagedCells {query} {
    set page [body paged.php?$query]
    regexp {<table>(.*?)</table>\s*<div class='listNavigation'>} $page -> rows
    lmap {- cell} [regexp -all -inline {<td>([^<]*)</td>} $rows] { set cell }
}
proc ::site::cells {page} { lmap {- cell} [regexp -all -inline {<td>([^<]*)</td>} $page] { set cell } }
# Visits in headless Chromium (browser.py), each a line of JSON as it
# takes them; the lines it printed.
proc ::site::browser {lines} {
    variable here
    variable dir
    split [exec timeout 180 python3 [file join $here browser.py] $dir << [join $lines \n] 2>@1] \n
}
# A JSON string of text: every character but letters and digits as \uXXXX.
proc ::site::json {text} {
    set out \"
    foreach c [split $text ""] {
        append out [expr {[string is alnum $c] && $c < "\x80" ? $c : [format {\u%04x} [scan $c %c]]}]
    }
    append out \"
}
proc ::site::get {r key} { dict get $r $key }
# A cookie name=value's name and value.
proc ::site::cookieName {cookie} { lindex [split $cookie =] 0 }
proc ::site::cookieValue {cookie} { lindex [split $cookie =] 1 }
# Whether the visitor of cookie is let into the shop's Admin page, the
# page at path (a folder's secret.php): its heading shown.
proc ::site::admitted {path cookie} {
    set r [request $path -cookie $cookie]
    expr {[get $r status] == 200 && [string match "*<h1 *>Nur f*" [get $r body]]}
}
