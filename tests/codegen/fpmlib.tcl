# The site served on Debian's PHP-FPM behind nginx from docs/serving.md
# alone: its key command, its install line of
# the PHP layer, its pool, [global], nginx and redis lines copied as they
# stand, only the operator's own values of its example paths (and KEY)
# replaced by the test's. Each pool is a master of its own on a unix
# socket with Debian's php.ini for PHP-FPM, each behind an nginx server of
# serving.md's lines on a unix socket; one nginx front on 127.0.0.1 hands
# the requests to them in turn. What the test's own configuration adds is
# only where things are (pid, log, socket paths), the pool's size, an
# access log, Debian's mime.types and, as root, the user to run as. Each
# configuration file has serving.md's mode, readable by its owner alone.
#
#   ::fpm::serve FOLDERS ?-store files|redis? ?-children N? ?-key KEY? ?-user NAME? ?-balancer PAGE? ?-container 1|bare? ?-layer CODE? ?-auth none|PASSWORD?
#       starts one pool per site folder (pool N serves the N-th folder, N
#       from 1; a folder may be a symbolic link; -children workers each, 4
#       unless given; as root, the workers run as root, or as the user NAME
#       with the sessions' folder his), nginx, and for -store redis a redis server of the test's
#       own on a unix socket with serving.md's password: the sessions in a
#       folder by serving.md's pool lines, or in redis by its redis lines
#       with the save path of several servers. Each configuration
#       passes its server's check first (a check of the test each). KEY
#       defaults to one made by serving.md's command. With -container 1 the
#       key is in each master's environment alone, the pool's key line
#       the one of serving.md's container (with -container bare, none). Call it after
#       ::site::startDatabase. Sets ::site::port, so ::site::request and
#       its kin reach the front. With -balancer, HAProxy is the front:
#       serving.md's frontend and backend `be` hand the requests in turn to
#       the servers s1, s2 (nginx server N on 127.0.0.1, with serving.md's
#       bound, its lines behind a balancer and its listen line), each
#       checked by serving.md's check with the cookie its command fetched,
#       of the site's PAGE in place of the home page, every 500 ms.
#       With -layer, the installed PHP layer runs CODE after its own (a
#       test's stand-in of a session store, before any request). With
#       -auth, the pools' save path of redis lacks its auth (none) or has
#       PASSWORD in place of redis's.
#   ::fpm::url               http://127.0.0.1:PORT/ of the front
#   ::fpm::master N          the pid of pool N's master
#   ::fpm::workers N         the pids of pool N's workers now
#   ::fpm::busy N            those of them running a request now (each not
#                            waiting in accept(), as /proc/PID/syscall says);
#   ::fpm::locked N ID       those of them waiting for the lock of session ID (flock()):
#                            a worker to kill is `exec kill -KILL PID`, a pool
#                            stopped `exec kill -TERM [::fpm::master N]`
#   ::fpm::checkCookie       behind HAProxy, the cookie of its checks
#   ::fpm::serverPort N      behind HAProxy, nginx server N's port on 127.0.0.1
#   ::fpm::redisCli ARGS...  redis-cli of the test's redis, with its password
#   ::fpm::log NAME          a log's path: fpm-N (pool N's master), access-N
#                            (pool N's requests, "METHOD URI STATUS"), php
#                            (PHP's log of the site, serving.md's file),
#                            nginx (nginx's error log), redis, haproxy (what
#                            HAProxy printed), nginx-N (behind HAProxy, nginx
#                            server N's requests, "ADDRESS METHOD URI PROTOCOL STATUS")
#   ::fpm::balanced SERVER   behind HAProxy, the server's (s1, s2 ...) line of
#                            HAProxy's statistics: a dict of its fields
#                            (status UP or DOWN, chkdown its falls, ...)
#   ::fpm::phpLog            PHP's messages so far (the lines of PHP's log)
#   ::fpm::messages TEXT     the messages of those lines, without their dates
#   ::fpm::nginxConfig PORT FOLDERS ?BOUND? ?PORTS?  writes nginx's configuration
#                            (with BOUND 1 serving.md's bound of one client;
#                            with PORTS, behind a balancer, an nginx a server)
#   ::fpm::served N REQUEST ?OFFSET?  whether pool N answered REQUEST ("POST
#                            /signin.php") after OFFSET bytes of its access log
#   ::fpm::stop              stops what serve started, each by its pid
#                            (SIGQUIT; SIGKILL after 10 s)
#   ::fpm::readmeBlock GLOB  the one code block of docs/serving.md with a line like GLOB
#   ::fpm::ours LINES ?FOLDER? ?POOL?  serving.md's lines with the test's
#                            values of the operator's own paths and of KEY
#   ::fpm::placed LINES      a block's configuration lines, without the
#                            command placing them
#   ::fpm::pieces SECRET TEXT  the pieces of 4 bytes of SECRET that TEXT holds
#   ::fpm::installLayer      serving.md's install lines of the PHP layer
#                            and of the folder of PHP's log, run as written
#   ::fpm::startLoad THREADS OUT SWITCHED STOP ?PAGE?  a client asking for
#                            the page all the while, its answers in OUT
#   ::fpm::loadLines OUT     how many it wrote so far
#   ::fpm::startServer NAME OUT COMMAND...  a program of the test in the
#                            background (::vltest::spawn: ended once its
#                            status is reaped), stopped by ::fpm::stop: its pid
# ::site::finish after ::fpm::stop removes the folder and stops the database.
source [file join [file dirname [info script]] sitelib.tcl]

namespace eval ::fpm {
    variable servers {}   ;# name pid ... of the programs started
    variable pools 0      ;# the pools started
    variable key ""
    variable store files
    variable user ""      ;# the workers' user as root, or "" for root's own
    variable port 0
    variable statsPort 0  ;# HAProxy's statistics on 127.0.0.1
    variable container 0  ;# whether the key is in the masters' environment alone
    variable redisPassword ""
    variable auth ""        ;# -auth of serve: "", none or the pools' password of redis
    variable checkCookie ""
    variable serverPorts {} ;# behind HAProxy, each nginx server's port
}

# The code blocks of docs/serving.md, each a list of its lines without their indentation.
proc ::fpm::readmeBlocks {} {
    set section [::cg::read [file join $::site::here .. .. docs serving.md]]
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
proc ::fpm::readmeBlock {pattern} {
    set found {}
    foreach b [readmeBlocks] { if {[lsearch -glob $b $pattern] >= 0} { lappend found $b } }
    if {[llength $found] != 1} { error "docs/serving.md: want one block with a line like '$pattern', found [llength $found]" }
    lindex $found 0
}
# The configuration lines of a block: those of its here-document where
# its first line places them by one, else all of them.
proc ::fpm::placed {lines} {
    if {![string match "*<<'EOF'*" [lindex $lines 0]] || [lindex $lines end] ne "EOF"} { return $lines }
    lrange $lines 1 end-1
}
# The PHP layer's file as the test installs it by serving.md's line.
proc ::fpm::layer {} { file join $::site::dir webvl mysql_compat.php }
proc ::fpm::socketPath {name} { return /tmp/$::site::stem-$name.sock }
# serving.md's lines with the test's values of the operator's own: the
# key, the site's folder (the served link's and the release's being made),
# the pool's socket and the other example paths
# (root's files of the database's password and dump in the test's folder).
# The balancer's address is 127.0.0.1, the one HAProxy connects from.
proc ::fpm::ours {lines {folder -} {pool -}} {
    variable key
    variable redisPassword
    variable checkCookie
    regsub -all {(^|[^_[:alnum:]])KEY(?![_[:alnum:]])} [join $lines \n] "\\1$key" text
    string map [list /var/www/shop/current $folder /var/www/shop/next $folder /run/php/php8.2-fpm.sock $pool \
        /usr/local/share/webvl/mysql_compat.php [layer] /run/mysqld/mysqld.sock $::site::sock \
        /mnt/shared/sessions $::site::dir/sessions /var/log/shop $::site::dir/log \
        tcp://127.0.0.1:6379 unix://[socketPath redis] tcp://192.0.2.5:6379 unix://[socketPath redis] \
        REDISPASSWORD $redisPassword CHECKCOOKIE $checkCookie 192.0.2.10 127.0.0.1 \
        /root/shop-dbpassword $::site::dir/dbpassword /root/webshop.sql $::site::dir/webshop.sql] $text
}
proc ::fpm::checkCookie {} { return $::fpm::checkCookie }
# The pieces of the password (each 4 bytes long, the whole of a shorter
# one) that stand in text.
proc ::fpm::pieces {password text} {
    set n [expr {min(4, [string length $password])}]
    lsort -unique [lmap i [lsearch -all [lrepeat [expr {[string length $password] - $n + 1}] x] x] {
        set piece [string range $password $i [expr {$i + $n - 1}]]
        if {[string first $piece $text] < 0} continue
        set piece
    }]
}
proc ::fpm::serverPort {n} { lindex $::fpm::serverPorts [expr {$n - 1}] }
# A configuration file of the test: its text, readable by its owner alone.
proc ::fpm::writeConfig {path text} {
    set fd [open $path w 0600]
    puts $fd $text
    close $fd
    file attributes $path -permissions 0600
}
# serving.md's install lines of the PHP layer (in the folder of the README) and
# of the folder of PHP's log. Not as root, the server's user is the test's.
proc ::fpm::installLayer {} {
    exec bash -c "cd [file join $::site::here .. ..] && [ours [readmeBlock "install *mysql_compat.php*"]]"
    set logFolder [ours [readmeBlock "install -d * /var/log/shop"]]
    if {![root]} {
        set logFolder [string map [list "-o www-data -g www-data" "-o [exec id -un] -g [exec id -gn]"] $logFolder]
    }
    exec bash -c $logFolder
}
proc ::fpm::root {} { expr {[exec id -u] == 0} }

proc ::fpm::startServer {name out args} {
    variable servers
    set pid [::vltest::spawn $out {*}$args]
    lappend servers $name $pid
    return $pid
}
# The pid of the server of that name started last.
proc ::fpm::pidOf {name} {
    variable servers
    set found ""
    foreach {n pid} $servers { if {$n eq $name} { set found $pid } }
    if {$found ne ""} { return $found }
    error "no server $name"
}
proc ::fpm::master {n} { pidOf fpm$n }
proc ::fpm::workers {n} {
    set pid [master $n]
    if {[catch {open /proc/$pid/task/$pid/children} f]} { return {} }
    set children [read $f]
    close $f
    return $children
}
# accept()'s system call number, in which an idle worker waits.
proc ::fpm::acceptCall {} {
    switch -- $::tcl_platform(machine) { x86_64 { return 43 } aarch64 { return 202 } }
    error "no accept() call number for $::tcl_platform(machine)"
}
# flock()'s system call number, in which a worker waits for a session's
# lock of the files handler.
proc ::fpm::flockCall {} {
    switch -- $::tcl_platform(machine) { x86_64 { return 73 } aarch64 { return 32 } }
    error "no flock() call number for $::tcl_platform(machine)"
}
# The workers of pool n in the system call (or, with "not", in any other).
proc ::fpm::inCall {n call {not ""}} {
    lmap pid [workers $n] {
        if {[catch {open /proc/$pid/syscall} f]} continue
        set now [lindex [read $f] 0]
        close $f
        if {($now eq $call) eq ($not eq "")} { set pid } else { continue }
    }
}
proc ::fpm::busy {n} { inCall $n [acceptCall] not }
# The workers of pool n waiting in flock() for the file of the session
# of the id (flock's first argument its descriptor), so that a check
# waiting for its own session is not counted.
proc ::fpm::locked {n session} {
    lmap pid [inCall $n [flockCall]] {
        if {[catch {open /proc/$pid/syscall} f]} continue
        set fd [expr {[lindex [read $f] 1]}]
        close $f
        if {[catch {file readlink /proc/$pid/fd/$fd} path] || [file tail $path] ne "sess_$session"} continue
        set pid
    }
}
proc ::fpm::log {name} {
    set d $::site::dir
    switch -glob -- $name {
        fpm-* { return $d/$name.log }
        access-* { return $d/fpm-[string range $name 7 end].access }
        php { return $d/log/php.log }
        nginx { return $d/nginx-error.log }
        nginx-* { return $d/$name.access }
        redis { return $d/redis.log }
        haproxy { return $d/haproxy.out }
    }
    error "no log $name"
}
proc ::fpm::url {} { return http://127.0.0.1:$::fpm::port/ }
proc ::fpm::phpLog {} {
    if {[catch {::cg::read [log php]} text]} { return "" }
    return $text
}
# Each line of PHP's log starts with its date in brackets.
proc ::fpm::messages {text} {
    lmap line [split [string trim [encoding convertfrom utf-8 $text] \n] \n] {
        regsub {^\[[^\]]*\] } $line ""
    }
}
proc ::fpm::served {n request {offset 0}} {
    expr {[string first "$request " [string range [::cg::read [log access-$n]] $offset end]] >= 0}
}

# Pool n's configuration: serving.md's [global] and pool lines (with its
# redis lines in place of its session lines for the redis store), beside
# the test's paths and the pool's size. Its file.
proc ::fpm::poolConfig {n children} {
    variable store
    set d $::site::dir
    set conf $d/fpm-$n.conf
    set pool [placed [readmeBlock {env\[SITE_KEY\] = KEY}]]
    if {$store eq "redis"} {
        set pool [concat [lsearch -all -inline -not -glob $pool {php_admin_value\[session.*}] \
            [lsearch -all -inline -not -glob [readmeBlock {php_admin_value\[session.save_handler\] = redis}] {php_admin_value\[session.save_path\]*}] \
            [readmeBlock {php_admin_value\[session.save_path\] = "tcp://192.0.2.5:6379*}]]
    }
    variable container
    if {$container ne "0"} {
        set at [lsearch -exact $pool {env[SITE_KEY] = KEY}]
        set pool [lreplace $pool $at $at {*}[expr {$container eq "bare" ? {} : [readmeBlock {env\[SITE_KEY\] = $SITE_KEY}]}]]
    }
    variable auth
    set pool [ours $pool - [socketPath fpm$n]]
    if {$store eq "redis" && $auth ne ""} {
        set replaced [expr {$auth eq "none" ? "\\1" : "\\1?auth=$auth"}]
        if {![regsub -line {^(php_admin_value\[session.save_path\] = "[^"?]*)\?auth=[^"]*} $pool $replaced pool]} {
            error "docs/serving.md: no save path with auth in the redis lines"
        }
    }
    variable user
    writeConfig $conf [join [list "\[global\]\npid = $d/fpm-$n.pid\nerror_log = [log fpm-$n]\ndaemonize = no" \
        [ours [readmeBlock "process_control_timeout = *"]] \
        "\[shop\]\nlisten = [socketPath fpm$n]\nlisten.mode = 0666\npm = static\npm.max_children = $children" \
        {*}[expr {[root] && $user ne "" ? [list "user = $user\ngroup = $user"] : {}}] \
        "access.log = [log access-$n]\naccess.format = \"%m %r %s\"" \
        $pool] \n]
    return $conf
}
# PHP-FPM with Debian's php.ini for it, as installed (its messages logged,
# none shown), every kind of message reported, as in the other site tests.
proc ::fpm::fpm {n args} {
    variable container
    list {*}[expr {$container ne "0" ? [list env SITE_KEY=$::fpm::key] : {}}] [::site::program php-fpm8.2] {*}[expr {[root] ? "-R" : ""}] -c /etc/php/8.2/fpm/php.ini -d error_reporting=E_ALL \
        -y $::site::dir/fpm-$n.conf {*}$args
}
# Starts pool n, waiting for its "ready to handle connections" after what
# its log held before (the line of a pool stopped earlier in the test).
proc ::fpm::startPool {n} {
    set log [log fpm-$n]
    set before [expr {[file exists $log] ? [file size $log] : 0}]
    set pid [startServer fpm$n $::site::dir/fpm-$n.out {*}[fpm $n -F]]
    if {[catch {::site::await 20 "pool $n to be ready" {
        if {[set ended [::vltest::ended $pid]] ne ""} { error "pool $n ended ($ended)" }
        expr {[file exists $log]
            && [string match "*ready to handle connections*" [string range [::cg::read $log] $before end]]}
    }} failure]} {
        error "$failure:\n[::site::logTail $log]\n[::site::logTail $::site::dir/fpm-$n.out]"
    }
}

# nginx's configuration: Debian's types, serving.md's line of the http
# block, a front on 127.0.0.1:port handing each request to the next
# server, each server serving.md's nginx lines at its folder with its
# pool's socket, listening on a unix socket; with bound 1 serving.md's
# bound of one client, its zone in the http block and its lines first in
# the block of the PHP files. Behind a balancer (behind: the servers'
# ports) there is no front and each server is an nginx of its own, as on
# a machine of its own (nginx-N.conf, the zone its own): server N listens
# on 127.0.0.1 at the N-th port, with the bound, serving.md's lines behind
# a balancer beside its zone and an access log of its own. fastcgi_params
# is copied beside it, where its include finds it.
proc ::fpm::nginxConfig {port folders {bound 0} {behind {}}} {
    set d $::site::dir
    file copy -force /etc/nginx/fastcgi_params $d/fastcgi_params
    if {![llength $behind]} {
        set n 0
        writeConfig $d/nginx.conf [nginxText nginx $port $bound [lmap folder $folders { list [incr n] $folder }]]
        return
    }
    set n 0
    foreach folder $folders port $behind {
        incr n
        writeConfig $d/nginx-$n.conf [nginxText nginx-$n $port 1 [list [list $n $folder]] 1]
    }
}
# The text of an nginx (its files named by name) of the servers, each a
# list {N FOLDER}: behind a balancer the one server on the port, else each
# on its unix socket behind the front on the port.
proc ::fpm::nginxText {name port bound servers {balanced 0}} {
    set d $::site::dir
    set text [expr {[root] ? "user root;\n" : ""}]
    append text "worker_processes 1;\npid $d/$name.pid;\nerror_log [log nginx];\nevents { worker_connections 128; }\nhttp {\n"
    append text "    include /etc/nginx/mime.types;\n    default_type application/octet-stream;\n    access_log off;\n"
    append text "    [join [readmeBlock {server_tokens *}] "\n    "]\n"
    foreach t {client_body fastcgi proxy uwsgi scgi} { append text "    ${t}_temp_path $d/$name-$t;\n" }
    if {$balanced} {
        append text "    [join [split [ours [readmeBlock {map $remote_addr $perclient*}]] \n] "\n    "]\n"
        append text "    log_format addresses '\$remote_addr \$request \$status';\n"
    } else {
        if {$bound} { append text "    [join [split [ours [readmeBlock {limit_conn_zone $binary_remote_addr *}]] \n] "\n    "]\n" }
        append text "    upstream pools {[join [lmap s $servers { string cat " server unix:[socketPath web[lindex $s 0]];" }] ""] }\n"
        append text "    server { listen 127.0.0.1:$port; location / { proxy_pass http://pools; proxy_set_header Host \$http_host; } }\n"
    }
    foreach s $servers {
        lassign $s n folder
        set site [ours [placed [readmeBlock "*fastcgi_param SCRIPT_FILENAME*"]] $folder [socketPath fpm$n]]
        if {$bound} {
            set php "location ~ \[^/\]\\.php\$ \{\n"
            if {[string first $php $site] < 0} { error "docs/serving.md: no block of the PHP files in nginx's lines" }
            set site [string map [list $php "$php[regsub -all -line {^} [ours [readmeBlock {limit_conn perclient *}]] {    }]\n"] $site]
        }
        append text "    server {\n"
        if {$balanced} {
            append text "        [string map [list 192.0.2.1:80 127.0.0.1:$port] [ours [readmeBlock {listen 192.0.2.1:80;}]]]\n"
            append text "        access_log [log nginx-$n] addresses;\n"
        } else {
            append text "        listen unix:[socketPath web$n];\n"
        }
        append text [regsub -all -line {^} $site {        }] "\n    }\n"
    }
    return "$text}"
}
proc ::fpm::nginx {args} { nginxOf nginx {*}$args }
# nginx of the configuration name.conf.
proc ::fpm::nginxOf {name args} {
    set d $::site::dir
    list [::site::program nginx] -p $d/ -e [log nginx] -c $d/$name.conf {*}$args
}
# A free port of the loopback interface, as the system picks it.
proc ::fpm::freePort {} {
    set s [socket -server {apply {{c a p} { close $c }}} -myaddr 127.0.0.1 0]
    set port [lindex [fconfigure $s -sockname] 2]
    close $s
    return $port
}
proc ::fpm::answers {port} {
    if {[catch {::vltest::connect 127.0.0.1 $port} s]} { return 0 }
    close $s
    return 1
}
# Whether the nginx of configuration name.conf, process pid, has written
# its pid file.
proc ::fpm::started {pid name} {
    expr {![catch {::cg::read $::site::dir/$name.pid} text] && [string trim $text] eq $pid}
}
# Whether the process pid holds a socket listening on the port: the
# listening sockets' inodes of /proc/net/tcp (this network namespace's)
# among its descriptors. Another program that took the port first does not.
proc ::fpm::holds {pid port} {
    set inodes {}
    foreach table {/proc/net/tcp /proc/net/tcp6} {
        if {[catch {open $table} f]} continue
        foreach line [lrange [split [read $f] \n] 1 end] {
            lassign $line - local - state - - - - - inode
            if {$state eq "0A" && [scan [lindex [split $local :] end] %x] == $port} { lappend inodes $inode }
        }
        close $f
    }
    foreach fd [glob -nocomplain /proc/$pid/fd/*] {
        if {![catch {file readlink $fd} target] && [regexp {^socket:\[([0-9]+)\]$} $target - inode]
            && $inode in $inodes} {
            return 1
        }
    }
    return 0
}
# Starts nginx with the front on a free port, or behind a balancer its
# servers each on one (others, at most three times, when another program
# took one first), waiting until the front, or each server, answers: the
# front's port, or the servers' ports. An nginx answers once it has
# bound every socket of its configuration (it writes its pid file after)
# and its own process holds its port.
proc ::fpm::startNginx {folders {balanced 0}} {
    for {set try 1} {$try <= 3} {incr try} {
        set port [freePort]
        set ports [expr {$balanced ? [lmap f $folders freePort] : [list $port]}]
        nginxConfig $port $folders 0 [expr {$balanced ? $ports : {}}]
        set n 0
        set names [expr {$balanced ? [lmap f $folders { string cat nginx-[incr n] }] : "nginx"}]
        if {$try == 1} {
            foreach name $names {
                ::t::match "$name with serving.md's lines[expr {$balanced ? " behind a balancer" : ""}] passes nginx -t" \
                    [list exec {*}[::fpm::nginxOf $name -t] 2>@1] "*syntax is ok*test is successful*"
            }
        }
        set pids [lmap name $names { startServer $name $::site::dir/$name.out {*}[nginxOf $name -g "daemon off;"] }]
        if {![catch {::site::await 20 "nginx to answer" {
            foreach pid $pids { if {[set ended [::vltest::ended $pid]] ne ""} { error "nginx ended ($ended)" } }
            expr {[llength [lsearch -all -inline [lmap pid $pids name $names p $ports {
                expr {[::fpm::started $pid $name] && [::fpm::holds $pid $p] && [::fpm::answers $p]}
            }] 0]] == 0}
        }} failure]} { return [expr {$balanced ? $ports : $port}] }
        foreach pid $pids { ::site::end $pid }
        # The unix sockets a killed nginx bound stay: the next would not bind them.
        for {set n 1} {$n <= [llength $folders]} {incr n} { file delete [socketPath web$n] }
        if {![string match "*Address already in use*" [::cg::read [log nginx]]]} { break }
    }
    error "$failure:\n[::site::logTail [log nginx]]"
}
# HAProxy's configuration: serving.md's frontend on 127.0.0.1:port and its
# backend be handing each request to the next server (s1 on the first of
# the ports ...), each checked by serving.md's check of page every 500 ms;
# the test's own global and defaults, HAProxy's log on its standard error,
# its statistics on 127.0.0.1:stats.
proc ::fpm::haproxyConfig {port stats ports page} {
    set text "global\n    log stderr format raw daemon notice\ndefaults\n    log global\n    mode http\n"
    append text "    timeout connect 5s\n    timeout client 60s\n    timeout server 60s\n"
    set front [ours [readmeBlock {frontend *}]]
    if {![regsub -line {^bind :80$} $front "bind 127.0.0.1:$port" front]} { error "docs/serving.md: no bind :80 in HAProxy's frontend" }
    set servers {}
    set n 0
    foreach p $ports { lappend servers 192.0.2.[incr n]:80 127.0.0.1:$p }
    set back [string map [list {*}$servers "check inter 2s" "check inter 500ms" /home.php /$page] [ours [readmeBlock {backend be}]]]
    foreach section [list $front $back] {
        set lines [split $section \n]
        append text [lindex $lines 0] \n [join [lmap line [lrange $lines 1 end] { string cat "    " $line }] \n] \n
    }
    append text "listen stats\n    bind 127.0.0.1:$stats\n    stats enable\n    stats uri /stats\n"
    writeConfig $::site::dir/haproxy.cfg $text
}
proc ::fpm::haproxy {args} { list [::site::program haproxy] -f $::site::dir/haproxy.cfg {*}$args }
# The server's line of HAProxy's statistics of the backend be, a dict of
# its fields ({} while HAProxy does not answer).
proc ::fpm::balanced {server} {
    variable statsPort
    if {[catch {::http::geturl http://127.0.0.1:$statsPort/stats\;csv -timeout 5000} token]} { return {} }
    set lines [split [::http::data $token] \n]
    ::http::cleanup $token
    set names [split [string trimleft [lindex $lines 0] "# "] ,]
    foreach line [lrange $lines 1 end] {
        set values [split $line ,]
        if {[lrange $values 0 1] eq [list be $server]} {
            set fields {}
            foreach name $names value $values { if {$name ne ""} { dict set fields $name $value } }
            return $fields
        }
    }
    return {}
}
# Whether HAProxy's last check of each of the n servers passed.
proc ::fpm::checksPassed {n} {
    for {set i 1} {$i <= $n} {incr i} {
        set fields [balanced s$i]
        if {![dict exists $fields check_status] || [dict get $fields check_status] ne "L7OK"} { return 0 }
    }
    return 1
}
# Starts HAProxy in front of the servers' ports (on free ports of its own,
# others at most three times), waiting until each server has passed a
# check: its front's port.
proc ::fpm::startHaproxy {ports page} {
    variable statsPort
    variable checkCookie
    set fetch [string map [list http://192.0.2.1/home.php http://127.0.0.1:[lindex $ports 0]/$page] \
        [ours [readmeBlock {curl * -D - *}]]]
    set checkCookie [exec bash -c $fetch]
    if {![regexp {^S[0-9a-f]{20}=[-,0-9a-zA-Z]+$} $checkCookie]} { error "serving.md's command fetched no cookie: '$checkCookie'" }
    for {set try 1} {$try <= 3} {incr try} {
        set port [freePort]
        set statsPort [freePort]
        haproxyConfig $port $statsPort $ports $page
        if {$try == 1} {
            ::t::match "HAProxy with serving.md's lines passes haproxy -c" {exec {*}[::fpm::haproxy -c] 2>@1} \
                "*Configuration file is valid*"
        }
        set pid [startServer haproxy [log haproxy] {*}[haproxy -db]]
        if {![catch {::site::await 20 "HAProxy's checks to pass" {
            if {[set ended [::vltest::ended $pid]] ne ""} { error "HAProxy ended ($ended)" }
            ::fpm::checksPassed [llength $ports]
        }} failure]} { return $port }
        ::site::end $pid
        if {![string match "*cannot bind socket*" [::cg::read [log haproxy]]]} { break }
    }
    error "$failure:\n[::site::logTail [log haproxy]]"
}
# A redis server of the test's own on a unix socket only, keeping nothing.
proc ::fpm::startRedis {} {
    variable redisPassword
    set d $::site::dir
    set sock [socketPath redis]
    if {$redisPassword eq ""} { set redisPassword [exec bash -c [join [readmeBlock "*/dev/urandom*"] \n]] }
    # serving.md's lines of redis.conf, its bind line naming loopback
    # addresses; with port 0 redis listens on the unix socket alone.
    writeConfig $d/redis.conf [join [list [string map {192.0.2.5 127.0.0.2} [ours [readmeBlock {bind 127.0.0.1 192.0.2.5}]]] \
        [ours [readmeBlock {requirepass REDISPASSWORD}]] "port 0" "unixsocket $sock" \
        "unixsocketperm [expr {$::fpm::user ne "" ? 777 : 700}]" {save ""} "appendonly no" "dir $d" "logfile [log redis]"] \n]
    set pid [startServer redis $d/redis.out [::site::program redis-server] $d/redis.conf]
    # Ours when it takes the password; serving once it has loaded what it
    # keeps (while loading it answers a ping, but refuses the sessions).
    if {[catch {::site::await 20 "redis to answer" {
        if {[set ended [::vltest::ended $pid]] ne ""} { error "redis ended ($ended)" }
        expr {![catch {::fpm::redisCli ping} pong] && $pong eq "PONG"
              && ![catch {::fpm::redisCli info persistence} info] && [string match "*loading:0*" $info]}
    }} failure]} {
        error "$failure:\n[::site::logTail [log redis]]"
    }
}

proc ::fpm::redisCli {args} {
    exec [::site::program redis-cli] -s [socketPath redis] -a $::fpm::redisPassword --no-auth-warning {*}$args
}

proc ::fpm::serve {folders args} {
    variable key
    variable store
    variable port
    variable pools
    variable user
    variable container
    set options [dict merge {-store files -children 4 -key "" -user "" -balancer "" -container 0 -layer "" -auth ""} $args]
    variable auth [dict get $options -auth]
    set store [dict get $options -store]
    set container [dict get $options -container]
    set balancer [dict get $options -balancer]
    set user [dict get $options -user]
    set key [dict get $options -key]
    if {$key eq ""} { set key [exec bash -c [join [readmeBlock "*/dev/urandom*"] \n]] }
    set d $::site::dir
    file mkdir $d/sessions
    if {[root] && $user ne ""} { file attributes $d/sessions -owner $user -group $user }
    installLayer
    if {[dict get $options -layer] ne ""} {
        set fd [open [layer] a]
        puts $fd \n[dict get $options -layer]
        close $fd
    }
    if {$store eq "redis"} { startRedis }
    set n 0
    foreach folder $folders {
        poolConfig [incr n] [dict get $options -children]
        ::t::match "pool $n with serving.md's lines passes php-fpm8.2 -t" [list exec {*}[fpm $n -t] 2>@1] \
            "*configuration file * test is successful*"
    }
    for {set n 1} {$n <= [llength $folders]} {incr n} { startPool $n }
    set pools [llength $folders]
    if {$balancer eq ""} {
        set port [startNginx $folders]
    } else {
        variable serverPorts [startNginx $folders 1]
        set port [startHaproxy $serverPorts $balancer]
    }
    set ::site::port $port
}

# Requests of the page (release.php unless given) through the front,
# `threads` at once, one after the other each, until the file stop exists
# (at most 120 s): each answer a line "before|after STATUS BODY" into file
# out, after when the file switched existed as it was sent; of a page with
# a title, BODY is the title. The loader's pid.
proc ::fpm::startLoad {threads out switched stop {page release.php}} {
    set script [file join $::site::dir load.py]
    set fd [open $script w]
    puts $fd {import os, re, sys, threading, time, urllib.error, urllib.request
port, threads, out, switched, stop, page = sys.argv[1:]
lock = threading.Lock()
until = time.monotonic() + 120
log = open(out, "w")
def visit():
    while not os.path.exists(stop) and time.monotonic() < until:
        when = "after" if os.path.exists(switched) else "before"
        try:
            with urllib.request.urlopen(f"http://127.0.0.1:{port}/{page}", timeout=15) as r:
                status, body = r.status, r.read().decode()
        except urllib.error.HTTPError as e:
            status, body = e.code, ""
        except OSError as e:
            status, body = 0, type(e).__name__
        title = re.search(r"<title>([^<]*)</title>", body)
        with lock:
            log.write(f"{when} {status} {title.group(1) if title else body}\n")
            log.flush()
pool = [threading.Thread(target=visit) for _ in range(int(threads))]
for t in pool: t.start()
for t in pool: t.join()}
    close $fd
    startServer load $out.err [::site::program python3] $script $::site::port $threads $out $switched $stop $page
}
# The answers the loader wrote to out so far.
proc ::fpm::loadLines {out} { expr {[file exists $out] ? [llength [split [string trimright [::cg::read $out] \n] \n]] : 0} }

# Stops the servers started, each by its pid (SIGQUIT lets requests in
# flight finish; HAProxy, for which SIGQUIT is no stop, SIGTERM), killed
# when it still runs after 10 seconds.
proc ::fpm::stop {} {
    variable servers
    foreach {name pid} $servers { if {[::site::alive $pid]} { catch {exec kill -[expr {$name eq "haproxy" ? "TERM" : "QUIT"}] $pid} } }
    catch { ::site::await 10 "the servers to stop" {
        expr {![llength [lmap {name pid} $::fpm::servers { expr {[::site::alive $pid] ? $pid : [continue]} }]]}
    } }
    # A server still running: its children first, which would outlive it.
    foreach {name pid} $servers { if {[::site::alive $pid]} { catch {exec pkill -KILL -P $pid}; catch {exec kill -KILL $pid} } }
    set servers {}
    variable container 0
    variable pools
    for {set n 1} {$n <= $pools} {incr n} { file delete [socketPath fpm$n] [socketPath web$n] }
    file delete [socketPath redis]
}
