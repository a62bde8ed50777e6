# A code-generator run: the order of the pages' call-backs and files over
# nested zones, failures (a script, an unwritable directory, a file name
# leaving the directory), the empty output directory, identical runs, and
# no view starting while the generator runs.
source [file join [file dirname [info script]] cglib.tcl]

# Pages P1, sub-zone Z (P2, sub-zone Y (P4)), P3.
proc nested {} {
    set s [::cg::site]
    set zone [dict get $s zone]
    ::cg::page $zone P1
    set z [::cg::add $zone webTargets [::cg::new SubWebZone name Z]]
    ::cg::page $z P2
    ::cg::page [::cg::add $z webTargets [::cg::new SubWebZone name Y]] P4
    ::cg::page $zone P3
    dict get $s root
}
proc pageOf {call} { ::cg::path [lindex $call 1] THIS.name.VALUE }

set root [nested]
set dir [::cg::freshDir]
::cg::run $root $dir
::t::check "page files in the zones' list order, depth first" {lmap c [::rec::calls getErrorLink] { pageOf $c }} {P1 P2 P4 P3}
::t::check "each page asks its error page, then its role list" {
    lmap c [::rec::calls {get[ER]*}] { list [lindex $c 0] [pageOf $c] }
} {{getErrorLink P1} {getRoleList P1} {getErrorLink P2} {getRoleList P2} {getErrorLink P4} {getRoleList P4} {getErrorLink P3} {getRoleList P3}}
::t::check "the run's first call asks for the output directory" {lindex [::rec::calls] 0} ::outputDirectory::getOutputDirectory
::t::check "every file written" {::cg::files $dir} {P1.php P2.php P3.php P4.php connect.php globals.php meta.dat navigationbar.php site.css}

# A failing script ends the run with its error; earlier files stay.
::rec::answer getErrorLink { if {[::cg::path [lindex $args 0] THIS.name.VALUE] eq "P4"} { error "no error page" }; return login }
set dir [::cg::freshDir]
::t::check "a failing getErrorLink fails the command" {::cg::run $root $dir} \
    {error {Error during function execution: Error while executing command: no error page}}
::t::check "... the files before it stay" {::cg::files $dir} {P1.php P2.php connect.php meta.dat navigationbar.php site.css}
::cg::answers

# An output directory that cannot be written: an error at the first file
# (connect.php, the database's files come first), the process goes
# on, the next run is fine.
set missing [file join [::cg::freshDir] no such dir]
::t::check "an unwritable directory fails the command" {::cg::run $root $missing} \
    [list error "Error during function execution: output file '$missing/connect.php' can't be opened."]
set dir [::cg::freshDir]
::t::check "... and the next run succeeds" {::cg::run $root $dir} [list ok [file join $dir globals.php]]
::t::check "... writing every file" {llength [::cg::files $dir]} 9

# File names from the model that would leave the output directory.
foreach {name file} [list ../evil ../evil.php /abs /abs.php {a\b} {a\b.php} ~home ~home.php sub/p sub/p.php \
        a\x00b {a\x00b.php}] {
    set s [::cg::site]
    ::cg::page [dict get $s zone] $name
    set dir [::cg::freshDir]
    ::t::check "a page named $name is refused" {::cg::run [dict get $s root] $dir} \
        [list error "Error during function execution: file name '$file' leaves the output directory"]
    ::t::check "... before any file is written" {::cg::files $dir} {}
}
set s [::cg::site]
::cg::setv [dict get $s meta] name ..
::cg::setv [dict get $s sheet] name ""
set dir [::cg::freshDir]
::t::check "a meta information named .. gives ...dat, which stays inside" {::cg::run [dict get $s root] $dir} [list ok [file join $dir globals.php]]
::t::check "... beside .css of the empty style-sheet name" {::cg::files $dir} {...dat .css connect.php globals.php navigationbar.php}

# The empty output directory: no file at all, every call-back made.
set s [::cg::richSite]
set here [pwd]
set empty [::cg::freshDir]
cd $empty
set ::rec::outputDirectory ""
::rec::reset
::t::check "no output directory: the run succeeds" {catch {::c::startProcessor_codeGen [dict get $s root]}} 0
cd $here
::t::check "... writes nothing, also no navigationbar.php in the working directory" {::cg::files $empty} {}
::t::check "... and makes the call-backs" {lsort -unique [lmap c [::rec::calls] { lindex $c 0 }]} \
    {::c::evalSimplePathExpression ::outputDirectory::getOutputDirectory ::vlProperty::get ::vlProperty::set copyFile getErrorLink getRoleList getStyleSheetBlock}
::t::check "... the image copy named with the empty directory" {::rec::calls copyFile} {{copyFile /img/lo'go.png {}}}
::cg::answers

# Two runs of one model give the same bytes.
set s [::cg::richSite]
set a [::cg::freshDir]
set b [::cg::freshDir]
::cg::run [dict get $s root] $a
::cg::run [dict get $s root] $b
::t::check "two runs, the same files" {::cg::files $a} [::cg::files $b]
::t::check "... byte for byte" {
    lmap f [::cg::files $a] { if {[::cg::read $a/$f] eq [::cg::read $b/$f]} continue; set f }
} {}
::cg::answers

# Every file starts at indentation 0: a page's file is the same whether or
# not forms come before it, and a form leaves the text after it in its file
# where it found it.
proc formsBefore {forms} {
    set s [::cg::site]
    set first [::cg::page [dict get $s zone] A]
    set second [::cg::page [dict get $s zone] B]
    for {set i 0} {$i < $forms} {incr i} {
        ::cg::add [::cg::frameOf $first] components [::cg::new Formular action $second]
    }
    ::cg::add [::cg::add [::cg::frameOf $second] components [::c::Paragraph_new]] fragments [::cg::new TextFragment value b]
    ::cg::add [::cg::frameOf $first] components [::cg::new Heading text after level 1]
    set dir [::cg::freshDir]
    ::cg::run [dict get $s root] $dir
    list [::cg::read $dir/A.php] [::cg::read $dir/B.php]
}
lassign [formsBefore 0] a0 b0
lassign [formsBefore 3] a3 b3
::t::check "a page's file does not depend on the forms of the pages before it" {expr {$b0 eq $b3}} 1
::t::check "... the text after three forms stands where it stands without them" {
    list [regexp {\n<h1 class='' align=''>after</h1>\n} $a0] [regexp {\n<h1 class='' align=''>after</h1>\n} $a3]
} {1 1}
::t::check "... and the page's lines begin at the left margin" {
    list [string index $b3 0] [regexp {\n<\?php Include\('navigationbar} $b3]
} {< 1}

# Properties of an earlier run do not reach a later one: a link to a page
# taken out of the model is empty in the next run.
set s [::cg::site]
set home [::cg::page [dict get $s zone] home]
set gone [::cg::page [dict get $s zone] gone]
set para [::cg::add [::cg::frameOf $home] components [::c::Paragraph_new]]
::cg::add $para fragments [::cg::new TextFragment value x link $gone]
set dir [::cg::freshDir]
::cg::run [dict get $s root] $dir
::t::match "the link to a page in the model" {::cg::read $dir/home.php} "*<a href='./gone.php' >x</a>*"
::c::extract $gone
set dir [::cg::freshDir]
::cg::run [dict get $s root] $dir
::t::match "... and to the page taken out" {::cg::read $dir/home.php} "*<a href='' >x</a>*"

# No view starts while the generator runs, the generator not either.
set root [nested]
set dir [::cg::freshDir]
::rec::answer getErrorLink {
    lappend ::inner [catch {::c::startProcessor_rootView $::root} m] $m [catch {::c::startProcessor_codeGen $::root} m] $m
    return login
}
set ::inner {}
::cg::run $root $dir
::t::check "a view started during a run fails" {lrange $::inner 0 3} [list 1 \
    {Error during function execution: Cannot start the view rootView while the view codeGen is running} 1 \
    {Error during function execution: Cannot start the view codeGen while the view codeGen is running}]
::t::check "... and the run goes on" {llength [::cg::files $dir]} 9
::cg::answers

::cg::cleanup
