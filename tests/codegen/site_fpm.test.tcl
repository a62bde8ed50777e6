# The shop's site (sitelib.tcl) served as README.md's section "Serving a
# generated site" says, on Debian's PHP-FPM and nginx: the section's key
# command, pool lines and nginx lines copied out of the README as they
# stand, each configuration passing its server's own check. Two pools at
# two folders, each its own master on a unix socket, one session folder,
# behind nginx on 127.0.0.1, whose front hands the requests to the two in
# turn; PHP with its defaults (OPcache and the realpath cache on). Every
# server runs from the test's configuration and folder and is stopped by
# its process id; every wait is bounded by a condition.
source [file join [file dirname [info script]] sitelib.tcl]

# The section's code blocks, each a list of its lines without their indentation.
proc readmeBlocks {} {
    set text [::cg::read [file join $::site::here .. .. README.md]]
    if {![regexp {\n## Serving a generated site\n(.*?)\n## } $text -> section]} { error "README: no serving section" }
    set blocks {}
    set block {}
    foreach line [split $section\n \n] {
        if {[string match "    *" $line]} {
            lappend block [string trimleft $line]
        } elseif {[llength $block]} {
            lappend blocks $block
            set block {}
        }
    }
    return $blocks
}
# The one block holding pattern (a glob of one of its lines).
proc readmeBlock {pattern} {
    set found {}
    foreach b [readmeBlocks] { if {[lsearch -glob $b $pattern] >= 0} { lappend found $b } }
    if {[llength $found] != 1} { error "README: want one block with a line like '$pattern', found [llength $found]" }
    lindex $found 0
}
# The README's example paths, as the README's lines name them, and this test's own.
proc ours {lines folder pool} {
    regsub -all {(^|[^_[:alnum:]])KEY(?![_[:alnum:]])} [join $lines \n] "\\1$::key" text
    string map [list /var/www/shop $folder /mnt/shared/sessions $::site::dir/sessions /run/php/php8.2-fpm.sock $pool] $text
}

namespace eval ::fpm { variable servers {} }
# Socket paths stay in /tmp, as the database's does.
proc socketPath {name} { return /tmp/$::site::stem-$name.sock }
# A server program started in the background, writing into file out:
# its pid, kept for stopServers.
proc startServer {name out args} {
    set pid [exec {*}$args >& $out &]
    lappend ::fpm::servers $name $pid
    return $pid
}
# Stops the servers started, each by its pid (SIGQUIT lets requests in
# flight finish), killed when it still runs after 10 seconds.
proc stopServers {} {
    foreach {name pid} $::fpm::servers { catch {exec kill -QUIT $pid} }
    catch { ::site::await 10 "the servers to stop" {
        expr {![llength [lmap {name pid} $::fpm::servers { expr {[::site::alive $pid] ? $pid : [continue]} }]]}
    } }
    foreach {name pid} $::fpm::servers { if {[::site::alive $pid]} { catch {exec kill -KILL $pid} } }
    set ::fpm::servers {}
}
proc root {} { expr {[exec id -u] == 0} }

# The configuration of pool n, the README's lines for PHP-FPM in it: its file.
proc poolConfig {n} {
    set d $::site::dir
    set conf $d/fpm-$n.conf
    set fd [open $conf w]
    puts $fd "\[global\]\npid = $d/fpm-$n.pid\nerror_log = $d/fpm-$n.log\ndaemonize = no\n[join $::globalLines \n]"
    puts $fd "\[shop\]\nlisten = [socketPath fpm$n]\nlisten.mode = 0666\npm = static\npm.max_children = 4"
    puts $fd "access.log = $d/fpm-$n.access\naccess.format = \"%m %r %s\"\ncatch_workers_output = yes"
    foreach {name value} [list auto_prepend_file [file normalize [file join $::site::here .. .. share php mysql_compat.php]] \
            mysqli.default_socket $::site::sock error_reporting E_ALL display_errors 0 log_errors 1 \
            error_log $d/php-errors.log] {
        puts $fd "php_admin_value\[$name\] = $value"
    }
    puts $fd [ours $::poolLines - -]
    close $fd
    return $conf
}
proc fpm {n args} {
    list [::site::program php-fpm8.2] {*}[expr {[root] ? "-R" : ""}] -c $::site::dir/php.ini -y $::site::dir/fpm-$n.conf {*}$args
}
# Starts pool n, waiting for its "ready to handle connections".
proc startPool {n} {
    set log $::site::dir/fpm-$n.log
    set pid [startServer fpm$n $::site::dir/fpm-$n.out {*}[fpm $n -F]]
    if {[catch {::site::await 20 "pool $n to be ready" {
        if {![::site::alive $pid]} { error "pool $n ended" }
        expr {[file exists $log] && [string match "*ready to handle connections*" [::cg::read $log]]}
    }} failure]} {
        error "$failure:\n[::site::logTail $log]\n[::site::logTail $::site::dir/fpm-$n.out]"
    }
}
# nginx's configuration: a front on 127.0.0.1:port handing each request to
# the next of the two servers (unix sockets), each the README's nginx lines
# at its folder with its pool's socket.
proc nginxConfig {port folders} {
    set d $::site::dir
    file copy -force /etc/nginx/fastcgi_params $d/fastcgi_params
    set fd [open $d/nginx.conf w]
    if {[root]} { puts $fd "user root;" }
    puts $fd "worker_processes 1;\npid $d/nginx.pid;\nerror_log $d/nginx-error.log;\nevents { worker_connections 128; }\nhttp {"
    puts $fd "    access_log off;"
    foreach t {client_body fastcgi proxy uwsgi scgi} { puts $fd "    ${t}_temp_path $d/nginx-$t;" }
    puts $fd "    upstream pools { server unix:[socketPath web1]; server unix:[socketPath web2]; }"
    puts $fd "    server { listen 127.0.0.1:$port; location / { proxy_pass http://pools; proxy_set_header Host \$http_host; } }"
    set n 0
    foreach folder $folders {
        incr n
        puts $fd "    server {\n        listen unix:[socketPath web$n];"
        puts $fd [regsub -all -line {^} [ours $::nginxLines [file dirname $folder] [socketPath fpm$n]] {        }]
        puts $fd "    }"
    }
    puts $fd "}"
    close $fd
}
proc nginx {args} {
    set d $::site::dir
    list [::site::program nginx] -p $d/ -e $d/nginx-error.log -c $d/nginx.conf {*}$args
}
# A free port of the loopback interface, as the system picks it.
proc freePort {} {
    set s [socket -server {apply {{c a p} { close $c }}} -myaddr 127.0.0.1 0]
    set port [lindex [fconfigure $s -sockname] 2]
    close $s
    return $port
}
proc answers {port} {
    if {[catch {socket 127.0.0.1 $port} s]} { return 0 }
    close $s
    return 1
}
# Starts nginx from its configuration with the front on port (on another
# free one, at most three times, when another program took it first),
# waiting until its front answers: its port.
proc startNginx {port folders} {
    for {set try 1} {$try <= 3} {incr try} {
        if {$try > 1} {
            set port [freePort]
            nginxConfig $port $folders
        }
        set pid [startServer nginx $::site::dir/nginx.out {*}[nginx -g "daemon off;"]]
        if {![catch {::site::await 20 "nginx to answer" {
            if {![::site::alive $pid]} { error "nginx ended" }
            answers $port
        }} failure]} { return $port }
        catch {exec kill -KILL $pid}
        if {![string match "*Address already in use*" [::cg::read $::site::dir/nginx-error.log]]} { break }
    }
    error "$failure:\n[::site::logTail $::site::dir/nginx-error.log]"
}
# Whether pool n answered the request ("POST /signin.php") since its
# access log held offset bytes.
proc served {n request {offset 0}} {
    expr {[string first "$request " [string range [::cg::read $::site::dir/fpm-$n.access] $offset end]] >= 0}
}
proc accessed {n} { file size $::site::dir/fpm-$n.access }
proc signIn {{cookie ""}} {
    lassign [::site::visit signin.php $cookie] cookie token id
    ::site::submit signin.php $cookie {roles Admin} $token $id
}
proc order {cookie token id name} { ::site::submit form.php $cookie [list name $name city Berlin qty 1] $token $id }
proc stored {name} { ::site::sql "SELECT city FROM person WHERE name = '$name'" }
proc status {r} { ::site::get $r status }
proc loggedSince {logged} { string range [::site::phpLog] $logged end }

# Requests of release.php, `threads` at once, one after the other each,
# until the file stop exists (at most 120 s): each answer a line "before|after
# STATUS BODY" into file out, after when the file switched existed as it
# was sent.
proc startLoad {threads out switched stop} {
    set script [file join $::site::dir load.py]
    set fd [open $script w]
    puts $fd {import os, sys, threading, time, urllib.error, urllib.request
port, threads, out, switched, stop = sys.argv[1:]
lock = threading.Lock()
until = time.monotonic() + 120
log = open(out, "w")
def visit():
    while not os.path.exists(stop) and time.monotonic() < until:
        when = "after" if os.path.exists(switched) else "before"
        try:
            with urllib.request.urlopen(f"http://127.0.0.1:{port}/release.php", timeout=15) as r:
                status, body = r.status, r.read().decode()
        except urllib.error.HTTPError as e:
            status, body = e.code, ""
        except OSError as e:
            status, body = 0, type(e).__name__
        with lock:
            log.write(f"{when} {status} {body}\n")
            log.flush()
pool = [threading.Thread(target=visit) for _ in range(int(threads))]
for t in pool: t.start()
for t in pool: t.join()}
    close $fd
    startServer load $out.err [::site::program python3] $script $::site::port $threads $out $switched $stop
}
proc loadLines {out} { expr {[file exists $out] ? [llength [split [string trimright [::cg::read $out] \n] \n]] : 0} }

# The hidden fields of the first form of path's page in the session of
# cookie, as a browser sends them back: {cookie fields}.
proc shownForm {path cookie} {
    set r [::site::request $path -cookie $cookie]
    regexp {<form.*?</form>} [::site::get $r body] form
    set fields {}
    foreach {- name value} [regexp -all -inline {<input type='hidden' name='([^']*)' value='([^']*)'} $form] {
        lappend fields $name [string map {&amp; & &#039; ' &quot; \" &lt; < &gt; >} $value]
    }
    list [::site::get $r cookie] $fields
}
# Sends the fields as the form's POST to path in the session of cookie,
# each list of fields at once: the answers' {status location}, in turn.
proc sendAtOnce {path cookie args} {
    set ::fpm::pending [llength $args]
    set tokens {}
    foreach fields $args {
        lappend tokens [::http::geturl http://127.0.0.1:$::site::port/$path -timeout 15000 \
            -headers [list Host evil.example Cookie $cookie] -query [::http::formatQuery {*}$fields] \
            -command {apply {{t} { incr ::fpm::pending -1 }}}]
    }
    while {$::fpm::pending > 0} { vwait ::fpm::pending }
    lmap t $tokens {
        set answer [list [::http::ncode $t] ""]
        foreach {name value} [::http::meta $t] { if {[string tolower $name] eq "location"} { lset answer 1 $value } }
        ::http::cleanup $t
        set answer
    }
}

# One order form, as shown, sent twice at once and once more after both
# answered: one row, and each sending lands on the thanks page.
proc formTakenOnce {cookie} {
    lassign [shownForm form.php $cookie] - shown
    set ::once [list $cookie [concat $shown {name Once city Berlin qty 1 Submit Submit}]]
    set thanks {303 ./list.php?added=Once}
    ::t::check "one shown order form sent twice at once: both land on the thanks page" {
        lassign $::once cookie fields
        sendAtOnce form.php $cookie $fields $fields
    } [list $thanks $thanks]
    ::t::check "... and sent again later, too" {
        lassign $::once cookie fields
        sendAtOnce form.php $cookie $fields
    } [list $thanks]
    ::t::check "... one row stored" {::site::sql "SELECT COUNT(*) FROM person WHERE name = 'Once'"} 1
}

unset -nocomplain ::env(SITE_KEY)
file mkdir $::site::dir/sessions
set ::key ""
try {
    set keyCommand [readmeBlock "*/dev/urandom*"]
    set ::poolLines [readmeBlock {env\[SITE_KEY\] = KEY}]
    set ::nginxLines [readmeBlock "*fastcgi_param SCRIPT_FILENAME*"]
    set ::globalLines [readmeBlock "process_control_timeout = *"]
    set ::key [exec bash -c [join $keyCommand \n]]
    ::t::true "the README's key command makes 32 bytes in hex" {regexp {^[0-9a-f]{64}$} $::key}

    ::cg::shopAnswers
    set s [::cg::shopSite]
    set folders {}
    foreach server {one two} {
        lappend folders [file join $::site::dir $server current]
        foreach r {r1 r2} {
            set folder [file join $::site::dir $server $r]
            file mkdir $folder
            ::t::check "the shop is generated into $server/$r" { ::cg::run [dict get $s root] $folder } \
                [list ok [file join $folder globals.php]]
            set fd [open $folder/release.php w]; puts -nonewline $fd "<?php echo '$server/$r';"; close $fd
        }
        exec ln -sfn r1 [file join $::site::dir $server current]
    }
    ::site::startDatabase
    ::site::dbinit [lindex $folders 0] create
    ::site::sql "INSERT INTO city VALUES ('Berlin'), ('Bonn')"

    close [open $::site::dir/php.ini w]
    foreach n {1 2} {
        poolConfig $n
        ::t::match "pool $n with the README's pool lines passes php-fpm8.2 -t" {
            exec {*}[fpm $n -t] 2>@1
        } "*configuration file * test is successful*"
        startPool $n
    }
    set port [freePort]
    nginxConfig $port $folders
    ::t::match "nginx with the README's lines passes nginx -t" {exec {*}[nginx -t] 2>@1} \
        "*syntax is ok*test is successful*"
    set ::site::port [startNginx $port $folders]
    set logged [string length [::site::phpLog]]

    # A visitor signs in through one pool and is signed in on the other.
    set r [signIn]
    set admin [::site::get $r cookie]
    ::t::check "the sign-in fetched from one pool and sent to the other signs in" {
        list [status $r] [::site::get $r location] [served 1 "GET /signin.php"] [served 2 "POST /signin.php"]
    } {303 ./secret.php 1 1}
    set at [list [accessed 1] [accessed 2]]
    ::t::check "... signed in on both pools" {
        list [::site::admitted secret.php $admin] [::site::admitted secret.php $admin] \
            [served 1 "GET /secret.php" [lindex $at 0]] [served 2 "GET /secret.php" [lindex $at 1]]
    } {1 1 1 1}
    lassign [::site::visit form.php $admin] - token id
    ::t::check "... an order fetched from one pool and sent to the other lands in MariaDB" {
        set r [order $admin $token $id Pooled]
        list [status $r] [::site::get $r location] [stored Pooled]
    } {303 ./list.php?added=Pooled Berlin}

    # Both releases switched by their links under load.
    lassign [::site::visit form.php $admin] - token id
    set load $::site::dir/load.out
    set loader [startLoad 4 $load $::site::dir/switched $::site::dir/stop]
    ::site::await 30 "the load to start" { expr {[loadLines $load] >= 20} }
    foreach folder $folders {
        exec ln -sfn r2 $folder.next
        exec mv -T $folder.next $folder
    }
    close [open $::site::dir/switched w]
    # Requests until both pools answered (the load's own take turns with them).
    ::t::check "the releases switched by their links under load: the new ones served at once by both pools" {
        set seen {}
        for {set i 0} {$i < 40 && [llength [lsort -unique $seen]] < 2} {incr i} { lappend seen [::site::body release.php] }
        lsort -unique $seen
    } {one/r2 two/r2}
    ::t::check "... the visitor still signed in" {
        list [::site::admitted secret.php $admin] [::site::admitted secret.php $admin]
    } {1 1}
    ::t::check "... the form shown before the switch taken" {
        set r [order $admin $token $id Switched]
        list [status $r] [::site::get $r location] [stored Switched]
    } {303 ./list.php?added=Switched Berlin}
    set switchedAt [loadLines $load]
    ::site::await 30 "the load after the switch" { expr {[loadLines $load] >= $switchedAt + 20} }
    close [open $::site::dir/stop w]
    ::site::await 30 "the load to end" { expr {![::site::alive $loader]} }
    set answers [split [string trimright [::cg::read $load] \n] \n]
    ::t::check "... every request under load answered 200, each sent after the switch by a new release" {
        lsort -unique [lmap line $answers {
            lassign $line when status body
            expr {$status != 200 ? $line : $when eq "after" ? "after [file tail $body]" : "before"}
        }]
    } {{after r2} before}

    formTakenOnce $admin
    ::t::check "PHP reported nothing" {loggedSince $logged} {}
} finally {
    stopServers
    foreach name {fpm1 fpm2 web1 web2} { file delete [socketPath $name] }
    ::site::finish
}
