# The private folder of a run's temporary files. It is its owner's as
# made, by the umask it is made under, never by a chmod: under a umask that
# takes the owner's permissions away, in a set-group-ID folder of another
# group, it keeps the set-group-ID bit, every file gets the group a plain
# write there gives, and a chmod that fails (as on a file system without
# permissions) fails nothing. It is removed from the directory it was made
# in: an output folder moved away mid-run, a new one made at its path,
# keeps no temporary entry, nor does the new one. In a folder where a new
# file gets its owner's bits whatever the umask, as on FAT through FUSE
# (every file 0700, fchmod answering ENOSYS), a failing fchmod fails a
# file only when the file has not got its permissions already.
source [file join [file dirname [info script]] killed_run_child.tcl]
set root [::kr::site]
set siteFiles {P.php Q.php connect.php globals.php meta.dat navigationbar.php site.css}
proc groups {dir names} { lmap n $names { file attributes [file join $dir $n] -group } }
proc modes {dir names} { lmap n $names { file attributes [file join $dir $n] -permissions } }

set strace [auto_execok strace]
::t::true "strace is installed (scripts/install-deps.sh)" {expr {$strace ne ""}}
# A group other than the process's own that it may give a file: any, as
# root; one of the user's other groups, as another user.
set others [expr {[exec id -u] == 0 ? [lmap line [split [exec getent group] \n] {
    lindex [split $line :] 0
}] : [exec id -Gn]}]
set group [lindex [lmap name $others {
    if {$name eq [exec id -gn]} continue
    set name
}] 0]
if {$group eq ""} {
    puts "skipped: the runs in a set-group-ID folder of another group: the user [exec id -un] is a member of no\
        group but [exec id -gn]"
} else {
    # A fresh set-group-ID folder of that group.
    proc setgidDir {} {
        set dir [::cg::freshDir]
        file attributes $dir -group $::group -permissions 02775
        return $dir
    }
    set dir [setgidDir]
    exec sh -c {umask 0277 && echo plain > "$1"} sh [file join $dir plain.txt]
    set plain [file attributes [file join $dir plain.txt] -group]
    file delete [file join $dir plain.txt]
    ::t::check "a plain write under umask 0277 in a set-group-ID folder of another group gets its group" {
        set plain
    } $group
    if {$strace ne ""} {
        # Killed at the umask put back once the folder is made: the folder as made.
        ::t::check "a run under umask 0277 killed once its folder is made" {
            ::kr::child 0277 $dir -o /dev/null -e inject=umask:signal=KILL:when=4
        } SIGKILL
        set temps [lsearch -all -inline [::cg::files $dir] .vltmp.*]
        ::t::check "... leaves the folder its owner's only, the set-group-ID bit and group kept" {
            list [llength $temps] [modes $dir $temps] [groups $dir $temps]
        } [list 1 042700 $group]
        set failing {-o /dev/null -e inject=chmod,fchmod,fchmodat:error=ENOSYS}
        ::t::check "a run under umask 0277 with every chmod failing succeeds" {
            ::kr::child 0277 $dir {*}$failing
        } [list ok [file join $dir globals.php]]
        ::t::check "... its files have the group a plain write gives, a new file's permissions, no temporary entry" {
            list [::cg::files $dir] [lsort -unique [groups $dir $siteFiles]] [lsort -unique [modes $dir $siteFiles]]
        } [list $siteFiles $plain 00400]
        ::t::check "... and over them" {::kr::child 0277 $dir {*}$failing} [list ok [file join $dir globals.php]]
        ::t::check "... the same" {
            list [::cg::files $dir] [lsort -unique [groups $dir $siteFiles]] [lsort -unique [modes $dir $siteFiles]]
        } [list $siteFiles $plain 00400]
        foreach mask {022 077 0177 0377 0777} {
            set dir [setgidDir]
            ::t::check "under umask $mask a run's files in the set-group-ID folder get its group" {
                list [::kr::child $mask $dir -o /dev/null] [lsort -unique [groups $dir $siteFiles]]
            } [list [list ok [file join $dir globals.php]] $plain]
        }
    }
}

# A folder whose default ACL gives a new file its owner's bits whatever
# the umask, under umask 0277 with fchmod failing as FUSE fails it on FAT.
set setfacl [auto_execok setfacl]
::t::true "setfacl is installed (scripts/install-deps.sh)" {expr {$setfacl ne ""}}
if {$strace ne "" && $setfacl ne ""} {
    set dir [::cg::freshDir]
    exec {*}$setfacl -d -m u::rwx,g::---,o::--- $dir
    set fchmodFails {-o /dev/null -e inject=fchmod:error=ENOSYS}
    ::t::check "a first run under umask 0277 in a folder whose default ACL gives the owner's bits" {
        list [::kr::child 0277 $dir -o /dev/null] [lsort -unique [modes $dir $siteFiles]]
    } [list [list ok [file join $dir globals.php]] 00600]
    foreach name $siteFiles { file attributes [file join $dir $name] -permissions 0700 }
    ::t::check "... over its files made 0700, fchmod failing: the run succeeds" {
        ::kr::child 0277 $dir {*}$fchmodFails
    } [list ok [file join $dir globals.php]]
    ::t::check "... every file 0700, no temporary entry" {
        list [::cg::files $dir] [lsort -unique [modes $dir $siteFiles]]
    } [list $siteFiles 00700]
    foreach name $siteFiles { file attributes [file join $dir $name] -permissions 0644 }
    set before [::kr::state $dir]
    ::t::check "... over files of 0644, which a temporary file there cannot get: the run fails naming the file" {
        ::kr::child 0277 $dir {*}$fchmodFails
    } [list error "Error during function execution: output file '[file join $dir connect.php]' can't be written."]
    ::t::check "... every file as it was, no temporary entry" {expr {[::kr::state $dir] eq $before}} 1
}

# The output folder moved at a call-back of the scripts once the run's
# folder is made (the site's first files written), a new one made at its
# path: the run writes its other files into the new one.
set dir [::cg::freshDir]
set moved $dir-moved
::rec::answer getErrorLink {
    if {![file exists $::moved]} {
        set ::madeBefore [lsearch -all -inline [::cg::files $::dir] .vltmp.*]
        file rename $::dir $::moved
        file mkdir $::dir
    }
    return login
}
::t::check "a run whose output folder is moved in mid-run, a new one made at its path" {
    lindex [::cg::run $root $dir] 0
} ok
::cg::answers
::t::check "... had its folder made there" {llength $madeBefore} 1
::t::check "... leaves no temporary entry in the moved folder nor in the new one" {
    list [lsearch -all -inline [::cg::files $moved] .vltmp.*] [lsearch -all -inline [::cg::files $dir] .vltmp.*]
} {{} {}}
::t::check "... the files written before in the moved one, the others in the new one" {
    list [::cg::files $moved] [::cg::files $dir]
} {{connect.php meta.dat navigationbar.php site.css} {P.php Q.php globals.php}}
file delete -force $moved
::cg::cleanup
