# The shop's site on two PHP-FPM pools at two folders behind nginx
# (fpmlib.tcl), the key in each master's environment alone, as a
# container's environment gives it: with docs/serving.md's key line of a
# container in each pool, a form fetched from one pool is taken by the
# other; without a key line (Debian's pools clear their workers'
# environment), each folder is a site of its own and the form is refused.
# Every wait is bounded by a condition; the servers are stopped by their
# process ids.
source [file join [file dirname [info script]] fpmlib.tcl]

proc status {r} { ::site::get $r status }
proc accessed {n} { file size [::fpm::log access-$n] }
# An order fetched from one pool and sent to the other: its answer's
# status, and whether each pool served one of the two requests.
proc across {name} {
    set at [list [accessed 1] [accessed 2]]
    lassign [::site::visit form.php] cookie token id
    set r [::site::request form.php -cookie $cookie -post [::site::orderFields $token $id $name]]
    list [status $r] [lsort [lmap n {1 2} {
        lmap request {"GET /form.php" "POST /form.php"} { ::fpm::served $n $request [lindex $at [expr {$n - 1}]] }
    }]]
}

unset -nocomplain ::env(SITE_KEY)
file mkdir $::site::dir
try {
    set site [::site::shop Berlin]
    set folders [list $site [file join $::site::dir second]]
    file copy $site [lindex $folders 1]

    ::fpm::serve $folders -container 1
    ::t::check "the key in the masters' environment alone, serving.md's container line in each pool: an order fetched from one pool is taken by the other, stored once" {
        list [across Mitgenommen] [::site::rows Mitgenommen]
    } {{303 {{0 1} {1 0}}} 1}
    ::fpm::stop

    ::fpm::serve $folders -container bare
    ::t::check "... without a key line: the other pool refuses it, nothing stored" {
        list [across Abgewiesen] [::site::rows Abgewiesen]
    } {{403 {{0 1} {1 0}}} 0}
} finally {
    ::fpm::stop
    ::site::finish
}
