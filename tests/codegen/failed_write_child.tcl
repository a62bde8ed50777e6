# Run by failed_write.test.tcl with a file size limit (ulimit -f) that the
# page file outgrows, SIGXFSZ ignored, so that its write fails half-way in
# the kernel, and by temp_files.test.tcl with SIGXFSZ at its default, which
# kills the process half-way. Prints the run's result and the files of the
# directory with the old page file's content.
source [file join [file dirname [info script]] cglib.tcl]
lassign $argv dir
set s [::cg::site]
set f [::cg::frameOf [::cg::page [dict get $s zone] P]]
for {set i 0} {$i < 20000} {incr i} {
    ::cg::add [::cg::add $f components [::c::Paragraph_new]] fragments [::cg::new TextFragment value "paragraph $i"]
}
puts [::cg::run [dict get $s root] $dir]
puts [::cg::files $dir]
puts [::cg::read [file join $dir P.php]]
::t::true "the child ran" {expr 1}
