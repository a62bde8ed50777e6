# docs/serving.md's step 8 lines of the site's own password, taken from the
# guide and run by bash and by dash, as Debian's /bin/sh: its line making
# root's file of the password (mode 600, also over a file of mode 644
# there before) and its lines writing the password into copies of the
# example's generated connect.php and dbinit.php. Each password, step 4's
# and those holding what PHP, sed or a shell read otherwise, stands in every
# password line of both files as a plain PHP text of its bytes (the
# tokenizer's reading), and is what connect() hands the connection when
# the files run, none of it run as code. A file that holds no password or
# more than one line is refused with the message naming it, both files
# left byte for byte; so is it by the lines making the database's user,
# before they run mariadb. Those lines hand mariadb the password's hash
# (its bytes' SHA-1 of SHA-1, as PHP computes it) and no piece of the
# password, which a failing statement would print. The line writing the
# database's machine writes it into every host line of both, the indented
# one too.
source [file join [file dirname [info script]] fpmlib.tcl]

# Every password line's text in each file, in hex, "not a plain text" for
# one that is not a single constant; then, with the files run, what
# connect() hands mysql_pconnect, in hex.
set reader {<?php
foreach (array_slice($argv, 1) as $file) {
    $tokens = token_get_all(file_get_contents($file));
    $found = array();
    foreach ($tokens as $i => $t) {
        if (is_array($t) && $t[0] === T_VARIABLE && $t[1] === '$password' && $tokens[$i + 1] === '=') {
            $v = $tokens[$i + 2];
            $found[] = is_array($v) && $v[0] === T_CONSTANT_ENCAPSED_STRING ? bin2hex(eval("return $v[1];")) : "not a plain text";
        }
    }
    echo implode(" ", $found), "\n";
}
}
set stub {<?php
function mysql_pconnect($host, $user, $password) { echo bin2hex($password), "\n"; exit(0); }
}

proc bytes {path} {
    set f [open $path rb]
    set b [read $f]
    close $f
    return $b
}
proc writeBytes {path bytes} {
    set f [open $path wb]
    puts -nonewline $f $bytes
    close $f
}
proc hex {bytes} { binary scan $bytes H* h; return $h }
# Runs the lines by the shell in the folder, stdin from the file: status and output.
proc run {shell lines folder {input /dev/null}} {
    set status [catch {exec $shell -c "cd $folder && $lines" < $input 2>@1} out]
    list $status [string map {"\nchild process exited abnormally" ""} $out]
}

# In the site's folder: what connect() of connect.php and of dbinit.php
# (run as `dbinit.php create`) hands mysql_pconnect, in hex, and whether a
# file MARK was made there.
proc runFiles {site} {
    set was [pwd]
    cd $site
    try {
        list [exec php -r "function mysql_pconnect(\$h, \$u, \$p) { echo bin2hex(\$p); exit(0); } include 'connect.php'; connect();" 2>@1] \
            [exec php -d auto_prepend_file=[file join $::site::dir stub.php] dbinit.php create 2>@1] [file exists MARK]
    } finally {
        cd $was
    }
}

unset -nocomplain ::env(SITE_KEY)
file mkdir $::site::dir
try {
    set pristine [file join $::site::dir pristine]
    file mkdir $pristine
    ::t::check "the example is generated" {lindex [::cg::run [dict get [::cg::exampleSite] root] $pristine] 0} ok
    set site [file join $::site::dir site]
    set passwordFile [file join $::site::dir dbpassword]
    set input [file join $::site::dir input]
    writeBytes [file join $::site::dir reader.php] $reader
    writeBytes [file join $::site::dir stub.php] $stub
    set makeFile [::fpm::ours [::fpm::readmeBlock "install -m 600 /dev/null /root/shop-dbpassword*"]]
    set lines [::fpm::ours [::fpm::readmeBlock "*sed -i -f - *"] $site]
    set stepFour [exec bash -c [join [::fpm::readmeBlock "*/dev/urandom*"] \n]]
    set userLines [lmap pattern {"*CREATE USER*webshop@localhost*" "*CREATE USER*webshop@192.0.2.1*"} {
        ::fpm::ours [::fpm::readmeBlock $pattern]
    }]
    set stand [file join $::site::dir bin]
    file mkdir $stand
    writeBytes [file join $stand mariadb] "#!/bin/sh\ntouch [file join $::site::dir ran]\ncat > [file join $::site::dir sql]\n"
    file attributes [file join $stand mariadb] -permissions 0755

    # The passwords, as bytes: step 4's and those of a password manager.
    set passwords [list $stepFour a/b a&b {a\b} {it's} {say "hi"} {$HOME} {${x}} {{x}} {#x} {a,b} {two words} \
        { lead and trail } {{${touch("MARK")}}} {"; touch("MARK"); $x="} {\1\n\\&} \
        [encoding convertto utf-8 {/&\'"${}#, Grüße}] "caf\xe9"]
    set hashes {}
    foreach shell {bash /bin/dash} {
        foreach password $passwords {
            file delete -force $site $passwordFile
            file copy $pristine $site
            writeBytes $passwordFile x
            file attributes $passwordFile -permissions 0644
            writeBytes $input $password\n
            set want [hex $password]
            ::t::check "$shell: serving.md's line makes root's file of [list $password], mode 600 over a file of 644" {
                list [run $shell $makeFile $::site::dir $input] [file attributes $passwordFile -permissions] \
                    [expr {[bytes $passwordFile] eq "$password\n"}]
            } {{0 {}} 00600 1}
            ::t::check "$shell: serving.md's password lines write [list $password] into every password line of both" {
                list [run $shell $lines $::site::dir] \
                    [exec php [file join $::site::dir reader.php] [file join $site connect.php] [file join $site dbinit.php]]
            } [list {0 {}} "$want\n$want $want"]
            ::t::check "... as what connect() of each hands the connection, nothing of it run" {
                runFiles $site
            } [list $want $want 0]
            # The SQL that the lines making the user hand mariadb, which its
            # batch mode prints whole where a statement fails: the
            # password's hash, and no piece of the password.
            # (bash runs step 8's, dash the one database's: site_database_steps
            # runs both by both on a server.)
            if {![dict exists $hashes $password]} {
                dict set hashes $password [exec php -r {echo "*", strtoupper(sha1(sha1(rtrim(file_get_contents($argv[1]), "\n"), true)));} $passwordFile]
            }
            set hash [dict get $hashes $password]
            foreach create [list [lindex $userLines [expr {$shell eq "bash" ? 0 : 1}]]] {
                file delete -force [file join $::site::dir sql]
                ::t::check "$shell: serving.md's line making the user [lindex [regexp -inline {webshop@[^ ]*} $create] 0] hands mariadb the hash of [list $password] alone" {
                    set out [run $shell "PATH=$stand:\$PATH; $create" $::site::dir]
                    set sql [bytes [file join $::site::dir sql]]
                    list $out [regexp -all "IDENTIFIED BY PASSWORD '[string map {* \\*} $hash]'" $sql] \
                        [::fpm::pieces $password [string map [list $hash HASH] $sql]]
                } {{0 {}} 2 {}}
            }
        }
        # No password, or more than one line: refused, both files unchanged.
        foreach {what content} {"an empty file" "" "an empty line" "\n" "two lines" "a\nb\n"} {
            file delete -force $site
            file copy $pristine $site
            writeBytes $passwordFile $content
            ::t::check "$shell: serving.md's password lines refuse $what, naming the file; both files unchanged" {
                list [run $shell $lines $::site::dir] \
                    [expr {[bytes [file join $site connect.php]] eq [bytes [file join $pristine connect.php]]}] \
                    [expr {[bytes [file join $site dbinit.php]] eq [bytes [file join $pristine dbinit.php]]}]
            } [list [list 1 "$passwordFile: want the password as its one line, and not empty"] 1 1]
        }
        # The line writing the database's machine: every host line of both.
        file delete -force $site
        file copy $pristine $site
        ::t::check "$shell: serving.md's line of the database's machine writes it into every host line of both" {
            list [run $shell [::fpm::ours [::fpm::readmeBlock {sed -i 's/^*$host=*}] $site] $::site::dir] \
                [lsort -unique [regexp -all -inline -line {^ *\$host=.*$} \
                    "[bytes [file join $site connect.php]]\n[bytes [file join $site dbinit.php]]"]]
        } [list {0 {}} [list {   $host="192.0.2.5";} {$host="192.0.2.5";}]]
        # The lines making the database's user, on a stand-in mariadb that
        # notes whether it ran: no file, an empty one or two lines refused
        # before it, so that no user gets an empty password.
        foreach create $userLines {
            set pattern [lindex [regexp -inline {webshop@[^ ]*} $create] 0]
            foreach {what content} {"no file" - "an empty file" "" "an empty line" "\n" "two lines" "a\nb\n"} {
                file delete -force $passwordFile [file join $::site::dir ran]
                if {$content ne "-"} { writeBytes $passwordFile $content }
                # Its last line (grep names a missing file first).
                ::t::check "$shell: serving.md's line making the user $pattern refuses $what, naming the file" {
                    lassign [run $shell "PATH=$stand:\$PATH; $create" $::site::dir] status out
                    list $status [lindex [split $out \n] end] [file exists [file join $::site::dir ran]]
                } [list 1 "$passwordFile: want the password as its one line, and not empty" 0]
            }
        }
    }
} finally {
    ::site::finish
}
