# The file rule where the user namespace does not map the run's own group:
# a run as root in `unshare --user --map-user=0` (no gid_map is written, so
# every group shows as 65534, the run's too) and one entered by
# `nsenter --user --preserve-credentials` into a namespace whose gid_map
# lacks the host's group 0. Over a connect.php of root:www-data 640 in a
# folder of the same, where cp there keeps root:www-data, the run fails
# naming that cause and its cure and leaves every file as it was, never
# root:root; a file of a group the namespace maps fails naming the run's
# group, not the file system. A new site is written there.
source [file join [file dirname [info script]] killed_run_child.tcl]

proc at {dir name} { file join $dir $name }
proc idsOf {path} { list [file attributes $path -permissions] [file attributes $path -owner] [file attributes $path -group] }
# Each file of dir: its name, permissions, owner and group, and its text.
proc whole {dir} {
    list [lmap name [::cg::files $dir] { list $name {*}[idsOf [at $dir $name]] }] [::kr::state $dir]
}
# The site written into dir through the command prefix as: the first line
# the child prints, its errors passed on.
proc write {as dir} {
    catch {exec {*}$as [info nameofexecutable] [file normalize $::kr::script] $dir 2>@ stderr} out
    return [lindex [split $out \n] 0]
}
# A command prefix running its command by nsenter --user
# --preserve-credentials in a user namespace whose maps root writes:
# uid_map 0 0 1, 1 100000 65536 and gid_map 0 100000 65536, so that the
# host's user root is root there and the host's group root has no mapping.
# The namespace's process ends when the command has.
proc entered {} {
    list timeout 60 sh -c {
        t=$(mktemp -d -p "$0") && mkfifo "$t/ready" "$t/done" || exit 1
        unshare --user sh -c 'echo $$ >"$0/ready" && read x <"$0/done"' "$t" &
        read pid <"$t/ready"
        printf '0 0 1\n1 100000 65536\n' >/proc/$pid/uid_map && printf '0 100000 65536\n' >/proc/$pid/gid_map &&
            nsenter --user --preserve-credentials -t "$pid" -- "$@"
        rc=$?
        echo >"$t/done"
        wait
        rm -rf "$t"
        exit $rc
    } [pwd]
}
set noMap {unshare --user --map-user=0}

set why ""
if {[exec id -u] != 0} {
    set why "not root (it writes a namespace's maps and gives files groups)"
} else {
    foreach as [list $noMap [entered]] {
        if {[catch {exec {*}$as sh -c {test "$(id -u):$(id -g)" = 0:65534}} failure]} {
            set why "a user namespace cannot be made here ([::t::unshareCause $failure user])"
            break
        }
    }
}
if {$why ne ""} {
    puts "skipped: the runs in user namespaces that do not map the run's group: $why"
    ::cg::cleanup
    return
}

set error "Error during function execution: output file"
set unknown "Its group shows as 65534, as the run's own group does, which this user namespace does not map, so the\
    run cannot tell the two apart; a run outside the namespace, or one mapping the run's group (unshare\
    --map-group=0 or -r, or a gid_map holding it), tells them apart."
foreach {how as} [list "in unshare --user --map-user=0" $noMap "entered with --preserve-credentials" [entered]] {
    set dir [::cg::freshDir]
    write {} $dir
    file attributes $dir -group www-data
    file attributes [at $dir connect.php] -group www-data -permissions 0640
    exec cp -a $dir $dir.copy
    set before [whole $dir]
    ::t::check "$how, over a connect.php of root:www-data 640 in a folder of the same: the run fails naming the\
        run's unmapped group" {write $as $dir} [list error "$error '[at $dir connect.php]' can't be written. $unknown"]
    ::t::check "... every file as it was, connect.php root:www-data, no temporary entry" {
        list [whole $dir] [idsOf [at $dir connect.php]]
    } [list $before {00640 root www-data}]
    exec {*}$as cp -- [at $dir P.php] [at $dir.copy connect.php]
    ::t::check "... cp there onto a copy keeps root:www-data" {idsOf [at $dir.copy connect.php]} {00640 root www-data}
    file delete -force $dir.copy

    set dir [::cg::freshDir]
    ::t::check "$how, a new site: the run succeeds" {write $as $dir} [list ok [at $dir globals.php]]
    ::t::check "... its files root's" {lsort -unique [lmap name [::cg::files $dir] { lrange [idsOf [at $dir $name]] 1 2 }]} \
        {{root root}}
}

# The cures the refusal names: a site of root's, which no run in $noMap
# writes again, is written again where unshare maps the run's group, and
# a file of another group is told apart, failing as unmapped.
set dir [::cg::freshDir]
write {} $dir
::t::check "in $noMap, over a site of root's: the run fails naming the run's unmapped group" {write $noMap $dir} \
    [list error "$error '[at $dir connect.php]' can't be written. $unknown"]
foreach cure {{unshare --user --map-user=0 --map-group=0} {unshare --user -r}} {
    set dir [::cg::freshDir]
    write {} $dir
    ::t::check "in $cure, over a site of root's: the run succeeds" {write $cure $dir} [list ok [at $dir globals.php]]
    file attributes [at $dir connect.php] -group www-data
    ::t::check "... over a connect.php of www-data: the run fails naming that group as unmapped" {write $cure $dir} \
        [list error "$error '[at $dir connect.php]' can't be written. Its group shows as 65534, which this user\
        namespace also gives every group it does not map; a run outside the namespace, or in one that maps the\
        file's group, keeps it."]
}

# A file of the host's group 100033, which the entered namespace maps as 33.
set dir [::cg::freshDir]
write {} $dir
file delete {*}[lmap name [::cg::files $dir] { if {$name eq "P.php"} continue; at $dir $name }]
exec chgrp 100033 [at $dir P.php]
set before [whole $dir]
::t::check "entered with --preserve-credentials, over a file of a group the namespace maps: the run fails naming the\
    run's unmapped group, not the file system" {write [entered] $dir} [list error "$error '[at $dir P.php]' can't be\
    written. Its group 'www-data' is one the run cannot give a file: the run's own group shows as 65534, which this\
    user namespace does not map, so the run's capabilities do not hold over the files it makes; a run outside the\
    namespace, or in one whose gid_map also holds the run's group, keeps it."]
::t::check "... the file as it was" {list [idsOf [at $dir P.php]] [dict get [::kr::state $dir] P.php]} \
    [list [lrange [lindex $before 0 0] 1 end] [dict get [lindex $before 1] P.php]]
::cg::cleanup
