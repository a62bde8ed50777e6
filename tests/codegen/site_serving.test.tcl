# The shop's site (sitelib.tcl) as operators serve it, on one MariaDB
# server, every PHP server keeping its sessions in one store: two servers
# at different folders behind the test's round-robin balancer
# (balancer.py), with one SITE_KEY and without, and at one folder without;
# a release switched by a symbolic link while PHP serves it, with and
# without; two different models served one after the other at one folder,
# with one SITE_KEY for both and without; a SITE_KEY too short to be a key.
# Every wait is bounded; the servers are stopped at the end, whatever
# happened.
source [file join [file dirname [info script]] sitelib.tcl]

# The key of the servers that are given one, 32 characters.
set key [string repeat 0123456789abcdef 2]
# PHP's web server on the folder, with SITE_KEY set to value (none for
# "-") and the store of every server: its port; what it printed goes to the
# file ::site::printed names.
proc serve {folder value args} {
    if {$value ne "-"} { set ::env(SITE_KEY) $value }
    try {
        ::site::startWeb $folder -d session.save_path=$::site::dir/sessions {*}$args
    } finally {
        unset -nocomplain ::env(SITE_KEY)
    }
}
# Servers on the folders behind the balancer, whose port requests then go
# to; the servers' ports and printed files, in turn.
proc balanced {value args} {
    set servers {}
    foreach folder $args { lappend servers [serve $folder $value] $::site::printed }
    set ::site::port [::site::startBalancer [dict keys $servers]]
    return $servers
}
# Whether the server that printed into the file answered the request
# ("GET /signin.php"), as PHP's web server logs each.
proc served {printed request} { expr {[string first "\]: $request\n" [::cg::read $printed]] >= 0} }
# The visitor of cookie signs in as Admin at folder (a path prefix with
# "/", or ""), sends the sign-in's form back in the same session: the
# answer.
proc signIn {folder {cookie ""}} {
    lassign [::site::visit ${folder}signin.php $cookie] cookie token id
    ::site::submit ${folder}signin.php $cookie {roles Admin} $token $id
}
# Sends the order form that a visit showed (its token and id) with the name.
proc order {folder cookie token id name} {
    ::site::submit ${folder}form.php $cookie [list name $name city Berlin qty 1] $token $id
}
proc stored {name} { ::site::sql "SELECT city FROM person WHERE name = '$name'" }
proc status {r} { ::site::get $r status }
# What PHP logged since the log held logged bytes.
proc loggedSince {logged} { string range [::site::phpLog] $logged end }

unset -nocomplain ::env(SITE_KEY)
file mkdir $::site::dir/sessions
try {
    ::cg::shopAnswers
    set s [::cg::shopSite]
    set app [dict get $s app]
    set one [file join $::site::dir one shop]
    set two [file join $::site::dir two www]
    set rel [file join $::site::dir rel]
    set same [file join $::site::dir same]
    foreach folder [list $one $two $rel/r1 $rel/r2] {
        file mkdir $folder
        ::t::check "the shop is generated into [file tail [file dirname $folder]]/[file tail $folder]" {
            ::cg::run [dict get $s root] $folder
        } [list ok [file join $folder globals.php]]
    }
    # Each release names itself.
    foreach r {r1 r2} {
        set fd [open $rel/$r/release.php w]; puts -nonewline $fd {<?php echo basename(__DIR__);}; close $fd
    }
    ::site::startDatabase
    ::site::dbinit $one create
    ::site::sql "INSERT INTO city VALUES ('Berlin'), ('Bonn')"

    # Two servers at different folders with one SITE_KEY: one site.
    set logged [string length [::site::phpLog]]
    lassign [balanced $key $one $two] - first - second
    set r [signIn ""]
    set admin [::site::get $r cookie]
    ::t::check "one SITE_KEY: the sign-in fetched from one server and sent to the other signs in" {
        list [status $r] [::site::get $r location] [served $first "GET /signin.php"] [served $second "POST /signin.php"]
    } {303 ./secret.php 1 1}
    ::t::check "... signed in on both servers" {
        list [::site::admitted secret.php $admin] [::site::admitted secret.php $admin] \
            [served $first "GET /secret.php"] [served $second "GET /secret.php"]
    } {1 1 1 1}
    lassign [::site::visit form.php $admin] - token id
    set r [order "" $admin $token $id Balanced]
    ::t::check "... an order fetched from one and sent to the other lands in MariaDB" {
        list [status $r] [::site::get $r location] [stored Balanced] [served $second "POST /form.php"]
    } {303 ./list.php?added=Balanced Berlin 1}
    ::t::check "... PHP reported nothing" {loggedSince $logged} {}
    ::site::stopWeb

    # At one folder without SITE_KEY: one site as well.
    set logged [string length [::site::phpLog]]
    balanced - $one $one
    set r [signIn ""]
    ::t::check "no SITE_KEY, both servers at one folder: signed in through the balancer, on both" {
        list [status $r] [::site::admitted secret.php [::site::get $r cookie]] [::site::admitted secret.php [::site::get $r cookie]]
    } {303 1 1}
    ::t::check "... PHP reported nothing" {loggedSince $logged} {}
    ::site::stopWeb

    # At different folders without SITE_KEY: a site each.
    lassign [balanced - $one $two] firstPort - secondPort -
    set r [signIn ""]
    ::t::check "no SITE_KEY, different folders: the sign-in fetched from one server and sent to the other answers 403" {
        list [status $r] [::site::get $r location]
    } {403 {}}
    set ::site::port $firstPort
    set admin [::site::get [signIn ""] cookie]
    lassign [::site::visit form.php $admin] - token id
    set ::site::port $secondPort
    set other [lindex [::site::visit signin.php] 0]
    ::t::check "... signed in on one server, anonymous on the other, also under its session name" {
        list [::site::admitted secret.php $admin] \
            [::site::admitted secret.php [::site::cookieName $other]=[::site::cookieValue $admin]] \
            [expr {[::site::cookieName $other] ne [::site::cookieName $admin]}]
    } {0 0 1}
    ::t::check "... an order fetched from the one and sent to the other answers 403, nothing stored" {
        list [status [order "" $admin $token $id Unbalanced]] [stored Unbalanced]
    } {403 {}}
    ::site::stopWeb

    # A release switched by a symbolic link while PHP serves it, PHP
    # caching neither the link nor the files it found through it.
    foreach {value kept} [list $key 1 - 0] {
        set what [expr {$kept ? "one SITE_KEY" : "no SITE_KEY"}]
        exec ln -sfn r1 $rel/current
        serve $rel $value -d opcache.enable=0 -d realpath_cache_size=0
        set logged [string length [::site::phpLog]]
        set admin [::site::get [signIn current/] cookie]
        lassign [::site::visit current/form.php $admin] - token id
        exec ln -sfn r2 $rel/next
        exec mv -T $rel/next $rel/current
        ::t::check "$what: the release switched from r1 to r2 while the visitor was signed in" {
            list [::site::body current/release.php] [::site::admitted current/secret.php $admin]
        } [list r2 $kept]
        set r [order current/ $admin $token $id Released$kept]
        ::t::check "... the form fetched before the switch sent after it" {
            list [status $r] [stored Released$kept]
        } [expr {$kept ? {303 Berlin} : {403 {}}}]
        if {$kept} { ::t::check "... PHP reported nothing" {loggedSince $logged} {} }
        ::site::stopWeb
    }

    # Two different models served one after the other at one folder: the
    # first's Admin is anonymous on the second, the second's own is not.
    foreach value [list - $key] {
        set what [expr {$value eq "-" ? "no SITE_KEY" : "one SITE_KEY for both"}]
        set logged [string length [::site::phpLog]]
        set admins {}
        foreach name {shop lager} {
            file delete -force $same
            file mkdir $same
            ::cg::setv $app name $name
            ::cg::run [dict get $s root] $same
            serve $same $value
            set own [::site::get [signIn ""] cookie]
            lappend admins [::site::admitted secret.php $own]
            if {$name eq "shop"} {
                set admin $own
                ::site::stopWeb
            }
        }
        ::t::check "$what: the shop's Admin signed in, then the site of another application at its folder, its session's name its own" {
            list {*}$admins [expr {[::site::cookieName $own] ne [::site::cookieName $admin]}]
        } {1 1 1}
        ::t::check "... whose Admin page the shop's cookie does not open, also under its session name" {
            list [::site::admitted secret.php $admin] \
                [::site::admitted secret.php [::site::cookieName $own]=[::site::cookieValue $admin]]
        } {0 0}
        ::t::check "... PHP reported nothing" {loggedSince $logged} {}
        ::site::stopWeb
    }
    ::cg::setv $app name shop

    # A SITE_KEY under 32 bytes is no key: every page answers 500 and logs
    # its length in bytes, never its value; one of 32 is (its form refuses
    # the token the submission makes up), also of 16 characters of 2 bytes.
    set short [string range $key 0 end-1]
    set wide [string repeat \u00e4 16]
    foreach {value status refused} [list {} 500 500 $short 500 500 [string range $wide 0 end-1]a 500 500 \
            $key 200 403 $wide 200 403] {
        set bytes [encoding convertto utf-8 $value]
        set length [string length $bytes]
        serve $one $value
        set logged [string length [::site::phpLog]]
        set page [::site::request signin.php]
        set log [loggedSince $logged]
        set post [::site::request form.php -post {form_name form1 form_token x name Kurz city Berlin qty 1 Submit Submit}]
        if {$status == 500} { set log [loggedSince $logged] }
        ::t::check "SITE_KEY of $length bytes: a page answers $status, a form's submission $refused" {
            list [status $page] [status $post] [string match "*Die Seite kann zur Zeit nicht angezeigt werden*" [::site::get $page body]]
        } [list $status $refused [expr {$status == 500}]]
        if {$status == 500} {
            ::t::check "... PHP logged one line for each, naming the variable and its length" {
                regexp -all -line "^\\\[\[^\]\]*\\\] SITE_KEY hat $length Bytes, ein Schl\[^ \]+ssel der Site braucht mindestens 32 in \[^ \]*/(signin|form)\\.php:\[0-9\]+$" $log
            } 2
            ::t::check "... of two lines, the value in none" {
                list [llength [split [string trimright $log \n] \n]] [expr {$length > 0 && [string first $bytes $log] >= 0}]
            } {2 0}
        } else {
            ::t::check "... PHP reported nothing" {set log} {}
        }
        ::site::stopWeb
    }
    ::t::check "nothing was stored by the refused submissions" {list [stored Kurz] [stored Unbalanced] [stored Released0]} {{} {} {}}
} finally {
    ::site::finish
}
