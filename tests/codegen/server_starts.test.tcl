# The start waits of the site tests' helpers, with stand-ins of the servers
# (one shell script in place of each program): a server that prints its
# sign late, reading meanwhile as no program of its name (as a child still
# in its execve does), is waited for; one that ends at once is named as
# ended, with its exit status.
source [file join [file dirname [info script]] fpmlib.tcl]

set stand [exec mktemp -d]
set fd [open $stand/standin w]
puts $fd {#!/bin/sh
# STANDIN=late: the server's sign after a second; ends: exit 3 at once.
name=${0##*/}
for a; do
    case $a in --socket=*) socket=${a#--socket=} ;; *.conf) conf=$a ;; esac
done
case $name in
    mariadb-install-db|mariadb) exit 0 ;;
    mariadb-admin) [ -e "$socket" ]; exit ;;
esac
if [ "$STANDIN" = ends ]; then echo "$name cannot start"; exit 3; fi
sleep 1
case $name in
    php) echo "PHP 8.2 Development Server (http://127.0.0.1:4711) started" ;;
    php-fpm8.2) echo "NOTICE: ready to handle connections" >>"${conf%.conf}.log" ;;
    python3) echo "balancer listening on 127.0.0.1:4712" ;;
    mariadbd) : >"$socket" ;;
esac
exec sleep 60}
close $fd
file attributes $stand/standin -permissions 0755
foreach name {php php-fpm8.2 python3 mariadbd mariadb-install-db mariadb-admin mariadb} {
    file link -symbolic $stand/$name $stand/standin
}
# The script's result (or "error: MESSAGE") with the stand-ins first in
# PATH, told how to start; what it started stopped.
proc standIn {how script} {
    set path $::env(PATH)
    set ::env(PATH) $::stand:$path
    set ::env(STANDIN) $how
    array unset ::auto_execs
    file mkdir $::site::dir
    try {
        if {[catch {uplevel #0 $script} result]} { set result "error: $result" }
        return $result
    } finally {
        set ::env(PATH) $path
        unset ::env(STANDIN)
        array unset ::auto_execs
        ::fpm::stop
        ::site::stop
        file delete -force $::site::dir $::site::sock
    }
}

try {
    ::t::cases "a server's start" {
        {standIn late { ::site::startWeb $::site::dir }} ok 4711
        {standIn ends { ::site::startWeb $::site::dir }} ok
            "error: the web server ended before it listened, three times; each one's end and what it printed:\nexit 3: php cannot start\nexit 3: php cannot start\nexit 3: php cannot start"
        {standIn late { ::site::startBalancer {1 2} }} ok 4712
        {standIn ends { ::site::startBalancer {1 2} }} ok
            "error: the balancer ended (exit 3); it printed:\npython3 cannot start\n"
        {standIn late { ::fpm::startPool 1; ::site::alive [::fpm::master 1] }} ok 1
        {standIn ends { ::fpm::startPool 1 }} match "error: pool 1 ended (exit 3):*php-fpm8.2 cannot start*"
        {standIn late { ::site::startDatabase; list [file exists $::site::sock] [::site::alive [lindex $::site::pids end]] }} ok {1 1}
        {standIn ends { ::site::startDatabase }} match "error: the database server ended (exit 3)*"
    }
} finally {
    file delete -force $stand
}
