# The shop's site in two containers made by docs/serving.md's container
# section, each run by Debian's init scripts and `service` (the host's own
# scripts of PHP-FPM and nginx, /usr/sbin/service) in a pid and mount
# namespace of its own (container_root.sh), so that the scripts see no
# other process of the machine. The guide's paths are the containers' own
# folders, bound over the host's inside the namespace; the sessions'
# folder is one both share, the database the test's own. Only nginx's
# listen line is the test's: 127.0.0.1 and a port of each container. Each
# container's command is serving.md's, the key only in its environment:
# every page 200 under that key, a form fetched from one container taken by
# the other, serving.md's command naming the key; a restart of PHP-FPM by
# `service` leaves no zombie; the container's stop stops PHP-FPM by its
# script, and a form fetched before a new start is taken after it. As
# root alone, where a namespace can be made; elsewhere it skips, saying
# why. Every wait is bounded by a condition.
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
    set pool [lmap line [::fpm::readmeBlock {env\[SITE_KEY\] = KEY}] {
        expr {$line eq {env[SITE_KEY] = KEY} ? [block {env\[SITE_KEY\] = $SITE_KEY}] : $line}
    }]
    set fd [open $c/fpm/pool.d/www.conf a]
    puts $fd [join $pool \n]
    close $fd
    replaceLine $c/fpm/php-fpm.conf {^;process_control_timeout = 0$} [block "process_control_timeout = *"]
    set nginx $c/nginx/sites-available/default
    set text [::cg::read $nginx]
    if {![regsub {\n\troot /var/www/html;\n} $text "\n" text] || ![regsub {\tlocation / \{.*?\n\t\}\n} $text \
            [literal "[regsub -all -line {^} [block "root /var/www/shop/current;"] "\t"]\n"] text]} {
        error "$nginx: no root line or location / of Debian's"
    }
    write $nginx [string trimright $text \n]
    replaceLine $nginx {^\tlisten 80 default_server;$} "\tlisten 127.0.0.1:$port default_server;"
    replaceLine $nginx {^\tlisten \[::\]:80 default_server;$} ""
    replaceLine $c/nginx/nginx.conf {^\t# server_tokens off;$} "\t[block {server_tokens *}]"
    write $c/sbin/shop-container [block "#!/bin/sh"]
    write $c/setup.sh [join [list "set -e" "cd [file join $::site::here .. ..]" [block "install *mysql_compat.php*"] \
        [block "install -d * /var/log/shop"] [block "install -d * /mnt/shared/sessions"] \
        [block "chmod 600 /etc/php/8.2/fpm/pool.d/www.conf"] [block "chmod 755 /usr/local/sbin/shop-container"]] \n]
    return $c
}
# Starts container n with the key in its command's environment alone,
# waiting until its home page is served (at most 60 s): the pid of its
# first process.
proc start {n} {
    set c $::site::dir/c$n
    set unshare [exec env SITE_KEY=$::key unshare --pid --fork --mount --mount-proc \
        [file join $::site::here container_root.sh] $c $::site::dir/shared $::site::sock /usr/local/sbin/shop-container \
        >& $c/out.[clock milliseconds] &]
    lappend ::unshared $unshare
    set ::site::port $::ports($n)
    if {[catch {::site::await 60 "container $n to serve" {
        if {![::site::alive $unshare]} { error "container $n ended" }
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
        set key [exec bash -c [block "*/dev/urandom*"]]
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
        ::t::check "the key stands in no file that another user reads: the key file root's alone" {
            list [file attributes $::site::dir/c1/default/php-fpm8.2 -owner] [file attributes $::site::dir/c1/default/php-fpm8.2 -permissions]
        } {root 00600}

        ::t::match "service php8.2-fpm restart in a container" {inside 1 service php8.2-fpm restart} "*php-fpm8.2*"
        ::t::check "... its command reaps the old master: no zombie; the pages served" {
            ::site::await 20 "the old master to be reaped" { expr {![llength [zombies 1]]} }
            set ::site::port $ports(1)
            status [::site::request form.php]
        } 200

        set ::site::port $ports(1)
        lassign [::site::visit form.php] cookie token id
        exec kill -TERM $first(1)
        ::t::match "the container's stop (SIGTERM): its command ends, PHP-FPM stopped by its script" {
            ::site::await 60 "container 1 to end" { expr {![::site::alive $::first(1)]} }
            lindex [split [string trim [::cg::read $::site::dir/c1/log/php8.2-fpm.log]] \n] end
        } {*exiting, bye-bye!}
        set first(1) [start 1]
        ::t::check "... started again: the form fetched before the stop is taken, stored once" {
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
