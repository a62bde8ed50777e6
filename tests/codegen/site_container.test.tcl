# The shop's site in two containers made by docs/serving.md's container
# section, each run by Debian's init scripts and `service` (the host's own
# scripts of PHP-FPM and nginx, /usr/sbin/service) in a pid and mount
# namespace of its own (container_root.sh), so that the scripts see no
# other process of the machine. The guide's paths are the containers' own
# folders, bound over the host's inside the namespace; the sessions'
# folder is one both share, the database the test's own. serving.md's
# commands place the lines of steps 6 and 7 in copies of Debian's files,
# run twice (by bash in one container, by dash in the other): the same
# files the second time, the pool's file of mode 600. nginx has the
# bound of one client and its access-log lines; only its listen line is the
# test's: 127.0.0.1 and a port of each container. Each container's command
# is serving.md's, the key only in its environment, one of bytes a shell
# would change (a `$`, quotes, blanks) and upper-case hex; its key file
# stood before with mode 644: every page 200 under that key, a form fetched
# from one container taken by the other, serving.md's command naming the
# key, the key file root's, mode 600; a key shorter than the site takes
# ends the command, naming it; the bound's refusals answer 503 and stand
# not in nginx's access log; a restart of PHP-FPM by `service` leaves no
# zombie. The container's stop is a runtime's: SIGTERM to its first
# process, SIGKILL once the grace serving.md gives has passed (docker's 10 s
# without one). With an order held 12 s by a lock of its table, past the 5 s
# that nginx's script waits, the container ends within the grace, PHP-FPM
# stopped by its script, and the order is stored once; after a new start
# its resend gets its kept 303, and a form fetched before the stop is
# taken. As root alone, where a namespace can be made; elsewhere it skips,
# saying why. Every wait is bounded by a condition.
source [file join [file dirname [info script]] fpmlib.tcl]

proc status {r} { ::site::get $r status }
# Why the containers cannot run here, or "".
proc cannot {} {
    if {![::fpm::root]} { return "not root" }
    foreach f {/etc/init.d/php8.2-fpm /etc/init.d/nginx /usr/sbin/service /etc/php/8.2/fpm /etc/nginx/sites-available/default} {
        if {![file exists $f]} { return "no $f" }
    }
    if {[catch {exec unshare --pid --fork --mount --mount-proc true 2>@1} failure]} { return "no namespace of its own: [::t::unshareCause $failure]" }
    return ""
}
proc block {pattern} { join [::fpm::readmeBlock $pattern] \n }
proc write {path text} {
    set fd [open $path w]
    puts $fd $text
    close $fd
}
# text as the replacement of regsub: itself.
proc literal {text} { string map {\\ \\\\ & \\&} $text }
# Replaces the one line like pattern (a regular expression) of a file by text.
proc replaceLine {path pattern text} {
    if {[regsub -line -all $pattern [::cg::read $path] [literal $text] changed] != 1} {
        error "$path: want one line like $pattern"
    }
    write $path [string trimright $changed \n]
}

# Container n's folders: copies of the host's configuration with
# serving.md's lines of steps 6 and 7 and of its container, the site's
# folder, the container's command; its set-up runs serving.md's lines of
# steps 3 and 5 and its modes. nginx listens on 127.0.0.1 at the port.
proc prepare {n site port} {
    set c $::site::dir/c$n
    file mkdir $c
    foreach {name from} {fpm /etc/php/8.2/fpm nginx /etc/nginx default /etc/default} { exec cp -a $from $c/$name }
    foreach name {init.d log/nginx lib-nginx www/shop share sbin} { file mkdir $c/$name }
    foreach script {php8.2-fpm nginx} { file copy /etc/init.d/$script $c/init.d/$script }
    exec cp -a $site $c/www/shop/current
    # serving.md's commands placing the lines of steps 6 and 7, run twice
    # (container 1 by bash, 2 by dash): the files the same the second time.
    set places [join [lmap pattern {{env\[SITE_KEY\] = KEY} "sed -i 's/^;process_control_timeout*" \
            "*fastcgi_param SCRIPT_FILENAME*" "sed -i 's/^*# server_tokens off;*"} { block $pattern }] \n]
    set places [string map [list /etc/php/8.2/fpm $c/fpm /etc/nginx $c/nginx \
        {env[SITE_KEY] = KEY} [block {env\[SITE_KEY\] = $SITE_KEY}]] $places]
    set placed {fpm/pool.d/www.conf fpm/php-fpm.conf nginx/sites-available/default nginx/nginx.conf}
    set shell [expr {$n == 1 ? "bash" : "/bin/dash"}]
    set runs [lmap twice {1 2} {
        list [catch {exec $shell -e -c $places 2>@1} out] $out [lmap f $placed { ::cg::read $c/$f }] \
            [file attributes $c/fpm/pool.d/www.conf -permissions]
    }]
    set got [list [lindex $runs 0 0] [lindex $runs 0 1] [lindex $runs 0 3] [expr {[lindex $runs 0 2] eq [lindex $runs 1 2]}] [lindex $runs 1 0] \
        [regexp -all -line {^\s*index } [lindex $runs 0 2 2]]]
    ::t::check "container $n: serving.md's commands placing the lines of steps 6 and 7, run twice by $shell: the same files, nginx's site with its one index line" \
        [list return -level 0 $got] {0 {} 00600 1 0 1}
    set nginx $c/nginx/sites-available/default
    replaceLine $nginx {^\tlisten 80 default_server;$} "\tlisten 127.0.0.1:$port default_server;"
    replaceLine $nginx {^\tlisten \[::\]:80 default_server;$} ""
    # The bound of one client, its refusals out of the logs.
    write $c/nginx/conf.d/bound.conf [join [list [block {limit_conn_zone $binary_remote_addr *}] \
        [block {limit_req_log_level *}] [block {map $limit_req_status$limit_conn_status *}]] \n]
    set php "location ~ \[^/\]\\.php\$ \{\n"
    set text [::cg::read $nginx]
    if {[string first $php $text] < 0} { error "$nginx: no block of the PHP files" }
    write $nginx [string map [list $php "$php[join [concat [block {limit_conn perclient *}] [block {access_log * if=*}]] \n]\n"] $text]
    # A key file of mode 644, as a restored backup leaves it.
    write $c/default/php-fpm8.2 "export SITE_KEY=old"
    file attributes $c/default/php-fpm8.2 -permissions 0644
    write $c/sbin/shop-container [block "#!/bin/sh"]
    write $c/setup.sh [join [list "set -e" "cd [file join $::site::here .. ..]" [block "install *mysql_compat.php*"] \
        [block "install -d * /var/log/shop"] [block "install -d * /mnt/shared/sessions"] \
        [block "chmod 600 /etc/php/8.2/fpm/pool.d/www.conf"] [block "chmod 755 /usr/local/sbin/shop-container"]] \n]
    return $c
}
# Starts container n with key (the test's unless given) in its command's
# environment alone: the pid of unshare.
proc launch {n {key ""}} {
    set c $::site::dir/c$n
    set unshare [::vltest::spawn $c/out.[clock milliseconds] env SITE_KEY=[expr {$key eq "" ? $::key : $key}] \
        unshare --pid --fork --mount --mount-proc [file join $::site::here container_root.sh] $c $::site::dir/shared \
        $::site::sock /usr/local/sbin/shop-container]
    lappend ::unshared $unshare
    return $unshare
}
# Starts container n, waiting until its home page is served (at most 60
# s): the pid of its first process.
proc start {n} {
    set c $::site::dir/c$n
    set unshare [launch $n]
    set ::site::port $::ports($n)
    if {[catch {::site::await 60 "container $n to serve" {
        if {[set ended [::vltest::ended $unshare]] ne ""} { error "container $n ended ($ended)" }
        expr {![catch {::site::request form.php} r] && [status $r] == 200}
    }} failure]} {
        error "$failure:\n[join [lmap f [glob -nocomplain $c/out.* $c/log/php8.2-fpm.log $c/log/nginx/error.log $c/log/shop/php.log] { ::site::logTail $f }] \n]"
    }
    lindex [::site::children $unshare] 0
}
# A command in container n's namespaces (mount and pid), PATH its only
# setting, in the root and working folder of its first process: entering
# a mount namespace alone starts in the namespace's root, which in a chroot
# whose / is a mount point is the host's.
proc inside {n args} {
    exec nsenter --target $::first($n) --mount --pid --root --wd env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin {*}$args 2>@1
}
# The zombies among the children of the first process of container n.
proc zombies {n} {
    lmap pid [::site::children $::first($n)] {
        if {[catch {open /proc/$pid/stat} f]} continue
        set stat [read $f]
        close $f
        if {[regexp {\) Z } $stat]} { set pid } else continue
    }
}
# The seconds a runtime waits after its SIGTERM before it kills the
# container: serving.md's figure, said the same in each runtime's words,
# or docker's default of 10.
proc grace {} {
    set text [::cg::read [file join $::site::here .. .. docs serving.md]]
    set said [lsort -unique [concat [lmap {- s} [regexp -all -inline -- {docker stop -t ([0-9]+)} $text] { set s }] \
        [lmap {- s} [regexp -all -inline -- {--stop-timeout ([0-9]+)} $text] { set s }] \
        [lmap {- s} [regexp -all -inline -- {stop_grace_period: ([0-9]+)s} $text] { set s }]]]
    if {[llength $said] > 1} { error "docs/serving.md: the stop's grace differs: $said" }
    expr {[llength $said] ? $said : 10}
}
# An order of the shop's form fetched at port from and sent to port to.
proc across {from to cookie name} {
    set ::site::port $from
    lassign [::site::visit form.php $cookie] cookie token id
    set ::site::port $to
    ::site::request form.php -cookie $cookie -post [::site::orderFields $token $id $name]
}

unset -nocomplain ::env(SITE_KEY)
set why [cannot]
if {$why ne ""} {
    puts "skipped: the containers of Debian's init scripts ($why)"
} else {
    set unshared {}
    file mkdir $::site::dir
    try {
        set site [::site::shop Berlin]
        set key " [string toupper [exec bash -c [block "*/dev/urandom*"]]] \$HOME 'it''s' \"q\" \\ end "
        file mkdir $::site::dir/shared
        foreach n {1 2} {
            set ports($n) [::fpm::freePort]
            prepare $n $site $ports($n)
            set first($n) [start $n]
        }
        ::t::check "each container by serving.md's command, the key in its environment alone: the order form 200" {
            lmap n {1 2} { set ::site::port $::ports($n); status [::site::request form.php] }
        } {200 200}
        ::t::check "... an order fetched from one container is taken by the other, stored once" {
            set r [across $ports(1) $ports(2) "" Hinueber]
            list [status $r] [::site::rows Hinueber]
        } {303 1}
        set command [string map [list http://localhost/home.php http://127.0.0.1:$ports(1)/form.php /home.php /form.php] [block "php -r *"]]
        ::t::check "a command in a container runs in the test's own root and working folder" {
            inside 1 sh -c {pwd && test -e "$0" && echo "its folder seen"} $::site::dir/c1/setup.sh
        } "[pwd]\nits folder seen"
        ::t::check "serving.md's command names the key the site uses: SITE_KEY given, another key without it" {
            list [inside 1 SITE_KEY=$key sh -c $command] [inside 1 sh -c $command]
        } {SITE_KEY {another key}}
        ::t::check "the key stands in no file that another user reads: the key file, of mode 644 before, root's alone" {
            list [file attributes $::site::dir/c1/default/php-fpm8.2 -owner] [file attributes $::site::dir/c1/default/php-fpm8.2 -permissions]
        } {root 00600}
        ::t::check "a key the site refuses (4 bytes of hex): the command ends at once, naming SITE_KEY" {
            prepare 3 $site [::fpm::freePort]
            set unshare [launch 3 abcd]
            if {[catch {::site::await 30 "the refused container to end" { expr {![::site::alive $unshare]} }} failure]} {
                ::site::await 20 "its first process" { llength [::site::children $unshare] }
                set ::first(3) [lindex [::site::children $unshare] 0]
                error $failure
            }
            regexp {SITE_KEY: [^\n]*32 bytes} [::cg::read [lindex [glob $::site::dir/c3/out.*] 0]]
        } 1

        ::t::check "the bound's refusals: 503, and none in nginx's access log, its 200s there" {
            set ::site::port $ports(2)
            set access $::site::dir/c2/log/nginx/access.log
            set before [expr {[file exists $access] ? [file size $access] : 0}]
            set answers {}
            for {set i 0} {$i < 40} {incr i} { lappend answers [status [::site::request form.php]] }
            set logged [lmap {- s} [regexp -all -inline -line {^\S+ - \S+ \[[^]]*\] "[^"]*" ([0-9]{3}) } \
                [string range [::cg::read $access] $before end]] { set s }]
            list [expr {[lsearch $answers 503] >= 0}] [lsort -unique $logged] [expr {[llength $logged] == [llength [lsearch -all $answers 200]]}]
        } {1 200 1}

        ::t::match "service php8.2-fpm restart in a container" {inside 1 service php8.2-fpm restart} "*php-fpm8.2*"
        ::t::check "... its command reaps the old master: no zombie; the pages served" {
            ::site::await 20 "the old master to be reaped" { expr {![llength [zombies 1]]} }
            set ::site::port $ports(1)
            status [::site::request form.php]
        } 200

        set ::site::port $ports(1)
        lassign [::site::visit form.php] cookie token id
        lassign [::site::visit form.php] held heldToken heldId
        set grace [grace]
        set db [::site::lockTable person]
        set order [::site::orderFields $heldToken $heldId Gehalten]
        ::site::send held form.php -cookie $held -post $order -timeout [expr {1000 * ($grace + 20)}]
        set until [expr {[clock milliseconds] + 12000}]
        ::site::await 20 "the order to wait for its table" { expr {[::site::inserting person] == 1} }
        set stopped [clock milliseconds]
        exec kill -TERM $first(1)
        # The runtime's stop: the order's table released 12 s after its
        # sending, the container killed once the grace has passed.
        set killed [catch {::site::await $grace "container 1 to end" {
            if {$db ne "" && [clock milliseconds] >= $until} {
                puts $db "UNLOCK TABLES; SELECT 'unlocked';"
                set db ""
            }
            expr {![::site::alive $first(1)]}
        }}]
        set ended [clock milliseconds]
        if {$killed} {
            exec kill -KILL $first(1)
            ::site::await 20 "container 1 to be killed" { expr {![::site::alive $first(1)]} }
        }
        foreach client [array names ::site::said] { ::site::closeClient $client }
        puts "measured: the container's stop with an order held 12 s took [format %.1f [expr {($ended - $stopped) / 1000.0}]] s, its grace $grace s"
        ::t::check "a runtime's stop (SIGTERM, SIGKILL after serving.md's grace) with an order held 12 s: the command ends in the grace, PHP-FPM stopped by its script" {
            list $killed [regsub {^\[[^]]*\] } [lindex [split [string trim [::cg::read $::site::dir/c1/log/php8.2-fpm.log]] \n] end] ""]
        } {0 {NOTICE: exiting, bye-bye!}}
        ::t::check "... the held order stored once" { ::site::rows Gehalten } 1
        set first(1) [start 1]
        ::t::check "... started again: the held order's resend gets its kept 303, still stored once" {
            set r [::site::request form.php -cookie $held -post $order]
            list [status $r] [::site::rows Gehalten]
        } {303 1}
        ::t::check "... the form fetched before the stop is taken, stored once" {
            set r [::site::request form.php -cookie $cookie -post [::site::orderFields $token $id Neustart]]
            list [status $r] [::site::rows Neustart]
        } {303 1}
    } finally {
        foreach n [array names first] { catch {exec kill -TERM $first($n)} }
        catch { ::site::await 60 "the containers to end" { expr {![llength [lmap p $::unshared { expr {[::site::alive $p] ? $p : [continue]} }]]} } }
        foreach p $unshared { if {[::site::alive $p]} { catch {exec kill -KILL $p} } }
        ::site::finish
    }
}
