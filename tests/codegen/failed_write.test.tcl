# A write that fails in mid-file (the kernel refuses to let the file grow
# beyond a limit set for a child process): the run fails naming the file,
# the old file stays whole, no temporary file stays, the process goes on.
source [file join [file dirname [info script]] cglib.tcl]
set child [file join [file dirname [info script]] failed_write_child.tcl]
set dir [::cg::freshDir]
set fd [open [file join $dir P.php] w]; puts -nonewline $fd "old page"; close $fd
set out [exec sh -c {trap '' XFSZ; ulimit -f 256; exec "$@"} sh [info nameofexecutable] $child $dir 2>@stderr]
::t::check "the run fails naming the file; the old file is whole; no temporary file" {lrange [split $out \n] 0 2} [list \
    [list error "Error during function execution: output file '$dir/P.php' can't be written."] \
    {P.php connect.php meta.dat navigationbar.php site.css} \
    {old page}]
::cg::cleanup
