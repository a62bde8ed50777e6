# The temporary files of killed runs: a run killed while it writes a file
# (by SIGXFSZ, when the file outgrows the limit set for a child process)
# leaves its temporary copy in a folder that is its owner's only; the next
# complete run removes it, every other such folder and every temporary file
# of the generator's names that runs left beside the files, and keeps the
# permissions of the site's files. Names of another pattern, links and
# FIFOs of the pattern, and a folder of the pattern holding anything else,
# stay as they are.
source [file join [file dirname [info script]] cglib.tcl]
set child [file join [file dirname [info script]] failed_write_child.tcl]
set s [::cg::site]
::cg::page [dict get $s zone] P
set root [dict get $s root]
set siteFiles {P.php connect.php globals.php meta.dat navigationbar.php site.css}
proc modes {dir names} { lmap n $names { file attributes [file join $dir $n] -permissions } }
proc plant {path {text planted}} { set fd [open $path w]; puts -nonewline $fd $text; close $fd }

set dir [::cg::freshDir]
::cg::run $root $dir
foreach {name mode} {P.php 0640 connect.php 0600 site.css 0604} {
    file attributes [file join $dir $name] -permissions $mode
}
set newMode [format %05o [expr {0666 & ~[exec sh -c umask]}]]
catch {exec sh -c {trap - XFSZ; ulimit -c 0; ulimit -f 256; exec "$@"} sh [info nameofexecutable] $child $dir} out opts
::t::check "the child is killed while it writes the page" {lrange [dict get $opts -errorcode] 0 0} CHILDKILLED
::t::check "... the killing signal" {lindex [dict get $opts -errorcode] 2} SIGXFSZ
set temps [lsearch -all -inline [::cg::files $dir] .vltmp.*]
set folder [file join $dir [lindex $temps 0]]
::t::check "... it leaves one folder, its owner's only, holding the temporary file with the page's beginning" {
    list [llength $temps] [regexp {^\.vltmp\.[A-Za-z0-9]{6}$} [lindex $temps 0]] [file type $folder] \
        [modes $dir $temps] [::cg::files $folder] [string range [::cg::read [file join $folder file]] 0 4]
} {1 1 directory 040700 file <?php}
::t::check "a complete run after it" {::cg::run $root $dir} [list ok [file join $dir globals.php]]
::t::check "... removes the temporary file" {::cg::files $dir} $siteFiles
::t::check "... the site's files keep their permissions, new ones get the usual" {modes $dir $siteFiles} \
    [list 00640 00600 $newMode $newMode $newMode 00604]

# Planted names: what the generator's runs could have left goes, all else stays.
set dir [::cg::freshDir]
set outside [file join [::cg::freshDir] target.txt]
plant $outside outside
set gone {.vltmp.Ab12Cd .vltmp.zzzzzz .vltmp.000000 .vltmp.Fold12 .vltmp.Empty1}
set kept {.vltmp.toolong7 .vltmp.abc x.vltmp.abcdef .vltmp.abc-de .vltmp.abcdef .vltmp.Lnk123 .vltmp.Fifo12}
foreach name [concat [lrange $gone 0 2] {.vltmp.toolong7 .vltmp.abc x.vltmp.abcdef .vltmp.abc-de}] {
    plant [file join $dir $name] "the password"
}
foreach folder {.vltmp.Fold12 .vltmp.Empty1 .vltmp.abcdef} { file mkdir [file join $dir $folder] }
plant [file join $dir .vltmp.Fold12 file] "the password"
plant [file join $dir .vltmp.abcdef file] "the password"
plant [file join $dir .vltmp.abcdef other.txt] "the password"
file link -symbolic [file join $dir .vltmp.Lnk123] $outside
exec mkfifo [file join $dir .vltmp.Fifo12]
::t::check "a run among planted names" {::cg::run $root $dir} [list ok [file join $dir globals.php]]
::t::check "... removes the regular files of the generator's names, keeps the rest" {::cg::files $dir} \
    [lsort [concat $siteFiles $kept]]
::t::check "... leaves the kept ones as they were" {
    list [::cg::read [file join $dir .vltmp.toolong7]] [::cg::files [file join $dir .vltmp.abcdef]] \
        [::cg::read [file join $dir .vltmp.abcdef file]] \
        [file type [file join $dir .vltmp.Lnk123]] [::cg::read $outside] [file type [file join $dir .vltmp.Fifo12]]
} {{the password} {file other.txt} {the password} link outside fifo}

# Without an output directory nothing is written, nor removed from the
# current directory.
set dir [::cg::freshDir]
plant [file join $dir .vltmp.Ab12Cd]
set here [pwd]
cd $dir
::t::check "a run without an output directory removes nothing" {
    list [::cg::run $root ""] [::cg::files $dir]
} {{ok {}} .vltmp.Ab12Cd}
cd $here
::cg::cleanup
