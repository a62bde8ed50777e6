# Every file of the rich site passes PHP's syntax check; the meta
# information's file too, since the pages include it as PHP.
source [file join [file dirname [info script]] cglib.tcl]

set php [auto_execok php]
::t::check "php is installed (scripts/install-deps.sh)" {expr {$php ne ""}} 1
set s [::cg::richSite]
set dir [::cg::freshDir]
::t::check "the rich site is generated" {::cg::run [dict get $s root] $dir} [list ok [file join $dir globals.php]]
foreach name [::cg::files $dir] {
    if {[file extension $name] ni {.php .dat}} continue
    ::t::check "php -l $name" {
        catch {exec {*}$php -l [file join $dir $name] 2>@1} out
        set out
    } "No syntax errors detected in [file join $dir $name]"
}
::cg::cleanup
