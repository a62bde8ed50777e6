# Run by client_ports.test.tcl in a network namespace of its own whose
# ephemeral ports are 50000-50009. Holds them all in TIME-WAIT: a Python
# client connects to the holder's port until no port is left, then closes
# every connection first; then asks the tests' client (sitelib.tcl's http
# package) for a page at the server's port. Prints "held N", "bind MESSAGE"
# (what Tcl's own socket, which binds first, says) and "page STATUS CODE
# BODY", without and with -myaddr; then "refused MESSAGE" of a connect to a
# port where none listens.
source [file join [file dirname [info script]] sitelib.tcl]

proc answer {c args} {
    fconfigure $c -translation crlf -blocking 1
    while {[gets $c line] > 0} {}
    puts -nonewline $c "HTTP/1.0 200 OK\nContent-Length: 2\nConnection: close\n\nok"
    close $c
}
set closed 0
proc hold {c args} { fileevent $c readable [list apply {{c} { read $c; if {[eof $c]} { close $c; incr ::closed } }} $c] }
socket -server answer -myaddr 127.0.0.1 8080
socket -server hold -myaddr 127.0.0.1 8081

set python [open |[list timeout 30 python3 -c {
import socket
held = []
try:
    while len(held) < 100:
        s = socket.socket()
        s.connect(("127.0.0.1", 8081))
        held.append(s)
except OSError:
    pass
print(len(held), flush=True)
for s in held:
    s.close()
}] r]
set held [gets $python]
close $python
# Each held port is in TIME-WAIT once the holder has closed its end and
# the kernel has moved the client's socket there (ss lists it so).
proc waiting {} { llength [split [string trim [exec ss -Htan state time-wait]] \n] }
set until [expr {[clock milliseconds] + 20000}]
while {($closed < $held || [waiting] < $held) && [clock milliseconds] < $until} {
    after 20 { set ::tick 1 }
    vwait ::tick
}
puts "held $held closed $closed"
puts "bind [expr {[catch {close [socket 127.0.0.1 8080]} e] ? $e : "connected"}]"
foreach options {{} {-myaddr 127.0.0.1}} {
    if {[catch {::http::geturl http://127.0.0.1:8080/ -timeout 10000 {*}$options} token]} {
        puts "page $token"
    } else {
        puts "page [::http::status $token] [::http::ncode $token] [::http::data $token]"
        ::http::cleanup $token
    }
}
puts "refused [expr {[catch {::vltest::connect 127.0.0.1 8082} e] ? $e : "connected"}]"
::t::true "the child ran" {expr 1}
