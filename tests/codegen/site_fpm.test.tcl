# The shop's site (sitelib.tcl) served as docs/serving.md
# says, on Debian's PHP-FPM and nginx (fpmlib.tcl): the
# PHP layer, the database's socket, the key and the sessions from the
# section's lines alone, each configuration passing its server's own
# check. Two pools at two folders, each its own master on a unix socket,
# one session folder, behind nginx on 127.0.0.1, whose front hands the
# requests to the two in turn; PHP with Debian's php.ini for PHP-FPM
# (OPcache and the realpath cache on). Every server runs from the test's
# configuration and folder and is stopped by its process id; every wait
# is bounded by a condition.
source [file join [file dirname [info script]] fpmlib.tcl]

proc served {n request {offset 0}} { ::fpm::served $n $request $offset }
proc accessed {n} { file size [::fpm::log access-$n] }
proc signIn {{cookie ""}} {
    lassign [::site::visit signin.php $cookie] cookie token id
    ::site::submit signin.php $cookie {roles Admin} $token $id
}
proc order {cookie token id name} { ::site::submit form.php $cookie [list name $name city Berlin qty 1] $token $id }
proc stored {name} { ::site::sql "SELECT city FROM person WHERE name = '$name'" }
proc status {r} { ::site::get $r status }
proc loggedSince {logged} { string range [::fpm::phpLog] $logged end }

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
try {
    ::t::true "serving.md's key command makes 32 bytes in hex" {
        regexp {^[0-9a-f]{64}$} [exec bash -c [join [::fpm::readmeBlock "*/dev/urandom*"] \n]]
    }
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
    ::fpm::nginxConfig [::fpm::freePort] $folders 1
    ::t::match "nginx with serving.md's bound of one client passes nginx -t" {exec {*}[::fpm::nginx -t] 2>@1} \
        "*syntax is ok*test is successful*"
    # The port nginx is first given taken by another program, which answers
    # on it (the test): nginx is served on another, which it holds.
    set taken [socket -server {apply {{c a p} { close $c }}} -myaddr 127.0.0.1 0]
    set takenPort [lindex [fconfigure $taken -sockname] 2]
    rename ::fpm::freePort ::fpm::systemsFreePort
    proc ::fpm::freePort {} {
        rename ::fpm::freePort {}
        rename ::fpm::systemsFreePort ::fpm::freePort
        return $::takenPort
    }
    ::fpm::serve $folders
    close $taken
    ::t::check "nginx's first port taken by another program: served on another, which nginx holds" {
        list [expr {$::site::port != $takenPort}] [::fpm::holds [::fpm::pidOf nginx] $::site::port]
    } {1 1}
    set logged [string length [::fpm::phpLog]]
    ::t::check "a page answers on both pools from serving.md's lines alone" {
        list [status [::site::request signin.php]] [status [::site::request signin.php]]
    } {200 200}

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
    set loader [::fpm::startLoad 4 $load $::site::dir/switched $::site::dir/stop]
    ::site::await 30 "the load to start" { expr {[::fpm::loadLines $load] >= 20} }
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
    set switchedAt [::fpm::loadLines $load]
    ::site::await 30 "the load after the switch" { expr {[::fpm::loadLines $load] >= $switchedAt + 20} }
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
    ::t::check "the style sheet, which nginx serves itself, goes with its type and serving.md's header" {
        set r [::site::request site.css]
        list [status $r] [::site::header $r content-type] [::site::header $r x-content-type-options]
    } {200 text/css nosniff}
    ::t::check "nginx's own 404 of a missing PHP file and its header name no version" {
        set r [::site::request nosuch.php]
        list [status $r] [::site::header $r server] [regexp {nginx/} [::site::get $r body]] [regexp {nginx} [::site::get $r body]]
    } {404 nginx 0 1}
    ::t::check "... it carries serving.md's nosniff once, as the PHP files' block gives it" {
        ::site::header [::site::request nosuch.php] x-content-type-options
    } nosniff
    ::t::check "every answer of the site carried nosniff once and no X-Powered-By" {
        lsearch -all -inline -not -regexp $::site::sniffed { release\.php$}
    } {}
    ::t::check "PHP reported nothing" {loggedSince $logged} {}
} finally {
    ::fpm::stop
    ::site::finish
}
