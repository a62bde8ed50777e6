# A shown form's taking on PHP's built-in web server with four workers,
# whose killed workers nobody reaps: a session store that reads but
# refuses the taking's write (a store of the test's own, refusing every
# write while a file exists) runs no operation and leaves the form open;
# a first sending whose worker is killed (a zombie from then on) is
# answered at once on its resend; a taking that holds a start time and
# names a process this server's /proc hides (served as nobody in a mount
# namespace with hidepid=2) counts as ended, one that holds none is asked
# of posix_kill. Every wait is bounded; the servers are stopped at the end,
# whatever happened.
source [file join [file dirname [info script]] sitelib.tcl]

proc answer {r} { list [::site::get $r status] [::site::get $r location] }
proc order {cookie token id name args} {
    ::site::request form.php -cookie $cookie -post [::site::orderFields $token $id $name] {*}$args
}
proc refused {r} {
    regexp {<title>([^<]*)</title></head><body><p>([^<]*)</p>} [::site::get $r body] - title text
    list [::site::get $r status] $title $text
}
# PHP's messages from offset logged on, without their dates: of the
# server's log, or of the log file path.
proc loggedSince {logged {path ""}} {
    set text [expr {$path eq "" ? [::site::phpLog] : [::cg::read $path]}]
    lmap line [split [string trimright [string range [encoding convertfrom utf-8 $text] $logged end] \n] \n] {
        regsub {^\[[^\]]*\] } $line ""
    }
}

# Serves the site as ::site::startWeb does, but as the user nobody in a
# mount namespace of its own whose /proc hides other users' processes, with
# its sessions, log and a copy of the mysql_* layer in the folder hidden;
# the requests go to it from now on. The server's pid.
proc startHidden {site hidden} {
    set printed [file join $hidden php.out]
    set pid [::vltest::spawn $printed unshare --mount sh -c {mount -t proc -o hidepid=2 proc /proc && exec "$@"} sh \
        setpriv --reuid=65534 --regid=65534 --clear-groups [::site::program php] -S 127.0.0.1:0 -t $site \
        {*}[::site::phpOptions $hidden] -d session.save_path=$hidden/sessions -d display_errors=0 -d log_errors=1 \
        -d error_log=$hidden/php-errors.log]
    lappend ::site::pids php $pid
    set listening {Development Server \(http://127\.0\.0\.1:([0-9]+)\) started}
    ::site::await 20 "the hidden server to listen" {
        if {[set ended [::vltest::ended $pid]] ne ""} { error "the hidden server ended ($ended): [::cg::read $printed]" }
        regexp $listening [::cg::read $printed]
    }
    regexp $listening [::cg::read $printed] -> ::site::port
    return $pid
}
# Makes the shown form id of the session of cookie (in the folder of
# sessions) taken by the process pid with the start time (none when
# empty) the seconds ago.
proc takenBy {sessions cookie id pid start ago} {
    set path [file join $sessions sess_[::site::cookieValue $cookie]]
    set host [info hostname]
    set taking "a:4:{i:0;i:[expr {[clock seconds] - $ago}];i:1;s:[string length $host]:\"$host\";i:2;i:$pid;i:3;"
    append taking [expr {$start eq "" ? "N;" : "s:[string length $start]:\"$start\";"}] "}"
    set data [::cg::read $path]
    if {![regsub "s:32:\"$id\";b:1;" $data "s:32:\"$id\";$taking" data]} { error "the session holds no open form $id: $data" }
    set fd [open $path w]
    puts -nonewline $fd $data
    close $fd
}

file mkdir $::site::dir
try {
    set site [::site::shop Berlin]
    set refuse [file join $::site::dir refuse]
    set prepend [file join $::site::dir refusing.php]
    set fd [open $prepend w]
    puts $fd [string map [list @COMPAT@ [file normalize [file join $::site::here .. .. share php mysql_compat.php]] \
            @REFUSE@ $refuse] {<?php
require '@COMPAT@';
/* PHP's files, each write refused while the file @REFUSE@ exists */
class RefusingSessions extends SessionHandler {
    public function write($id, $data): bool { return !file_exists('@REFUSE@') && parent::write($id, $data); }
}
session_set_save_handler(new RefusingSessions(), true);}]
    close $fd
    file mkdir $::site::dir/sessions
    set ::env(PHP_CLI_SERVER_WORKERS) 4
    try {
        ::site::startWeb $site -d auto_prepend_file=$prepend -d session.save_path=$::site::dir/sessions
    } finally {
        unset ::env(PHP_CLI_SERVER_WORKERS)
    }
    set served [lmap {program pid} $::site::pids { expr {$program eq "php" ? $pid : [continue]} }]
    set logged [string length [encoding convertfrom utf-8 [::site::phpLog]]]

    # The store reads, but takes no write.
    lassign [::site::visit form.php] cookie token id
    close [open $refuse w]
    set r [order $cookie $token $id Verweigert]
    ::t::check "a store that refuses the taking's write: the site's error page, nothing stored" {
        list [::site::get $r status] [string match "*Die Seite kann zur Zeit nicht angezeigt werden.*" [::site::get $r body]] \
            [::site::rows Verweigert]
    } {500 1 0}
    ::t::check "... its line in PHP's log names the store" {
        lmap line [loggedSince $logged] { expr {[string match "Formular nicht genommen: die Sitzung h\u00e4lt das Nehmen nicht, ihr Speicher user meldet *" $line] ? "site" : [continue]} }
    } site
    file delete $refuse
    ::t::check "... the store back: the same shown form is still open and stores once" {
        list [answer [order $cookie $token $id Verweigert]] [::site::rows Verweigert]
    } {{303 ./list.php?added=Verweigert} 1}
    set logged [string length [encoding convertfrom utf-8 [::site::phpLog]]]

    # A first sending whose worker is killed while its insert waits.
    lassign [::site::visit form.php] cookie token id
    set db [::site::lockTable person]
    try {
        ::site::send 1 form.php -timeout 40000 -cookie $cookie -post [::site::orderFields $token $id Gekillt]
        ::site::await 20 "the order's insert to wait" { expr {[::site::inserting person] == 1} }
        set session [::cg::read [file join $::site::dir sessions sess_[::site::cookieValue $cookie]]]
        set worker ""
        regexp "s:32:\"$id\";a:\[34\]:\\{i:0;i:\\d+;i:1;s:\\d+:\"\[^\"\]*\";i:2;i:(\\d+);(?:i:3;s:\\d+:\"\\d+\";)?\\}" $session -> worker
        ::t::true "... the taking names a process of the server (a worker, or the server, which takes requests too)" {expr {$worker ne "" && [::site::running $worker php]}}
        exec kill -KILL $worker
        ::site::await 20 "the first sending's end" { info exists ::site::sent(1) }
        # Read in /proc: ::site::alive reaps a server of the test's own.
        ::t::true "... the killed process stays a zombie, unreaped" {
            expr {![catch {::cg::read /proc/$worker/stat} stat] && [regexp {\) Z } $stat]}
        }
        set again [order $cookie $token $id Gekillt -timeout 2000]
        ::t::check "a first sending's worker killed: its resend answered within 2 s, with the page of a sending that ended unanswered" {
            refused $again
        } [list 409 {Formular ohne Antwort} "Das erste Senden dieses Formulars endete ohne seine Antwort.\
            Was es auftrug, kann ausgef\u00fchrt worden sein: sehen Sie nach, bevor Sie es noch einmal senden."]
    } finally {
        ::site::unlockTable $db
    }
    ::t::check "... its log line" {loggedSince $logged} \
        [list "Formular der Seite /form.php abgewiesen: sein erstes Senden endete ohne Antwort"]

    # A taking whose process this server cannot see: the site served as
    # nobody in a mount namespace whose /proc hides other users' processes
    # (hidepid=2), the taking naming this test's own process (root's), as
    # a worker's id that another user's process got since.
    set hidden [file join $::site::dir hidden]
    file mkdir $hidden/sessions
    close [open $hidden/php-errors.log w]
    set why ""
    if {[exec id -u] != 0} {
        set why "not root"
    } elseif {[catch {exec unshare --mount sh -c {mount -t proc -o hidepid=2 proc /proc && setpriv --reuid=65534 --regid=65534 --clear-groups test ! -e /proc/1}} failure]} {
        set why [::t::unshareCause $failure]
    }
    if {$why ne ""} {
        puts "skipped: the taking of a process /proc hides: a mount namespace with hidepid=2 cannot be made here ($why)"
    } else {
        exec chown -R 65534:65534 $hidden
        set shown [startHidden $site $hidden]
        ::t::true "... that server runs as nobody with other users' processes hidden" {
            expr {[regexp -line {^Uid:\s+65534\s} [::cg::read /proc/$shown/status]] && [string match *hidepid=* [::cg::read /proc/$shown/mounts]]}
        }
        foreach {held start refusal} {
            "its start time" 4711 "endete ohne seine Antwort."
            "no start time" "" "hat nach 30 Sekunden noch keine Antwort."
        } {
            lassign [::site::visit form.php] cookie token id
            takenBy $hidden/sessions $cookie $id [pid] $start 27
            set r [order $cookie $token $id Versteckt -timeout 10000]
            ::t::check "a taking of a process hidden from the server, holding $held: answered as a first sending that [lindex {ended running} [expr {$start eq ""}]]" {
                list [refused $r] [::site::rows Versteckt]
            } [list [list 409 {Formular ohne Antwort} "Das erste Senden dieses Formulars $refusal\
                Was es auftrug, kann ausgef\u00fchrt worden sein: sehen Sie nach, bevor Sie es noch einmal senden."] 0]
        }
        ::t::check "... its log lines" {loggedSince 0 $hidden/php-errors.log} [list "Formular der Seite /form.php abgewiesen: sein erstes Senden endete ohne Antwort" \
            "Formular der Seite /form.php abgewiesen: sein erstes Senden hat nach 30 Sekunden keine Antwort"]
    }
} finally {
    ::site::finish
}
::t::check "the web server and its workers stopped, the one killed among them or not" {
    lmap pid $served { expr {[::site::running $pid php] ? $pid : [continue]} }
} {}
::t::check "... four workers and the server" {llength $served} 5
