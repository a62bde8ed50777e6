# The tests' HTTP client (sitelib.tcl's) connects while every ephemeral port
# a bind would take is held in TIME-WAIT, as on a machine whose ports run
# short: in a network namespace of its own (its loopback brought up, its
# ports 50000-50009), client_ports_child.tcl holds them, and both its
# requests, without and with -myaddr, are answered, where Tcl's own socket,
# binding first, says the address is in use; a port where no server
# listens is refused.
set here [file dirname [file normalize [info script]]]
set prefix [expr {[exec id -u] == 0 ? {unshare --net} : {unshare --user --map-root-user --net}}]
set why ""
if {[auto_execok ip] eq "" && ![file executable /usr/sbin/ip]} {
    set why "ip is not installed (iproute2, scripts/install-deps.sh)"
} elseif {[catch {exec {*}$prefix true} failure]} {
    set why "a network namespace cannot be made here ([::t::unshareCause $failure user])"
}
if {$why ne ""} {
    puts "skipped: the client where the ephemeral ports are held: $why"
    return
}
catch {
    exec timeout 60 {*}$prefix sh -c {
        PATH=$PATH:/usr/sbin
        ip link set lo up && echo "50000 50009" >/proc/sys/net/ipv4/ip_local_port_range && exec "$@"
    } sh [info nameofexecutable] $here/client_ports_child.tcl 2>@1
} out
set lines [split $out \n]
::t::check "every ephemeral port held in TIME-WAIT: a bind of Tcl's socket finds none" {
    list [lsearch -inline -glob $lines "held *"] [lsearch -inline -glob $lines "bind *"]
} {{held 10 closed 10} {bind couldn't open socket: address already in use}}
::t::check "... the tests' client connects: the page, without and with -myaddr" {
    lsearch -all -inline -glob $lines "page *"
} {{page ok 200 ok} {page ok 200 ok}}
::t::check "... and where no server listens, it fails as Tcl's socket does" {
    lsearch -inline -glob $lines "refused *"
} {refused couldn't open socket: connection refused}
