# Owners and groups of replaced files where a user namespace hides them:
# a rootless container's namespace (map 0 0 1, 1 100000 65536) run with
# its /proc covered, and entered by nsenter without its pid namespace, so
# that its map cannot be read, fails a file whose owner or group shows as
# the overflow id with that cause, the old file whole; in the first
# namespace with /proc covered, the kernel tells the namespace apart and a
# file of nobody:nogroup keeps them. A set-group-ID folder of a group the
# namespace does not map keeps a mapped owner and group as cp onto the
# file does, and so does a grpid mount's, where a file shown as the
# overflow id fails naming the mount's rule, or the run's unmapped group
# and its cure. A file system whose fchown answers EINVAL in a namespace
# that maps the file's group, or answers success and changes nothing (the
# stand-in: strace's fault injection), is named as the cause.
source [file join [file dirname [info script]] killed_run_child.tcl]
if {[exec id -u] != 0} {
    puts "skipped: the test: not root (it makes user namespaces and gives files owners)"
    return
}
set strace [auto_execok strace]
::t::true "strace is installed (scripts/install-deps.sh)" {expr {$strace ne ""}}

# A new folder, of root's alone: the test's other users are root in a
# namespace, and daemon in a folder it is given.
set made {}
proc fresh {} { lindex [lappend ::made [exec mktemp -d]] end }
# A new ext4 file system mounted grpid on a loop device, in a folder of
# fresh: its path; "" where it cannot be made, the cause in why.
proc grpidMount {} {
    if {[auto_execok mkfs.ext4] eq ""} {
        set ::why "mkfs.ext4 is not installed (e2fsprogs)"
        return ""
    }
    set dir [fresh]
    if {[catch {
        exec truncate -s 16M $dir/image
        exec mkfs.ext4 -q $dir/image 2>@1
        file mkdir $dir/mount
        exec mount -o loop,grpid $dir/image $dir/mount 2>@1
    } failure]} {
        set ::why "an ext4 image cannot be mounted here ($failure)"
        return ""
    }
    return $dir/mount
}
proc at {dir name} { file join $dir $name }
# Each file of dir: its name, permissions, owner and group, and its text.
proc whole {dir} {
    list [lmap name [::cg::files $dir] {
        set path [at $dir $name]
        list $name [file attributes $path -permissions] [file attributes $path -owner] [file attributes $path -group]
    }] [::kr::state $dir]
}
proc idsOf {path} { list [file attributes $path -permissions] [file attributes $path -owner] [file attributes $path -group] }
# The site written into dir under umask 022 through the command prefix
# as: the first line the child prints, its errors passed on (in the
# sanitizer's build, its warnings where /proc has no entry for it). Its
# script by its full path.
proc write {as dir} {
    set script [file normalize $::kr::script]
    catch {exec sh -c {umask 022 && exec "$@"} sh {*}$as [info nameofexecutable] $script $dir 2>@ stderr} out
    return [lindex [split $out \n] 0]
}

# A command prefix running its command in a rootless container's user
# namespace, its map written by the process that made it, as root may:
# mapped, there; covered, in a mount namespace of its own whose /proc a
# tmpfs covers; entered, by nsenter --user --mount into a container of
# its own mount and pid namespaces, whose /proc has no entry for it.
proc container {how} {
    set prefix [list timeout 60 sh -c {
        how=$1 && shift
        map='0 0 1\n1 100000 65536\n'
        t=$(mktemp -d) || exit 1
        trap 'rm -rf "$t"' EXIT
        trap 'exit 124' TERM
        mkfifo "$t/ready" "$t/go" "$t/up" "$t/done" || exit 1
        if [ "$how" = entered ]; then
            unshare --user sh -c 'echo $$ >"$0/ready" && read x <"$0/go" &&
                exec unshare --mount --pid --fork --mount-proc sh -c "echo >$0/up && read x <$0/done"' "$t" &
        else
            unshare --user sh -c 'echo $$ >"$0/ready" && read x <"$0/go" && exec "$@"' "$t" "$@" &
        fi
        read pid <"$t/ready"
        printf "$map" >/proc/$pid/uid_map && printf "$map" >/proc/$pid/gid_map
        echo go >"$t/go"
        if [ "$how" = entered ]; then
            read x <"$t/up"
            nsenter --user --mount --root --wd -t "$pid" -- "$@"
            rc=$?
            echo >"$t/done"
            wait $!
        else
            wait $!
            rc=$?
        fi
        exit $rc
    } sh $how]
    if {$how eq "covered"} {
        lappend prefix {*}[covered]
    } elseif {$how eq "entered"} {
        lappend prefix {*}[withoutProc]
    }
    return $prefix
}
# A command prefix running its command in a mount namespace of its own
# whose /proc a tmpfs covers.
proc covered {} { list unshare --mount sh -c {mount -t tmpfs none /proc && exec "$@"} sh {*}[withoutProc] }
# A command prefix for a child that sees no /proc of its own: in the
# sanitizer's build without the leak check, which reads it (and ends the
# process before its output is written).
proc withoutProc {} {
    if {![::t::sanitized]} {
        return {}
    }
    list env ASAN_OPTIONS=[string trimleft [expr {[info exists ::env(ASAN_OPTIONS)] ? $::env(ASAN_OPTIONS) : ""}]:detect_leaks=0 :]
}

set error "Error during function execution: output file"
proc unreadCause {what whom map} {
    return "Its $what shows as 65534, which a user namespace gives every $whom it does not map, and this namespace's\
        map /proc/self/$map could not be read; a run whose mount namespace has a /proc of its own pid namespace reads it."
}
# Asked first of unshare itself, which fails at once where no user
# namespace can be made (as in a chroot): the container's maker would wait
# out its time limit for a namespace that never comes.
set why ""
if {[catch {exec unshare --user true} failure]} {
    set why [::t::unshareCause $failure user]
} else {
    foreach how {mapped covered entered} {
        if {[catch {exec {*}[container $how] sh -c {test ! -e /proc/self/uid_map || test "$0" = mapped} $how} why]} {
            break
        }
    }
}
if {$why ne ""} {
    puts "skipped: the runs in a user namespace: a rootless container's cannot be made here ($why)"
} else {
    # The map unread: a group or an owner (which root there may give) shown
    # as the overflow id fails the file, the old file whole. Not in the
    # sanitizer's build: without /proc it cannot tell the bounds of the
    # process's stack, and the failure's exception, thrown on the view's
    # own stack, makes it report a stack error there is not.
    set unread [expr {[::t::sanitized] ? {} : {covered entered}}]
    if {[::t::sanitized]} {
        puts "skipped: the runs whose map cannot be read, in the sanitizer's build (it needs /proc for a failing run)"
    }
    foreach how $unread {
        foreach {what change name cause} [list \
            "a 640 file of root:www-data" {
                file attributes [at $dir connect.php] -group www-data -permissions 0640
            } connect.php [unreadCause group group gid_map] \
            "a file of the owner daemon" {file attributes [at $dir site.css] -owner daemon} site.css \
                [unreadCause owner user uid_map] \
            "a file of nobody:nogroup" {exec chown nobody:nogroup [at $dir site.css]} site.css \
                [unreadCause group group gid_map]] {
            set dir [fresh]
            write {} $dir
            eval $change
            set before [whole $dir]
            ::t::check "in a rootless container, $how, over $what: the run fails naming the file and the unread map" {
                write [container $how] $dir
            } [list error "$error '[at $dir $name]' can't be written. $cause"]
            ::t::check "... every file as it was, no temporary entry" {whole $dir} $before
        }
    }

    # A set-group-ID folder of the host's www-data, which the container does
    # not map (a file made there takes it): root there keeps the owner 1001
    # (the host's 101000) and group of the file as cp onto it does, and root
    # without CAP_CHOWN is told what is true for it.
    foreach {owner group} {101000 0 101000 101000 0 101000} {
        set dir [fresh]
        file attributes $dir -group www-data -permissions 02775
        write {} $dir
        exec chgrp root {*}[lmap name [::cg::files $dir] { at $dir $name }]
        exec chown $owner:$group [at $dir globals.php]
        file attributes [at $dir globals.php] -permissions 0640
        exec cp -a $dir $dir.copy
        lappend made $dir.copy
        set as [container mapped]
        ::t::check "in a rootless container, in a set-group-ID folder of an unmapped group, over a 640 file of\
            $owner:$group: the run succeeds" {write $as $dir} [list ok [at $dir globals.php]]
        exec {*}$as cp -- [at $dir P.php] [at $dir.copy globals.php]
        ::t::check "... its owner and group kept, as cp onto it keeps them" {
            list [idsOf [at $dir globals.php]] [idsOf [at $dir.copy globals.php]]
        } [lrepeat 2 [list 00640 [expr {$owner ? $owner : "root"}] [expr {$group ? $group : "root"}]]]
    }
    # A grpid mount (ext4 on a loop device): a file made in its folder of
    # the host's www-data takes that group, as in a set-group-ID folder, the
    # run's own group being one the container maps. The same owners and
    # groups are kept; a file that shows as 65534 fails naming the mount's
    # rule, and under unshare --user --map-user=0, whose run's group is
    # unmapped, that cause with unshare's cure.
    set mount [grpidMount]
    if {$mount eq ""} {
        puts "skipped: the runs on a grpid mount: $why"
    } else {
        try {
            foreach {what as change name result} [list \
                "in a rootless container, over a 640 file of 101000:0" [container mapped] {
                    exec chown 101000:0 [at $dir globals.php]
                } globals.php ok \
                "in a rootless container, over a 640 file of 101000:101000" [container mapped] {
                    exec chown 101000:101000 [at $dir globals.php]
                } globals.php ok \
                "in a rootless container, over a 640 file of root:www-data" [container mapped] {
                    exec chgrp www-data [at $dir globals.php]
                } globals.php "Its group shows as 65534, as its folder's does, which this user namespace does not\
                    map; the mount (grpid) gives new files their folder's group, so the run cannot tell the two\
                    apart; a run outside the namespace, or in one that maps both groups, keeps it." \
                "in unshare --user --map-user=0, over a 640 file of root:www-data" {unshare --user --map-user=0} {
                    exec chgrp www-data [at $dir connect.php]
                } connect.php "Its group shows as 65534, as the run's own group does, which this user namespace\
                    does not map, so the run cannot tell the two apart; a run outside the namespace, or one mapping\
                    the run's group (unshare --map-group=0 or -r, or a gid_map holding it), tells them apart."] {
                set dir [exec mktemp -d -p $mount]
                file attributes $dir -group www-data -permissions 0775
                write {} $dir
                exec chgrp root {*}[lmap file [::cg::files $dir] { at $dir $file }]
                eval $change
                file attributes [at $dir $name] -permissions 0640
                set before [whole $dir]
                exec cp -a $dir $dir.copy
                if {$result eq "ok"} {
                    ::t::check "on a grpid mount, in a folder of an unmapped group, $what: the run succeeds" {
                        write $as $dir
                    } [list ok [at $dir globals.php]]
                    exec {*}$as cp -- [at $dir P.php] [at $dir.copy $name]
                    ::t::check "... its owner and group kept, as cp onto it keeps them" {
                        list [idsOf [at $dir $name]] [idsOf [at $dir.copy $name]]
                    } [lrepeat 2 [lrange [lsearch -inline -index 0 [lindex $before 0] $name] 1 end]]
                } else {
                    ::t::check "on a grpid mount, in a folder of an unmapped group, $what: the run fails naming\
                        the cause" {
                        write $as $dir
                    } [list error "$error '[at $dir $name]' can't be written. $result"]
                    ::t::check "... every file as it was, no temporary entry" {whole $dir} $before
                }
            }
        } finally {
            exec umount $mount
        }
    }
    set capsh [auto_execok capsh]
    if {$capsh eq ""} {
        puts "skipped: the run without CAP_CHOWN: capsh is not installed (libcap2-bin, scripts/install-deps.sh)"
    } else {
        set dir [fresh]
        file attributes $dir -group www-data -permissions 02775
        write {} $dir
        exec chgrp root {*}[lmap name [::cg::files $dir] { at $dir $name }]
        exec chown 101000:101000 [at $dir globals.php]
        set before [whole $dir]
        # The group by its name where the machine names 1001 (a second user's, often).
        set g [expr {[catch {exec getent group 1001} line] ? 1001 : "'[lindex [split $line :] 0]'"}]
        ::t::check "... as root there without CAP_CHOWN over a file of 101000:101000: the run fails naming the capability" {
            write [list {*}[container mapped] {*}$capsh --drop=cap_chown -- -c {"$0" "$@"}] $dir
        } [list error "$error '[at $dir globals.php]' can't be written. Its group $g is one the user 'root' may\
            not give a file without the capability CAP_CHOWN; a run as a member of $g, or with CAP_CHOWN, keeps it."]
        ::t::check "... every file as it was, no temporary entry" {whole $dir} $before
    }

    # A file system's chown answered EINVAL where the namespace maps the
    # file's group, or success without a change: named as the cause.
    if {$strace ne ""} {
        set fsCause "but the file system refuses to give it a group or an owner, as NFS's root_squash does."
        set ignored "but the file system answers a chown with success and does not change the file, as a mount\
            that ignores chown does."
        set byRoot "Its owner and group are ones the user 'root' may give a file,"
        set inGroup {--reuid=daemon --regid=daemon --groups=www-data --inh-caps=+dac_read_search
            --ambient-caps=+dac_read_search}
        # Each case: the command prefix strace runs in, the one it runs the
        # child through, the answer injected.
        foreach {what in through inject change name message} [list \
            "in a rootless container over a file of its group 1001" [container mapped] {} error=EINVAL \
                {exec chgrp 101000 [at $dir connect.php]} connect.php "$byRoot $fsCause" \
            "in a rootless container over a file of its group 1001" [container mapped] {} retval=0 \
                {exec chgrp 101000 [at $dir connect.php]} connect.php "$byRoot $ignored" \
            "as root over a file of the group www-data" {} {} retval=0 \
                {exec chgrp www-data [at $dir connect.php]} connect.php "$byRoot $ignored" \
            "as a member of the group www-data over a file of that group" {} [list setpriv {*}$inGroup] retval=0 {
                exec chown -R daemon:daemon $dir
                exec chgrp www-data [at $dir P.php]
            } P.php "Its group 'www-data' is one the user 'daemon' may give a file, $ignored"] {
            set dir [fresh]
            write {} $dir
            eval $change
            set before [whole $dir]
            ::t::check "every fchown answered $inject, $what: the run fails naming the file system" {
                write [list {*}$in {*}$strace -o /dev/null -e inject=fchown:$inject {*}$through] $dir
            } [list error "$error '[at $dir $name]' can't be written. $message"]
            ::t::check "... every file as it was, no temporary entry" {whole $dir} $before
        }
    }
}

# In the first namespace a file of nobody:nogroup keeps them, with /proc
# readable, and with it covered where the kernel tells the namespace
# (PIDFD_GET_USER_NAMESPACE, Linux 6.11).
# A mount namespace cannot be made where / is no mount point (a chroot).
lassign [split [exec uname -r] .] major minor
set mountFails [catch {exec unshare --mount true} mountFailure]
foreach {what as} [list "" {} ", /proc covered" [covered]] {
    if {$as ne "" && ($major < 6 || ($major == 6 && $minor < 11))} {
        puts "skipped: the run with /proc covered in the first namespace: Linux [exec uname -r] cannot tell it"
        continue
    }
    if {$as ne "" && $mountFails} {
        puts "skipped: the run with /proc covered in the first namespace: a mount namespace cannot be made here\
            ([::t::unshareCause $mountFailure])"
        continue
    }
    set dir [fresh]
    write {} $dir
    exec chown nobody:nogroup [at $dir site.css]
    ::t::check "as root in the first namespace$what over a file of nobody:nogroup: the run succeeds" {
        write $as $dir
    } [list ok [at $dir globals.php]]
    ::t::check "... the file keeps them" {idsOf [at $dir site.css]} {00644 nobody nogroup}
}
foreach dir $made { file delete -force $dir }
::cg::cleanup
