# Every PHP file of every site the tests generate passes PHP's syntax check,
# the meta information's file too, since the pages include it as PHP: the
# rich site, the database, form, action and shop sites, and the site of
# names and texts PHP would not take as they stand.
source [file join [file dirname [info script]] cglib.tcl]

set php [auto_execok php]
::t::check "php is installed (scripts/install-deps.sh)" {expr {$php ne ""}} 1
foreach {builder answers} {
    richSite {} tablesSite answers querySite answers formSite answers actionSite answers shopSite shopAnswers
    hostileSite answers
} {
    if {$answers ne ""} { ::cg::$answers }
    set s [::cg::$builder]
    set dir [::cg::freshDir]
    ::t::check "$builder: generated" {::cg::run [dict get $s root] $dir} [list ok [file join $dir globals.php]]
    foreach name [::cg::files $dir] {
        if {[file extension $name] ni {.php .dat}} continue
        ::t::check "$builder: php -l $name" {
            catch {exec {*}$php -l [file join $dir $name] 2>@1} out
            set out
        } "No syntax errors detected in [file join $dir $name]"
    }
    ::cg::answers
}
::cg::cleanup
