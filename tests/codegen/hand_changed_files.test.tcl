# Site files an operator changed by hand: a run gives every file the
# permissions, owner, group and access ACL that a plain write over it (cp
# onto the file) gives, so that the web server's user reads after the run
# what it read before; the oracle is a real cp onto a copy of the site. A
# group the running user may not give a file fails that file with its
# name, its group and what keeps it, no file changed, and one of the
# user's other groups is kept; a file of another owner becomes the user's,
# its group and permissions kept; set-ID bits are as cp by the running
# user leaves them. Where setting the ACL fails, a file that has it
# already goes on, another fails. In a user namespace, a group that shows
# as the overflow id (65534, which stands for every id the namespace does
# not map, also in one that maps 65534 itself, as a rootless container's
# does) or an ACL entry the namespace does not map fails that file with
# that cause, an owner it does not map is given up; root without
# CAP_CHOWN is told the capability. A file system that refuses a chown
# the user may make (a stand-in: strace failing every fchown with EPERM)
# is named as the cause; an EINVAL there, outside a user namespace, fails
# the file.
source [file join [file dirname [info script]] killed_run_child.tcl]
set siteFiles {P.php Q.php connect.php globals.php meta.dat navigationbar.php site.css}
if {[exec id -u] != 0} {
    puts "skipped: the test: not root (it sets groups, owners and ACLs and runs the generator as another user)"
    return
}
set setfacl [auto_execok setfacl]
::t::true "setfacl and getfacl are installed (scripts/install-deps.sh)" {
    expr {$setfacl ne "" && [auto_execok getfacl] ne ""}
}
if {$setfacl eq ""} {
    return
}

# Folders under the system's temporary folder, which every user can pass.
set made {}
proc fresh {} {
    set dir [exec mktemp -d]
    file attributes $dir -permissions 0755
    lappend ::made $dir
    return $dir
}
proc at {dir name} { file join $dir $name }
# The child run from a copy that the other users running it may read.
::kr::copy [fresh]
# The permissions, owner, group and access ACL of each of the files.
proc attrs {args} {
    set acls [exec getfacl --omit-header --absolute-names --no-effective -- {*}$args]
    lmap path $args acl [split [string map {\n\n \x01} $acls] \x01] {
        list [file attributes $path -permissions] [file attributes $path -owner] [file attributes $path -group] \
            [join [split [string trim $acl] \n] ,]
    }
}
proc attrsOf {dir} { attrs {*}[lmap name $::siteFiles { at $dir $name }] }
# The site written into dir by a child under umask mask, as the user the
# setpriv options name (root without any): the child's first line.
proc run {mask dir args} { runIn [expr {[llength $args] ? [list setpriv {*}$args] : {}}] $mask $dir }
# The same, the child run through the command prefix as.
proc runIn {as mask dir} {
    catch {exec sh -c {umask "$1" && shift && exec "$@"} sh $mask {*}$as {*}$::kr::command $dir} out
    return [lindex [split $out \n] 0]
}
# The site written into dir through the command prefix as, beside cp by
# as of a page onto site.css of dir.copy, a copy of dir made before: the
# run's first line.
proc runBesideCp {as dir} {
    lappend ::made $dir.copy
    exec cp -a $dir $dir.copy
    set result [runIn $as 022 $dir]
    exec {*}$as cp -- [at $dir P.php] [at $dir.copy site.css]
    return $result
}
# The files of dir that user reads.
proc readers {user dir} {
    split [exec setpriv --reuid=$user --regid=$user --init-groups sh -c {
        cd "$1" && shift && for f; do cat -- "$f" >/dev/null 2>&1 && echo "$f"; done; true
    } sh $dir {*}$::siteFiles] \n
}
# Each case: a folder made as prepare makes it, the site written under
# umask mask, the operator's changes (the folder as dir), the web server's
# user. The site is copied with everything kept, written again, and each
# of its files written by cp over its copy.
set cases {
    "the site given the web server's group, one file its user too" 027 {} {
        exec chgrp -R www-data $dir
        file attributes [at $dir site.css] -owner www-data
    } www-data
    "a named user's ACL entry added" 022 {} {
        file attributes [at $dir connect.php] -permissions 0600
        exec setfacl -m u:daemon:r-- [at $dir connect.php]
        exec setfacl -m g:www-data:rw- [at $dir P.php]
    } daemon
    "ACLs removed in a folder with a default ACL" 022 {
        exec setfacl -d -m u::rwx,g::r-x,o::---,u:daemon:r-x $dir
    } {
        exec setfacl -b [at $dir connect.php]
        exec setfacl -b [at $dir P.php]
        file attributes [at $dir P.php] -permissions 0644
    } daemon
}
foreach mask {022 077 0277} {
    lappend cases "a set-group-ID folder under umask $mask" $mask {
        file attributes $dir -group www-data -permissions 02755
    } {
        file attributes [at $dir connect.php] -permissions 0640
        file attributes [at $dir P.php] -group daemon -permissions 0640
    } www-data
}
foreach {what mask prepare change user} $cases {
    set dir [fresh]
    eval $prepare
    set first [run $mask $dir]
    eval $change
    set copy $dir.copy
    lappend made $copy
    exec cp -a $dir $copy
    set read [readers $user $dir]
    set ok [list ok [at $dir globals.php]]
    ::t::check "$what: the first run and the one over the changed files" {list $first [run $mask $dir]} [list $ok $ok]
    foreach name $siteFiles { exec cp -- [at $dir $name] [at $copy $name] }
    ::t::check "... every file has what cp over it gives" {attrsOf $dir} [attrsOf $copy]
    ::t::check "... $user reads what it read before" {readers $user $dir} $read
    ::t::check "... no temporary entry" {::cg::files $dir} $siteFiles
}
# What the first cases rest on: the web server read the files before.
::t::check "the web server's user read every file given its group" {
    set dir [fresh]
    run 027 $dir
    exec chgrp -R www-data $dir
    readers www-data $dir
} $siteFiles

# The generator run as daemon in its folder, which it may read the build
# from.
set asDaemon {--reuid=daemon --regid=daemon --clear-groups --inh-caps=+dac_read_search --ambient-caps=+dac_read_search}
set dir [fresh]
file attributes $dir -owner daemon -group daemon
::t::check "a run as another user" {run 022 $dir {*}$asDaemon} [list ok [at $dir globals.php]]
# An earlier site's page, given a group the user is not in, one with a
# name and one without.
foreach {group named} {www-data 'www-data' 4242 4242} {
    file attributes [at $dir P.php] -group $group -permissions 0640
    set fd [open [at $dir P.php] a]
    puts $fd "<?php // the earlier site's ?>"
    close $fd
    set before [list [attrsOf $dir] [::kr::state $dir]]
    ::t::check "... over a file of group $group, which the user is not in: the run fails naming the file, its group and what keeps it" {
        run 022 $dir {*}$asDaemon
    } [list error "Error during function execution: output file '[at $dir P.php]' can't be written.\
        Its group $named is one the user 'daemon' may not give a file; a run as a member of $named, or as root, keeps it."]
    ::t::check "... every file as it was, the earlier site's page its bytes, mode and group among them; no temporary entry" {
        list [attrsOf $dir] [::kr::state $dir]
    } $before
}
file attributes [at $dir P.php] -group www-data
set inGroup [lreplace $asDaemon 2 2 --groups=www-data]
::t::check "... as a user in that group too: the run succeeds" {run 022 $dir {*}$inGroup} [list ok [at $dir globals.php]]
::t::check "... the file keeps its group and permissions, the web server's user reads it" {
    list [lrange [lindex [attrs [at $dir P.php]] 0] 0 2] [expr {"P.php" in [readers www-data $dir]}]
} {{00640 daemon www-data} 1}
file attributes [at $dir P.php] -group daemon
file attributes [at $dir site.css] -owner www-data -permissions 0664
::t::check "... over a file of another owner: the run succeeds" {run 022 $dir {*}$asDaemon} \
    [list ok [at $dir globals.php]]
::t::check "... the file the user's, its group and permissions kept" {
    lrange [lindex [attrs [at $dir site.css]] 0] 0 2
} {00664 daemon daemon}

# Set-ID bits as a plain write (cp onto the file) by the running user
# leaves them: daemon's write clears the set-user-ID bit, and the
# set-group-ID bit where the group may execute; root's keeps both.
set setIds {P.php 04755 Q.php 02755 connect.php 06750 site.css 02745}
foreach {who as modes} [list \
    daemon $asDaemon {P.php 00755 Q.php 00755 connect.php 00750 site.css 02745} \
    root {} {P.php 04755 Q.php 02755 connect.php 06750 site.css 02745}] {
    set dir [fresh]
    file attributes $dir -owner $who -group $who
    run 022 $dir {*}$as
    dict for {name mode} $setIds { file attributes [at $dir $name] -permissions $mode }
    set copy $dir.copy
    lappend made $copy
    exec cp -a $dir $copy
    ::t::check "a run as $who over files with set-ID bits" {run 022 $dir {*}$as} [list ok [at $dir globals.php]]
    set cp [expr {[llength $as] ? [list setpriv {*}$as cp] : "cp"}]
    dict for {name mode} $setIds { exec {*}$cp -- [at $dir $name] [at $copy $name] }
    ::t::check "... leaves their permissions as cp onto them by $who does" {
        list [dict map {name mode} $setIds { file attributes [at $dir $name] -permissions }] \
            [attrs {*}[lmap name [dict keys $setIds] { at $dir $name }]]
    } [list $modes [attrs {*}[lmap name [dict keys $setIds] { at $copy $name }]]]
}

# In a user namespace that maps root alone, as rootless containers run:
# the host's www-data and daemon are ids it does not map (a file's group
# shows as 65534, an ACL's entry as 4294967295), which fchown and
# fsetxattr refuse with EINVAL. The namespace of a rootless container
# (mapsContainer) maps 65534 too, the host's 165533: there fchown gives a
# file that shows as 65534 the host's 165533, which is not its group.
set inNamespace {unshare --user --map-root-user}
set error "Error during function execution: output file"
set cause "has no mapping in this user namespace; a run in a namespace that maps it keeps it."
set overflowCause "Its group shows as 65534, which this user namespace also gives every group it does not map;\
    a run outside the namespace, or in one that maps the file's group, keeps it."
set namespaces [expr {![catch {exec {*}$inNamespace true} why]}]
# A command prefix that runs its command in a new user namespace with the
# map (uid_map's and gid_map's lines, \n between them), written by the
# process that made it, as root may.
proc mapping {map} {
    list timeout 60 sh -c {
        map=$1 && shift
        t=$(mktemp -d) || exit 1
        trap 'rm -rf "$t"' EXIT
        trap 'exit 124' TERM
        mkfifo "$t/ready" "$t/go" || exit 1
        unshare --user sh -c 'echo $$ >"$0/ready" && read x <"$0/go" && exec "$@"' "$t" "$@" &
        read pid <"$t/ready"
        printf "$map" >/proc/$pid/uid_map && printf "$map" >/proc/$pid/gid_map
        echo go >"$t/go"
        rm -rf "$t"
        wait $!
    } sh $map
}
set mapsContainer [mapping {0 0 1\n1 100000 65536\n}]
if {!$namespaces} {
    puts "skipped: the runs in a user namespace: $inNamespace fails here ([::t::unshareCause $why user])"
} elseif {[catch {exec {*}$mapsContainer true} why]} {
    set namespaces 0
    puts "skipped: the runs in a user namespace: one that maps 65534 cannot be made here ([::t::unshareCause $why user])"
} else {
    # A plain user of the container's namespace: its id 1, the host's 100000;
# the site's folder and its other files its own group.
    set containerUser [list {*}$mapsContainer setpriv --reuid=1 --regid=1 --clear-groups]
    foreach {what as change name message} [list \
        "a file of the group www-data" $inNamespace \
            {file attributes [at $dir connect.php] -group www-data -permissions 0640} connect.php $overflowCause \
        "a file with an ACL entry of the user daemon" $inNamespace {exec setfacl -m u:daemon:r-- [at $dir P.php]} \
            P.php "Its access ACL names the user 4294967295, which $cause" \
        "a file with an ACL entry of the group www-data" $inNamespace {exec setfacl -m g:www-data:r-- [at $dir P.php]} \
            P.php "Its access ACL names the group 4294967295, which $cause" \
        "a file of the group www-data, the namespace mapping 65534" $mapsContainer \
            {file attributes [at $dir connect.php] -group www-data -permissions 0640} connect.php $overflowCause \
        "a file of the group www-data, the namespace mapping 65534, as a plain user there" $containerUser {
            exec chown 100000 $dir
            exec chgrp -R 100000 $dir
            file attributes [at $dir connect.php] -group www-data -permissions 0640
        } connect.php $overflowCause \
        "a file of the group daemon in a set-group-ID folder of the group www-data, the namespace mapping 65534" \
            $mapsContainer {
            file attributes $dir -group www-data -permissions 02755
            file attributes [at $dir connect.php] -group daemon -permissions 0640
        } connect.php $overflowCause \
        "a file with an ACL entry of the group www-data, the namespace mapping 65534" $mapsContainer \
            {exec setfacl -m g:www-data:r-- [at $dir P.php]} P.php "Its access ACL names the group 4294967295, which $cause"] {
        set dir [fresh]
        run 022 $dir
        eval $change
        set before [list [attrsOf $dir] [::kr::state $dir]]
        ::t::check "in a user namespace over $what, unmapped: the run fails naming the file and the cause" {
            runIn $as 022 $dir
        } [list error "$error '[at $dir $name]' can't be written. $message"]
        ::t::check "... every file as it was, no temporary entry" {list [attrsOf $dir] [::kr::state $dir]} $before
    }
    # An owner it does not map given up, as a plain user's run gives it up;
    # cp writes the file through its group's permissions.
    foreach {what as} [list "" $inNamespace ", the namespace mapping 65534" $mapsContainer] {
        set dir [fresh]
        run 022 $dir
        file attributes [at $dir site.css] -owner daemon -permissions 0664
        ::t::check "in a user namespace$what over a 664 file of the owner daemon, unmapped: the run succeeds" {
            runBesideCp $as $dir
        } [list ok [at $dir globals.php]]
        set copy $dir.copy
        ::t::check "... the file root's" {file attributes [at $dir site.css] -owner} root
        ::t::check "... its permissions, group and ACL those cp in the namespace leaves" {
            lreplace [lindex [attrs [at $dir site.css]] 0] 1 1
        } [lreplace [lindex [attrs [at $copy site.css]] 0] 1 1]
    }
    # An ACL shows an unmapped id as 4294967295: its entry of 65534 is the
    # container's own, the host's 165533, and is kept.
    set dir [fresh]
    run 022 $dir
    exec setfacl -m g:165533:r-- [at $dir P.php]
    set before [attrs [at $dir P.php]]
    ::t::check "in a user namespace mapping 65534 over a file with an ACL entry of its 65534: the run succeeds" {
        runIn $mapsContainer 022 $dir
    } [list ok [at $dir globals.php]]
    ::t::check "... the entry kept" {attrs [at $dir P.php]} $before
}

# Root without CAP_CHOWN may give a file none of its groups: told so.
set capsh [auto_execok capsh]
if {$capsh eq ""} {
    puts "skipped: the run without CAP_CHOWN: capsh is not installed (libcap2-bin, scripts/install-deps.sh)"
} else {
    set withoutChown [list {*}$capsh --drop=cap_chown -- -c {"$0" "$@"}]
    set dir [fresh]
    run 022 $dir
    file attributes [at $dir connect.php] -group www-data
    set before [list [attrsOf $dir] [::kr::state $dir]]
    ::t::check "as root without CAP_CHOWN over a file of group www-data: the run fails naming the capability" {
        runIn $withoutChown 022 $dir
    } [list error "$error '[at $dir connect.php]' can't be written. Its group 'www-data' is one the user\
        'root' may not give a file without the capability CAP_CHOWN; a run as a member of 'www-data', or with CAP_CHOWN, keeps it."]
    ::t::check "... every file as it was, no temporary entry" {list [attrsOf $dir] [::kr::state $dir]} $before
}

# The set-group-ID bit of a file whose group is not one of the user's, as
# cp by the user leaves it: cleared unless the user has CAP_FSETID over
# the file, which root in a user namespace has only over a file whose
# owner and group the namespace maps. The namespace maps the ids 0 to 9
# (daemon among them, www-data not), written by the process that made it.
set mapsTen [mapping {0 0 10\n}]
set setGid [list \
    "daemon over a file of group www-data, given by a set-group-ID folder" [list setpriv {*}$asDaemon] \
        {daemon www-data 02755} {daemon www-data 02745} 00745 \
    "root in a namespace over a file of group daemon, the owner unmapped" $mapsTen \
        {root root 0755} {www-data daemon 02767} 00767 \
    "root in a namespace over a file of group daemon, the owner mapped" $mapsTen \
        {root root 0755} {daemon daemon 02767} 02767 \
    "root in a namespace over a file of its group root, the owner unmapped" $mapsTen \
        {root root 0755} {www-data root 02765} 02765]
foreach {what as folder file mode} $setGid {
    if {$as eq $mapsTen && !$namespaces} {
        continue
    }
    set dir [fresh]
    lassign $folder owner group permissions
    file attributes $dir -owner $owner -group $group -permissions $permissions
    runIn $as 022 $dir
    lassign $file owner group permissions
    file attributes [at $dir site.css] -owner $owner -group $group -permissions $permissions
    ::t::check "$what, mode [lindex $file 2]: the run succeeds" {runBesideCp $as $dir} [list ok [at $dir globals.php]]
    ::t::check "... its permissions those cp onto it by that user leaves" {
        list [file attributes [at $dir site.css] -permissions] [file attributes [at $dir.copy site.css] -permissions]
    } [list $mode $mode]
}

# Setting the ACL refused, as by a file system that keeps none.
set strace [auto_execok strace]
::t::true "strace is installed (scripts/install-deps.sh)" {expr {$strace ne ""}}
if {$strace ne ""} {
    set dir [fresh]
    exec setfacl -d -m u:daemon:r-- $dir
    run 022 $dir
    set refused [list -o /dev/null -e inject=fsetxattr:error=EOPNOTSUPP]
    ::t::check "setting the ACL refused over files that have the one they get anyway: the run succeeds" {
        ::kr::child 022 $dir {*}$refused
    } [list ok [at $dir globals.php]]
    exec setfacl -m u:www-data:r-- [at $dir connect.php]
    set before [list [attrsOf $dir] [::kr::state $dir]]
    ::t::check "... over a file with an entry added: the run fails naming it" {::kr::child 022 $dir {*}$refused} \
        [list error "Error during function execution: output file '[at $dir connect.php]' can't be written."]
    ::t::check "... every file as it was, no temporary entry" {list [attrsOf $dir] [::kr::state $dir]} $before

    # A file system that refuses every chown (the stand-in: strace failing
    # every fchown with EPERM, as NFS's root_squash refuses root's): root
    # with CAP_CHOWN, and a member of the file's group, are told the file
    # system's refusal, no file changed. Outside a user namespace an EINVAL
    # fails the file, a foreign owner not given up.
    set fsCause "but the file system refuses to give it a group or an owner, as NFS's root_squash does."
    set byRoot "Its owner and group are ones the user 'root' may give a file, $fsCause"
    foreach {what as errno change name message} [list \
        "as root over a file of the group www-data" {} EPERM \
            {file attributes [at $dir connect.php] -group www-data} connect.php $byRoot \
        "as root over a file of the owner daemon" {} EPERM \
            {file attributes [at $dir site.css] -owner daemon} site.css $byRoot \
        "as a member of the group www-data over a file of that group" [list setpriv {*}$inGroup] EPERM {
            file attributes $dir -owner daemon -group daemon
            exec chown -R daemon:daemon $dir
            file attributes [at $dir P.php] -group www-data
        } P.php "Its group 'www-data' is one the user 'daemon' may give a file, $fsCause" \
        "as root over a file of the owner daemon, EINVAL" {} EINVAL \
            {file attributes [at $dir site.css] -owner daemon} site.css ""] {
        set dir [fresh]
        run 022 $dir
        eval $change
        set before [list [attrsOf $dir] [::kr::state $dir]]
        ::t::check "every chown refused with $errno, $what: the run fails naming the file[expr {$message eq "" ? "" : " and the file system"}]" {
            ::kr::child 022 $dir -o /dev/null -e inject=fchown:error=$errno {*}$as
        } [list error [string trimright "$error '[at $dir $name]' can't be written. $message"]]
        ::t::check "... every file as it was, no temporary entry" {list [attrsOf $dir] [::kr::state $dir]} $before
    }
}
foreach dir $made { file delete -force $dir }
::cg::cleanup
