# A measurement, run by hand as root (not a ctest test; about 90 s), in a
# network namespace of its own: the flood uses up the loopback's source
# ports, which would fail other programs' connections.
#   cd build/tests && unshare -n sh -c "ip link set lo up && ./vltest ../../tests/codegen/site_flood.tcl"
# The shop behind HAProxy on two servers from docs/serving.md's lines
# (fpmlib.tcl), its sessions' folder a tmpfs of 8 MB. For 60 s one client
# sends requests without a cookie at full speed (flood.py, 4 connections
# at once), while a signed-in visitor keeps ordering (visitors.py, a click
# each 0.25 s). Prints the flood's answers, the visitor's, the orders
# stored, the servers' falls, HAProxy's lines of servers taken out, nginx's
# requests by address and status, and the store's use.
source [file join [file dirname [info script]] fpmlib.tcl]

set flood [file join $::site::here flood.py]
unset -nocomplain ::env(SITE_KEY)
file mkdir $::site::dir
set sessions $::site::dir/sessions
try {
    set site [::site::shop Berlin]
    file mkdir $sessions
    exec mount -t tmpfs -o size=8m,mode=0700,uid=[exec id -u www-data],gid=[exec id -g www-data] webvl-flood $sessions
    ::fpm::serve [list $site $site] -balancer form.php -user www-data
    set out $::site::dir/visitor.out
    set visitor [::fpm::startServer visitor $out [::site::program python3] [file join $::site::here visitors.py] \
        $::site::port 1 120 0.25]
    set began [clock milliseconds]
    set floodOut $::site::dir/flood.out
    set flooder [::fpm::startServer flood $floodOut [::site::program python3] $flood $::site::port 127.0.0.9 60 4]
    set worst {s1 - s2 -}
    set unanswered {}
    ::site::await 120 "the flood and the visitor to end" {
        foreach s {s1 s2} {
            set f [::fpm::balanced $s]
            if {[dict exists $f chkdown]} { dict set worst $s [dict get $f chkdown] } else { dict incr unanswered $s }
        }
        expr {![::site::alive $flooder] && ![::site::alive $visitor]}
    }
    puts "flood of 127.0.0.9 for 60 s: [::cg::read $floodOut]"
    set lines [split [string trim [::cg::read $out]] \n]
    set answers [lsearch -all -inline -not -glob $lines "* signed *"]
    set counts {}
    foreach l $answers { dict incr counts [lindex $l 3] }
    puts "the visitor: [llength $answers] answers over [expr {([clock milliseconds] - $began) / 1000}] s, by status: $counts; [lsearch -inline -glob $lines "* signed *"]"
    puts "orders stored: [::site::sql "SELECT COUNT(*) FROM person WHERE name LIKE 'V0x%'"] of 120"
    puts "servers' falls: $worst; statistics unanswered: $unanswered"
    puts "HAProxy's log:\n[join [lsearch -all -inline -regexp [split [::cg::read [::fpm::log haproxy]] \n] {DOWN|UP|no server}] \n]"
    foreach n {1 2} {
        set by {}
        foreach l [split [string trim [::cg::read [::fpm::log nginx-$n]]] \n] { dict incr by "[lindex $l 0] [lindex $l end]" }
        puts "nginx server $n, requests by address and status: $by"
    }
    puts "nginx's error log, its kinds: [lsort -unique [lmap l [split [::cg::read [::fpm::log nginx]] \n] { regsub -all {[0-9]+} [lindex [split $l ,] 0] N }]]"
    puts "sessions' store: [llength [glob -nocomplain -directory $sessions sess_*]] sessions, [exec df -k --output=used,size $sessions | tail -1] kB used of size"
} finally {
    ::fpm::stop
    catch {exec umount $sessions}
    ::site::finish
}
