# The session store's save path in the site's log line, the example's
# home page run by PHP's command line with sessions in redis
# (php8.2-redis): save paths with a password written raw holding one of
# / & \ ' " $ { } # , or a space, written as AUTH, as %61uth or as auth[],
# and of two servers. The servers are loopback ports nothing listens on,
# so every start fails and the line quotes the path (one server too that
# phpredis cannot parse, which it quotes alone). Each path with PHP's
# html_errors off and on (on, as Debian's php.ini of PHP-FPM has it, PHP
# quotes the path with & and " as HTML entities). No piece of the
# password stands in the log, and the line holds the path with every
# server and parameter, only the password as ***. Then the save paths with
# the password as a URL's user part, as a stream's passphrase, and raw
# with a blank or a comma before ?, : or /, with redis away, refusing
# (its password another) and full (no password, maxmemory 1): no piece of
# 4 characters or more of the password in any line, and with redis away
# every other server and parameter in the path the line quotes; the first
# table's paths refused and full too. Then serving.md's line
# that percent-encodes a password, run by dash and by bash: its save path
# signs in to a redis of the test's own with that password on a loopback
# port, and the session is stored. Every wait is bounded; redis is stopped
# by its process id.
source [file join [file dirname [info script]] fpmlib.tcl]

# The log's lines, without their dates.
proc logLines {path} {
    set lines {}
    catch { foreach line [split [string trim [::cg::read $path]] \n] { lappend lines [regsub {^\[[^\]]*\] } $line ""] } }
    return $lines
}
# Runs the site's page once by PHP's command line with the save path and
# html_errors (0 or 1), its errors logged into a fresh file: that log.
proc runPage {site page path html} {
    set d $::site::dir
    file delete $d/page.log
    set fd [open $d/path.txt wb]; puts -nonewline $fd $path; close $fd
    set fd [open $d/run.php w]
    puts $fd [string map [list @D@ $d @PAGE@ [file join $site $page] @HTML@ $html] {<?php
ini_set('session.save_handler', 'redis');
ini_set('session.save_path', file_get_contents('@D@/path.txt'));
ini_set('html_errors', '@HTML@');
ini_set('display_errors', '0');
ini_set('log_errors', '1');
ini_set('error_log', '@D@/page.log');
include '@PAGE@';}]
    close $fd
    catch {exec timeout 30 [::site::program php] {*}[::site::phpOptions] $d/run.php}
    logLines $d/page.log
}
# The text as PHP's messages quote it with html_errors on.
proc entities {text} { string map {& &amp; \" &quot; < &lt; > &gt;} $text }
# Each piece of 4 characters of the password, raw or as html_errors
# quotes it, that stands in the lines.
proc piecesIn {lines password} {
    set text [join $lines \n]
    set found {}
    for {set i 0} {$i + 4 <= [string length $password]} {incr i} {
        set piece [string range $password $i [expr {$i + 3}]]
        if {[string first $piece $text] >= 0 || [string first [entities $piece] $text] >= 0} { lappend found $piece }
    }
    return $found
}
# The test's redis, by its own client as its password ($::env(REDISCLI_AUTH)) allows.
proc redisCli {args} { exec timeout 20 [::site::program redis-cli] -p $::redisPort --no-auth-warning {*}$args }

unset -nocomplain ::env(SITE_KEY)
try {
    set site [file join $::site::dir www]
    file mkdir $site
    ::t::check "the example is generated" {::cg::run [dict get [::cg::exampleSite] root] $site} [list ok [file join $site globals.php]]
    set closed [::fpm::freePort]
    set other [::fpm::freePort]
    set base tcp://127.0.0.1:$closed
    # {what, the save path, the pieces of its password, the path as the line shows it}
    set cases [list \
        slash "$base?auth=Sl4sh/Ab7x&weight=2" {Sl4sh Ab7x} "$base?auth=***&weight=2" \
        ampersand "$base?auth=Wm9b&Kx4q&weight=2" {Wm9b Kx4q} "$base?auth=***&weight=2" \
        backslash "$base?auth=Bs2l\\Qw8e&prefix=s1" {Bs2l Qw8e} "$base?auth=***&prefix=s1" \
        apostrophe "$base?auth=Ap5o'Ty3r&weight=2" {Ap5o Ty3r} "$base?auth=***&weight=2" \
        quote "$base?auth=Dq6u\"Zn1k&weight=2" {Dq6u Zn1k} "$base?auth=***&weight=2" \
        dollar "$base?auth=Dl3r\$Hv5m&timeout=3" {Dl3r Hv5m} "$base?auth=***&timeout=3" \
        braces "$base?auth=Cb8r{Jf2w}Lp4s&weight=2" {Cb8r Jf2w Lp4s} "$base?auth=***&weight=2" \
        hash "$base?auth=St2jQw#Mn2tKp&weight=2" {St2jQw Mn2tKp} "$base?auth=***&weight=2" \
        comma "$base?auth=Cm4a,Qz9y&weight=2" {Cm4a Qz9y} "$base?auth=***&weight=2" \
        space "$base?auth=Sp9c Gy7h&weight=2" {Sp9c Gy7h} "$base?auth=***&weight=2" \
        "upper-case AUTH" "$base?AUTH=Qr7iUp3c&weight=2" {Qr7iUp3c} "$base?AUTH=***&weight=2" \
        "percent-encoded name" "$base?%61uth=Pc5tNm8w&weight=2" {Pc5tNm8w} "$base?%61uth=***&weight=2" \
        "auth\[\] of a user and a password" "$base?auth\[\]=Us3rNm&auth\[\]=Ar7y%26Pq2w&weight=2" {Us3rNm Ar7y Pq2w} \
            "$base?auth\[\]=***&auth\[\]=***&weight=2" \
        "two servers" "$base?auth=Tw0sRv3r tcp://127.0.0.1:$other?weight=2" {Tw0sRv3r} \
            "$base?auth=*** tcp://127.0.0.1:$other?weight=2" \
        "two servers, a password with a comma and one with an ampersand, a server phpredis cannot parse" \
            "$base?auth=Cm5b,Rz8x&weight=2, tcp://127.0.0.1:99999?prefix=p2&auth=Up6x&Lk3j" {Cm5b Rz8x Up6x Lk3j} \
            "$base?auth=***&weight=2, tcp://127.0.0.1:99999?prefix=p2&auth=***"]
    foreach {what path pieces shown} $cases {
        foreach html {0 1} {
            set lines [runPage $site home.php $path $html]
            set quoted [expr {$html ? [entities $shown] : $shown}]
            set said [lsearch -all -inline -glob $lines "Sitzung nicht zu starten: ihr Speicher redis meldet *"]
            ::t::check "the save path's password with $what (html_errors $html): the log one line, the site's, quoting\
                the path with every server and parameter, the password as ***" \
                {list [llength $lines] [llength $said] [expr {[string first "(path: $quoted)" [lindex $said 0]] >= 0}]} {1 1 1}
            ::t::check "... no piece of the password in the log" {
                lmap piece $pieces { if {[string first $piece [join $lines \n]] < 0} continue; set piece }
            } {}
        }
    }

    # The redis of the test's own, with a password none of the paths gives.
    set password "Rd1/&\\'\"\${}#, %+q"
    set port [::fpm::freePort]
    set ::redisPort $port
    set conf [file join $::site::dir redis.conf]
    set fd [open $conf w]
    puts $fd "bind 127.0.0.1\nport $port\nrequirepass \"[string map {\\ \\\\ \" \\\"} $password]\"\nsave \"\"\nappendonly no\ndir $::site::dir"
    close $fd
    set redis [::fpm::startServer redis $::site::dir/redis.out [::site::program redis-server] $conf]
    set ::env(REDISCLI_AUTH) $password
    ::site::await 20 "redis to answer" {
        if {![::site::alive $redis]} { error "redis ended: [::site::logTail $::site::dir/redis.out]" }
        expr {![catch {redisCli ping} pong] && $pong eq "PONG"}
    }

    # {what, the save path with @S@ for the first server's host and port, its password, the path as the line shows it}
    set spelt [list \
        "a URL's user part without a user" "tcp://:Ur5pQm8z@@S@" Ur5pQm8z "tcp://:***@@S@" \
        "a URL's user part with a user, then a parameter" "tcp://webvl:Ur6sXk2w@@S@?timeout=2" Ur6sXk2w \
            "tcp://webvl:***@@S@?timeout=2" \
        "a URL's user part, then a second server" "tcp://:Ud3vNq7k@@S@ tcp://127.0.0.1:$other?weight=2" Ud3vNq7k \
            "tcp://:***@@S@ tcp://127.0.0.1:$other?weight=2" \
        "a stream's passphrase" "tcp://@S@?stream\[verify_peer\]=0&stream\[passphrase\]=Sp7hRa3q&weight=2" Sp7hRa3q \
            "tcp://@S@?stream\[verify_peer\]=0&stream\[passphrase\]=***&weight=2" \
        "a blank before ?" "tcp://@S@?auth=Qb4n ?Rv8qWx&weight=2" "Qb4n ?Rv8qWx" "tcp://@S@?auth=***&weight=2" \
        "a blank, then a piece with ?" "tcp://@S@?auth=Qa3n Rv8qPm?Wx5z&weight=2" "Qa3n Rv8qPm?Wx5z" \
            "tcp://@S@?auth=***&weight=2" \
        "a comma, then a piece with ?" "tcp://@S@?auth=Qc5n,Rv9qPn?Wy6k" "Qc5n,Rv9qPn?Wy6k" "tcp://@S@?auth=***" \
        "a blank before :, then a ?" "tcp://@S@?auth=Kb2m :Rv7tZp?Hx5w&weight=2" "Kb2m :Rv7tZp?Hx5w" \
            "tcp://@S@?auth=***&weight=2" \
        "a comma before :, then a ?" "tcp://@S@?auth=Kc3m,:Rv6tZq?Hn4d" "Kc3m,:Rv6tZq?Hn4d" "tcp://@S@?auth=***" \
        "a comma before : and a / after it" "tcp://@S@?auth=Ke5m,:Rv3tZs/Hn6d&weight=2" "Ke5m,:Rv3tZs/Hn6d" \
            "tcp://@S@?auth=***&weight=2" \
        "a blank before /" "tcp://@S@?auth=Sb1n /Rv5uYx/Gm3e&weight=2" "Sb1n /Rv5uYx/Gm3e" "tcp://@S@?auth=***&weight=2" \
        "a comma before /, then a second server" "tcp://@S@?auth=Sc2n,/Rv4uYz tcp://127.0.0.1:$other?prefix=p3" \
            "Sc2n,/Rv4uYz" "tcp://@S@?auth=*** tcp://127.0.0.1:$other?prefix=p3"]
    # redis away, refusing the path's password, full; each with html_errors off and on.
    foreach state {away refusing full} {
        if {$state eq "full"} {
            redisCli config set maxmemory 1
            redisCli config set requirepass ""
            unset ::env(REDISCLI_AUTH)
        }
        set server 127.0.0.1:[expr {$state eq "away" ? $closed : $port}]
        foreach {what path password shown} $spelt {
            set path [string map [list @S@ $server] $path]
            set shown [string map [list @S@ $server] $shown]
            foreach html {0 1} {
                set lines [runPage $site home.php $path $html]
                set quoted [expr {$html ? [entities $shown] : $shown}]
                ::t::check "the password as $what, redis $state (html_errors $html): a line of the site's, no piece of\
                    4 characters of the password in any line" {
                    list [expr {[llength [lsearch -all -glob $lines "Sitzung nicht zu *: ihr Speicher redis meldet *"]] > 0}] \
                        [piecesIn $lines $password]
                } {1 {}}
                if {$state eq "away"} {
                    ::t::check "... the line quoting the path with every other server and parameter" {
                        expr {[string first "(path: $quoted)" [join $lines \n]] >= 0}
                    } 1
                }
            }
        }
        if {$state ne "away"} {
            set base tcp://$server
            foreach {what path pieces shown} $cases {
                set path [string map [list tcp://127.0.0.1:$closed $base] $path]
                foreach html {0 1} {
                    set lines [runPage $site home.php $path $html]
                    ::t::check "the save path's password with $what, redis $state (html_errors $html): no piece of it in the log" {
                        lmap piece $pieces { if {[string first $piece [join $lines \n]] < 0} continue; set piece }
                    } {}
                }
            }
        }
    }
    redisCli config set requirepass $password
    set ::env(REDISCLI_AUTH) $password
    redisCli config set maxmemory 0

    # serving.md's line that percent-encodes a password, the password on its input.
    set encode [join [::fpm::readmeBlock {*sed 's/../%&/g'*}] \n]
    set bytes [join [lmap c [split [encoding convertto utf-8 $password] ""] { format %%%02x [scan $c %c] }] ""]
    foreach shell {dash bash} {
        ::t::check "serving.md's line percent-encodes a password, run by $shell: each byte" \
            [list exec $shell -c $encode << $password\n] $bytes
        ::t::check "... and refuses an empty line, printing no save path's password" {
            list [catch {exec $shell -c $encode << \n} out] $out
        } {1 {want the password, not an empty line}}
    }
    set fd [open $::site::dir/store.php w]
    puts $fd [string map [list @PATH@ "tcp://127.0.0.1:$port?auth=[exec dash -c $encode << $password\n]"] {<?php
ini_set('session.save_handler', 'redis');
ini_set('session.save_path', '@PATH@');
set_error_handler(function ($errno, $errstr) { echo $errstr, "\n"; return true; });
try { $done = session_start(); $_SESSION['stored'] = 1; $done = $done && session_write_close(); } catch (Throwable $thrown) { $done = false; echo $thrown->getMessage(), "\n"; }
echo $done ? 'stored' : 'failed';}]
    close $fd
    ::t::check "... its save path signs in to a redis with that password: the session stored" {
        list [exec timeout 30 [::site::program php] $::site::dir/store.php 2>@1] [exec [::site::program redis-cli] -p $port dbsize]
    } {stored 1}
} finally {
    unset -nocomplain ::env(REDISCLI_AUTH)
    if {[info exists redis]} {
        catch {exec kill $redis}
        catch { ::site::await 10 "redis to stop" { expr {![::site::alive $redis]} } }
    }
    ::fpm::stop
    ::site::finish
}
