# Models the generator refuses before it writes any file: two elements
# that would write one file, an element that would write a file the site
# itself writes, a role whose name cannot stand in a blank-separated
# role list, an image's name a server reads otherwise, a field or page
# parameter that PHP reads as an array, as a name the site's forms send
# themselves or that holds a control character, a password field of a
# form sent to a page, and an SQL text with a parameter right after a
# backslash in a literal. Each refusal names what collides; the directory
# stays empty.
source [file join [file dirname [info script]] cglib.tcl]

# A site with the targets {kind name ...} (page or action) and the roles.
proc targets {targets {roles {}}} {
    set s [::cg::site]
    set zone [dict get $s zone]
    set home [::cg::page $zone start]
    foreach {kind name} $targets {
        if {$kind eq "page"} { ::cg::page $zone $name } else { ::cg::action $zone $name $home }
    }
    foreach r $roles { ::cg::add [dict get $s app] roles [::cg::new WebRole name $r] }
    return [dict get $s root]
}
# Runs the generator on the model into a fresh directory: the result and
# the files the run left.
proc refused {targets {roles {}}} {
    set dir [::cg::freshDir]
    lassign [::cg::run [targets $targets $roles] $dir] status message
    list $status [string map {"Error during function execution: " ""} $message] [::cg::files $dir]
}

::t::cases "refused before any file" {
    {refused {page connect}} ok
        {error {the page 'connect' would write the file 'connect.php', which the site itself writes} {}}
    {refused {page globals}} ok
        {error {the page 'globals' would write the file 'globals.php', which the site itself writes} {}}
    {refused {action navigationbar}} ok
        {error {the action 'navigationbar' would write the file 'navigationbar.php', which the site itself writes} {}}
    {refused {page dbinit}} ok
        {error {the page 'dbinit' would write the file 'dbinit.php', which the site itself writes} {}}
    {refused {page home page home}} ok
        {error {the page 'home' and the page 'home' would both write the file 'home.php'} {}}
    {refused {page Home action home}} ok
        {error {the page 'Home' and the action 'home' would both write the file 'home.php'} {}}
    {refused {page start}} ok
        {error {the page 'start' and the page 'start' would both write the file 'start.php'} {}}
    {refused {} {Kunde {Premium Kunde}}} ok
        {error {the role 'Premium Kunde' has a blank in its name; role lists are names separated by blanks} {}}
    {refused {} {Kunde {}}} ok
        {error {a role of the application has an empty name; role lists are names separated by blanks} {}}
}

# Names a file system that folds case and composes letters holds as one,
# and names that are one after their conversion to standard UTF-8 (a lone
# surrogate and bytes that are no UTF-8 become U+FFFD).
set eAcute \u00e9
set eCombined e\u0301
set fffd \ufffd
set ff [encoding convertfrom identity \xFF]
::t::cases "names that collide when folded or converted" [subst -nocommands {
    {refused {page \u00c9 page $eAcute}} ok
        {error {the page '\u00c9' and the page '$eAcute' would both write the file '$eAcute.php'} {}}
    {refused {page k action \u212a}} ok
        {error {the page 'k' and the action '\u212a' would both write the file '\u212a.php'} {}}
    {refused {page $eAcute page $eCombined}} ok
        {error {the page '$eAcute' and the page '$eCombined' would both write the file '$eCombined.php'} {}}
    {refused {page \u00c9 page E\u0301}} ok
        {error {the page '\u00c9' and the page 'E\u0301' would both write the file 'E\u0301.php'} {}}
    {refused {page \ud800 page $fffd}} ok
        {error {the page '\\uD800' and the page '$fffd' would both write the file '$fffd.php'} {}}
    {lindex [refused {page $eAcute page e page \u00e8}] 0} ok ok
}]
::t::check "bytes that are no UTF-8 and U+FFFD collide" {
    lassign [refused [list page $ff page $fffd]] status message files
    list $status [string match {*' would both write the file '*} $message] $files
} {error 1 {}}

# Every file name is checked before the first file is written: a refused
# model leaves the directory as the run before left it, every file's bytes
# and the list of files.
proc snapshot {dir} { lmap f [::cg::files $dir] { list $f [::cg::read [file join $dir $f]] } }
set long [string repeat x 252]
foreach {what setup message} [list \
    "a page ../b after the page a" {::cg::page $zone a; ::cg::page $zone ../b} \
        "file name '../b.php' leaves the output directory" \
    "a page named with a NUL" {::cg::page $zone "a\0b"} "file name 'a\\x00b.php' leaves the output directory" \
    "a global frame named x/y" {::cg::add $app frames [::cg::new GlobalFrame name x/y]} \
        "file name 'GlobalFrame_x/y.php' leaves the output directory" \
    "a style sheet named ../s" {::cg::setv $sheet name ../s} "file name '../s.css' leaves the output directory" \
    "a meta information named ../m" {::cg::setv $meta name ../m} "file name '../m.dat' leaves the output directory" \
    "a page name longer than NAME_MAX" {::cg::page $zone $long} "output file '\$dir/$long.php' can't be written." \
    "an action name longer than NAME_MAX" {::cg::action $zone $long $home} \
        "output file '\$dir/$long.php' can't be written." \
] {
    set dir [::cg::freshDir]
    set s [::cg::site]
    set zone [dict get $s zone]
    set home [::cg::page $zone home]
    ::cg::run [dict get $s root] $dir
    set before [snapshot $dir]
    set s [::cg::site]
    lassign [list [dict get $s zone] [dict get $s app] [dict get $s sheet] [dict get $s meta]] zone app sheet meta
    set home [::cg::page $zone start]
    eval $setup
    ::t::check "$what is refused" {::cg::run [dict get $s root] $dir} \
        [list error "Error during function execution: [subst -nocommands -nobackslashes $message]"]
    ::t::check "... the directory is as the run before left it" {expr {[snapshot $dir] eq $before}} 1
}

# Paths longer than PATH_MAX (4096 with its NUL): the output directory is
# built to a length chosen here, whatever the working folder's, and a
# page of 240 letters makes the file's path too long from 3,851 on. The
# refusal says "written" where the file's temporary folder (the
# directory, a slash and .vltmp.XXXXXX) still fits, "opened" where it
# does not: from 4,082 on. 4,095 is the longest directory there is.
set deepLengths {3851 4081 4082 4095}
# A new directory of the given length: parts of 200 letters and one to
# fill, below a fresh directory of the working folder.
proc deepDir {length} {
    set deep [::cg::freshDir]
    if {[string length $deep] > $length - 2} {
        error "the working folder [pwd] is too long for a directory of $length characters"
    }
    while {$length - [string length $deep] > 256} { set deep [file join $deep [string repeat d 200]] }
    set deep [file join $deep [string repeat e [expr {$length - [string length $deep] - 1}]]]
    file mkdir $deep
    return $deep
}
# Each length's run into a directory of that length, after a run of a page
# home: {length its-length result kept|changed} where the result is not
# the refusal the rule gives or the directory changed.
proc deepFaults {} {
    set faults {}
    foreach length $::deepLengths {
        set deep [deepDir $length]
        set s [::cg::site]
        ::cg::page [dict get $s zone] home
        ::cg::run [dict get $s root] $deep
        set before [snapshot $deep]
        set s [::cg::site]
        ::cg::page [dict get $s zone] [string repeat p 240]
        set word [expr {$length + [string length /.vltmp.XXXXXX] < 4096 ? "written" : "opened"}]
        set result [::cg::run [dict get $s root] $deep]
        set refusal "Error during function execution: output file '$deep/[string repeat p 240].php' can't be $word."
        set kept [expr {[snapshot $deep] eq $before}]
        if {[string length $deep] != $length || $result ne [list error $refusal] || !$kept} {
            lappend faults [list $length [string length $deep] $result [expr {$kept ? "kept" : "changed"}]]
        }
    }
    ::cg::cleanup
    return $faults
}
::t::check "a path longer than PATH_MAX is refused, \"written\" or \"opened\" as its length gives, the directory\
    as the run before left it" deepFaults {}
# The same from working folders of every length from 30 to 120, below a
# fresh folder of /tmp, removed after.
set short [exec mktemp -d /tmp/webvl-paths.XXXXXX]
set home [pwd]
::t::check "... from working folders of every length from 30 to 120" {
    set faults {}
    try {
        for {set length 30} {$length <= 120} {incr length} {
            set folder [file join $short [string repeat w [expr {$length - [string length $short] - 1}]]]
            file mkdir $folder
            cd $folder
            foreach fault [deepFaults] { lappend faults [list [string length [pwd]] {*}$fault] }
            cd $home
            file delete -force $folder
        }
    } finally {
        cd $home
        file delete -force $short
    }
    set faults
} {}

::t::cases "taken as they are" {
    {lindex [refused {page home action order} {Kunde Premium_Kunde}] 0} ok ok
    {lindex [refused {page GlobalFrame_x}] 0} ok ok
}

# A parameter right after a backslash inside a literal of an SQL text: the
# backslash would take the escaping backslash of its value. The element is
# byA (a query) or addA (an insert), or named name.
proc afterBackslash {kind sql {name ""}} {
    set s [::cg::site]
    set db [dict get $s db]
    set t [::cg::add $db dataSources [::cg::new DataSourceDB name t]]
    ::cg::typed [::cg::add $t columns [::cg::new DBColumn name a]]
    if {$kind eq "query"} {
        if {$name eq ""} { set name byA }
        set f [::cg::add $db dataSources [::cg::new DataSourceProjectionFilter name $name sourceDataSource $t]]
        ::cg::constant $f condition
        ::cg::dsFormal $f formalParameters p
    } else {
        if {$name eq ""} { set name addA }
        set f [::cg::add $db dataSourceModifications [::cg::new DataSourceInsert name $name targetDataSource $t]]
        ::cg::dsFormal $f formalParams p
    }
    set ::cg::sql [list $name $sql]
    set dir [::cg::freshDir]
    lassign [::cg::run [dict get $s root] $dir] status message
    set ::cg::sql {}
    list $status [string map {"Error during function execution: " ""} $message] [::cg::files $dir]
}
set refusal {has the parameter '$p' right after a backslash inside a literal, which would take the value's first byte}
::t::cases "a parameter after a backslash in a literal: refused before any file" [list \
    {afterBackslash query {select a from t where a = 'x\$p'}} ok [list error "the SQL text of 'byA' $refusal" {}] \
    {afterBackslash query {select a from t where a = "\$p"}} ok [list error "the SQL text of 'byA' $refusal" {}] \
    {afterBackslash query {select a from t /*! where a = '\$p' */}} ok [list error "the SQL text of 'byA' $refusal" {}] \
    {afterBackslash insert {insert into t (a) values ('\\\$p')}} ok [list error "the SQL text of 'addA' $refusal" {}] \
]
::t::cases "a backslash that takes no parameter's first byte" {
    {lindex [afterBackslash query {select a from t where a = '\\$p'}] 0} ok ok
    {lindex [afterBackslash query {select `\$p` from t -- '\$p'}] 0} ok ok
}

# An image's name, checked before any file is written or image copied: it
# is copied from the image folder into the output directory under its
# name. The image stands in a paragraph of the page start, of a page in a
# sub-zone, of a table's cell nested in a cell, or of a global frame.
proc imageSite {name where} {
    set s [::cg::site]
    set app [dict get $s app]
    ::cg::setv $app imagePath /img
    set zone [dict get $s zone]
    set frame [::cg::frameOf [::cg::page $zone start]]
    switch -- $where {
        subzone { set frame [::cg::frameOf [::cg::page [::cg::add $zone webTargets [::cg::new SubWebZone name z]] inner]] }
        cell {
            foreach level {1 2} {
                set row [::cg::add [::cg::add $frame components [::c::Table_new]] rows [::c::TableRow_new]]
                set frame [::cg::add [::cg::add $row cells [::c::TableCell_new]] content [::c::Frame_new]]
            }
        }
        frame { set frame [::cg::add $app frames [::cg::new GlobalFrame name g]] }
    }
    ::cg::add [::cg::add $frame components [::c::Paragraph_new]] fragments \
        [::cg::new ImageFragment imageName $name text Bild width 1 height 1]
    return [dict get $s root]
}
# Runs the generator on the site of the image into a fresh directory (or
# none): the result, the files the run left and the images it copied.
proc image {name {where page} {into fresh}} {
    set dir [expr {$into eq "fresh" ? [::cg::freshDir] : ""}]
    lassign [::cg::run [imageSite $name $where] $dir] status message
    list $status [string map {"Error during function execution: " ""} $message] \
        [expr {$dir eq "" ? {} : [::cg::files $dir]}] [llength [::rec::calls copyFile]]
}
set long [string repeat i 252]
::t::cases "an image's name: refused before any file is written or copied" [list \
    {image ../../../etc/hostname} ok {error {file name '../../../etc/hostname' leaves the output directory} {} 0} \
    {image /etc/hostname} ok {error {file name '/etc/hostname' leaves the output directory} {} 0} \
    {image sub/logo.png} ok {error {file name 'sub/logo.png' leaves the output directory} {} 0} \
    {image ..} ok {error {file name '..' leaves the output directory} {} 0} \
    {image ~root} ok {error {file name '~root' leaves the output directory} {} 0} \
    {image connect.php} ok {error {the image 'connect.php' would write the file 'connect.php', which the site itself writes} {} 0} \
    {image Globals.PHP} ok {error {the image 'Globals.PHP' would write the file 'Globals.PHP', which the site itself writes} {} 0} \
    {image site.css} ok {error {the image 'site.css' would write the file 'site.css', which the site itself writes} {} 0} \
    {image meta.dat} ok {error {the image 'meta.dat' would write the file 'meta.dat', which the site itself writes} {} 0} \
    {image start.php} ok {error {the page 'start' and the image 'start.php' would both write the file 'start.php'} {} 0} \
    {image index.php} ok {error {the image 'index.php' would write the file 'index.php', which a web server reads} {} 0} \
    {image logo.PhP} ok {error {the image 'logo.PhP' would write the file 'logo.PhP', which a web server reads} {} 0} \
    {image .htaccess} ok {error {the image '.htaccess' would write the file '.htaccess', which a web server reads} {} 0} \
    {image .HTAccess} ok {error {the image '.HTAccess' would write the file '.HTAccess', which a web server reads} {} 0} \
    {image web.config} ok {error {the image 'web.config' would write the file 'web.config', which a web server reads} {} 0} \
    [list image $long.png] match [list error "output file '*/$long.png' can't be written." {} 0] \
]
# Names as a file system that drops trailing dots and blanks reads them,
# the endings that common server set-ups run as PHP or obey, and streams.
set serverReads {the image '@' would write the file '@', which a web server reads}
::t::cases "... compared without trailing dots and blanks, every ending a server runs or obeys, no ':'" [list \
    {image connect.php.} ok {error {the image 'connect.php.' would write the file 'connect.php.', which the site itself writes} {} 0} \
    {image {start.php .}} ok {error {the page 'start' and the image 'start.php .' would both write the file 'start.php .'} {} 0} \
    {image {site.css. . }} ok {error {the image 'site.css. . ' would write the file 'site.css. . ', which the site itself writes} {} 0} \
    {image {x.php::$DATA}} ok {error {the image 'x.php::$DATA' has ':' in its name, which a file system may read as a stream or a drive} {} 0} \
    {image c:logo.png} ok {error {the image 'c:logo.png' has ':' in its name, which a file system may read as a stream or a drive} {} 0} \
    {*}[concat {*}[lmap name {x.php. {x.php } x.php5 x.PHP7 x.php0 x.pht x.phtml x.PHAR x.phps .htaccess. a.htaccess .user.ini
            .USER.INI. x.user.ini Web.Config WEB.CONFIG. {web.config . }} {
        list [list image $name] ok [list error [string map [list @ $name] $serverReads] {} 0]
    }]] \
]
# A control character, which a server's pattern may match otherwise
# (Apache 2.4.0-2.4.29 runs "x.php" and a line feed as PHP); the refusal
# shows it as an escape.
set control {the image '@' has a control character in its name, which a web server may match otherwise}
::t::cases "... no control character" [concat {*}[lmap {name shown} [list x.php\n {x.php\x0A} x.php\r {x.php\x0D} \
        logo\t.png {logo\x09.png} \x01 {\x01} x.png\x1f {x.png\x1F} x\x7f.png {x\x7F.png}] {
    list [list image $name] ok [list error [string map [list @ $shown] $control] {} 0]
}]]
::t::cases "... wherever the image stands, also without an output directory" {
    {image ../x.png subzone} ok {error {file name '../x.png' leaves the output directory} {} 0}
    {image ../x.png cell} ok {error {file name '../x.png' leaves the output directory} {} 0}
    {image ../x.png frame} ok {error {file name '../x.png' leaves the output directory} {} 0}
    {image ../../../etc/hostname page none} ok {error {file name '../../../etc/hostname' leaves the output directory} {} 0}
    {image .htaccess frame none} ok {error {the image '.htaccess' would write the file '.htaccess', which a web server reads} {} 0}
    {image connect.php page none} ok {error {the image 'connect.php' would write the file 'connect.php', which a web server reads} {} 0}
}
::t::cases "image names taken as they are, each image copied" {
    {lreplace [image logo.png] 1 2} ok {ok 1}
    {lindex [image {lo'go.php.png} cell] 3} ok 1
    {lindex [image .htaccess.png frame] 3} ok 1
    {lindex [image start.png page none] 3} ok 1
    {lreplace [image x.php10] 1 2} ok {ok 1}
    {lreplace [image x.phpx] 1 2} ok {ok 1}
    {lreplace [image user.ini] 1 2} ok {ok 1}
    {lreplace [image {logo.png.}] 1 2} ok {ok 1}
    {lreplace [image web.config.png] 1 2} ok {ok 1}
    {lreplace [image my.web.config] 1 2} ok {ok 1}
    {lreplace [image logo\u0080.png] 1 2} ok {ok 1}
}
# The empty name and "." (also with blanks and dots after it) name the
# image folder itself: nothing is copied, the page shows the image as it
# would.
::t::cases "an image named as the image folder: not copied, its page as written" {
    {lreplace [image {}] 1 2} ok {ok 0}
    {lreplace [image .] 1 2} ok {ok 0}
    {lreplace [image {. .}] 1 2} ok {ok 0}
    {lreplace [image {} frame none] 1 2} ok {ok 0}
}
set dir [::cg::freshDir]
::cg::run [imageSite . page] $dir
::t::check "... the page's image of \".\" as it would be" {regexp -inline {<img [^>]*>} [::cg::read $dir/start.php]} \
    {{<img src='./.' width='1' height='1' alt='Bild'>}}

# A request name that PHP reads as an array (a "]" after its first "["):
# a field of a page's or a global frame's form, a radio group, a password
# field, a page's parameter; one PHP reads as one value is taken. The form
# is sent to the page, or with target "action" to an action.
proc requestName {where name {target page}} {
    set s [::cg::site]
    set page [::cg::page [dict get $s zone] start]
    set frame [::cg::frameOf $page]
    switch -- $where {
        parameter { ::cg::webFormal $page $name }
        frame { set frame [::cg::add [dict get $s app] frames [::cg::new GlobalFrame name g]] }
    }
    if {$where ne "parameter"} {
        set to [if {$target eq "page"} { set page } else { ::cg::action [dict get $s zone] order $page }]
        set form [::cg::add $frame components [::cg::new Formular action $to]]
        set type FormularTextElement
        switch -- $where {
            radio { set type FormularRadioGroupElement }
            password {
                set type FormularPasswordElement
                ::cg::field $form FormularTextElement name user label U
            }
        }
        ::cg::field $form $type name $name label L
    }
    set dir [::cg::freshDir]
    lassign [::cg::run [dict get $s root] $dir] status message
    list $status [string map {"Error during function execution: " ""} $message] [::cg::files $dir]
}
set asArray {has a name that PHP reads as an array, not as one value}
::t::cases "a field or a page's parameter named as an array: refused before any file" [list \
    {requestName field {a[b]}} ok [list error "the field 'a\[b\]' $asArray" {}] \
    {requestName frame {x y[]}} ok [list error "the field 'x y\[\]' $asArray" {}] \
    {requestName radio {[c]}} ok [list error "the field '\[c\]' $asArray" {}] \
    {requestName parameter {p[q]r}} ok [list error "the parameter 'p\[q\]r' of the page 'start' $asArray" {}] \
    {lindex [requestName field {a[b}] 0} ok ok \
    {lindex [requestName parameter {a]b}] 0} ok ok \
    {lindex [requestName frame {a. b}] 0} ok ok \
]

# A name that PHP files under a key the site's forms send themselves (its
# blanks and dots, and a "[" without "]", as "_", leading blanks dropped,
# as PHP 8.2 files them), or that holds a control character (a browser
# sends TAB, LF and CR as blanks, PHP cuts a NUL): the value would not
# arrive under the name the page reads.
set own {has a name that PHP reads as '@', a name the site's forms send themselves}
set control {has a control character in its name, which a request does not carry as it stands}
::t::cases "a field or a page's parameter named as the site's own request names: refused before any file" [list \
    {requestName field form_name} ok [list error "the field 'form_name' of the page 'start' [string map {@ form_name} $own]" {}] \
    {requestName field form.token} ok [list error "the field 'form.token' of the page 'start' [string map {@ form_token} $own]" {}] \
    {requestName frame {form token}} ok \
        [list error "the field 'form token' of the global frame 'g' [string map {@ form_token} $own]" {}] \
    {requestName radio { form_name}} ok [list error "the field ' form_name' of the page 'start' [string map {@ form_name} $own]" {}] \
    {requestName password {  form.name} action} ok \
        [list error "the field '  form.name' of the page 'start' [string map {@ form_name} $own]" {}] \
    {requestName field {form[name}} ok [list error "the field 'form\[name' of the page 'start' [string map {@ form_name} $own]" {}] \
    {requestName field Submit} ok [list error "the field 'Submit' of the page 'start' [string map {@ Submit} $own]" {}] \
    {requestName field form_id} ok [list error "the field 'form_id' of the page 'start' [string map {@ form_id} $own]" {}] \
    {requestName parameter {form.id}} ok \
        [list error "the parameter 'form.id' of the page 'start' [string map {@ form_id} $own]" {}] \
    {requestName parameter { Submit}} ok \
        [list error "the parameter ' Submit' of the page 'start' [string map {@ Submit} $own]" {}] \
    {requestName parameter form.token} ok \
        [list error "the parameter 'form.token' of the page 'start' [string map {@ form_token} $own]" {}] \
    {requestName parameter {form[token}} ok \
        [list error "the parameter 'form\[token' of the page 'start' [string map {@ form_token} $own]" {}] \
    {requestName field {Submit[]}} ok [list error "the field 'Submit\[\]' $asArray" {}] \
    {lindex [requestName field submit] 0} ok ok \
    {lindex [requestName field form_names] 0} ok ok \
    {lindex [requestName field form-name] 0} ok ok \
    {lindex [requestName parameter {Submit]}] 0} ok ok \
    {lindex [requestName frame {.form_token}] 0} ok ok \
    {lindex [requestName field Reset] 0} ok ok \
]
# The page named is the form's own: here the last of three, after a page
# in a sub-zone, its form in a table's cell; a global frame's form after
# them names the frame.
proc laterPage {where} {
    set s [::cg::site]
    set zone [dict get $s zone]
    set start [::cg::page $zone start]
    set inner [::cg::page [::cg::add $zone webTargets [::cg::new SubWebZone name z]] inner]
    set last [::cg::page $zone last]
    foreach page [list $start $inner] {
        ::cg::field [::cg::add [::cg::frameOf $page] components [::cg::new Formular action $page]] FormularTextElement name a
    }
    set row [::cg::add [::cg::add [::cg::frameOf $last] components [::c::Table_new]] rows [::c::TableRow_new]]
    set frame [::cg::add [::cg::add $row cells [::c::TableCell_new]] content [::c::Frame_new]]
    if {$where eq "frame"} {
        set frame [::cg::add [dict get $s app] frames [::cg::new GlobalFrame name g]]
    }
    ::cg::field [::cg::add $frame components [::cg::new Formular action $last]] FormularTextElement name Submit
    set dir [::cg::freshDir]
    lassign [::cg::run [dict get $s root] $dir] status message
    list $status [string map {"Error during function execution: " ""} $message] [::cg::files $dir]
}
::t::cases "... naming the form's own page or global frame" [list \
    {laterPage cell} ok [list error "the field 'Submit' of the page 'last' [string map {@ Submit} $own]" {}] \
    {laterPage frame} ok [list error "the field 'Submit' of the global frame 'g' [string map {@ Submit} $own]" {}] \
]
# The refusal shows the control character as an escape.
::t::cases "a field or a page's parameter with a control character in its name: refused before any file" [list \
    {requestName field a\tb} ok [list error "the field 'a\\x09b' of the page 'start' $control" {}] \
    {requestName frame \nb} ok [list error "the field '\\x0Ab' of the global frame 'g' $control" {}] \
    {requestName radio a\r} ok [list error "the field 'a\\x0D' of the page 'start' $control" {}] \
    {requestName field a\0b} ok [list error "the field 'a\\x00b' of the page 'start' $control" {}] \
    {requestName field form_name\0} ok [list error "the field 'form_name\\x00' of the page 'start' $control" {}] \
    {requestName parameter \x01p} ok [list error "the parameter '\\x01p' of the page 'start' $control" {}] \
    {requestName parameter p\x1f} ok [list error "the parameter 'p\\x1F' of the page 'start' $control" {}] \
    {requestName parameter p\x7f} ok [list error "the parameter 'p\\x7F' of the page 'start' $control" {}] \
    {requestName parameter \tform_name} ok [list error "the parameter '\\x09form_name' of the page 'start' $control" {}] \
    {lindex [requestName field a\u0080b] 0} ok ok \
    {lindex [requestName parameter \u00e4\u2028] 0} ok ok \
]

# Every refusal that quotes a model's text shows each control character in
# it (CR, LF, TAB, DEL, U+001F, NUL) as an escape, so that the message is
# one line; a backslash stays, as \x5C only where "x" and two hex digits
# follow it, so that every \xNN is an escape.
::t::cases "refusals show the control characters they quote as escapes" {
    {refused {} [list Kunde "a\nb c"]} ok
        {error {the role 'a\x0Ab c' has a blank in its name; role lists are names separated by blanks} {}}
    {refused [list page a\r action A\r]} ok
        {error {the page 'a\x0D' and the action 'A\x0D' would both write the file 'A\x0D.php'} {}}
    {refused [list page x\t/y]} ok {error {file name 'x\x09/y.php' leaves the output directory} {}}
    {image x\0.png} ok {error {file name 'x\x00.png' leaves the output directory} {} 0}
    {requestName field "a\x7f\[b\]"} ok {error {the field 'a\x7F[b]' has a name that PHP reads as an array, not as one value} {}}
    {afterBackslash query {select a from t where a = 'x\$p'} by\x1fA} ok
        {error {the SQL text of 'by\x1FA' has the parameter '$p' right after a backslash inside a literal, which would take the value's first byte} {}}
    {requestName field {a\x0Ab[c]}} ok {error {the field 'a\x5Cx0Ab[c]' has a name that PHP reads as an array, not as one value} {}}
    {requestName field {a\b\x0[c]\x}} ok {error {the field 'a\b\x0[c]\x' has a name that PHP reads as an array, not as one value} {}}
}
# The characters that show nothing or move the rest of the line (C1
# controls, the line and paragraph separators, the format characters such
# as the bidirectional controls, the default-ignorable code points such as
# the joiners, variation selectors, fillers and tags) are shown \uNNNN,
# one above U+FFFF as its two surrogates (or, held as its four bytes, as
# those), a byte that is no UTF-8 \xNN: one escape each. A backslash that
# would read as either is \x5C, so that no two names quote alike. Names in
# Latin, Greek, CJK, Arabic and emoji are shown as written, but for the
# variation selector and the joiner inside an emoji sequence.
set blank {has a blank in its name; role lists are names separated by blanks}
set lone [encoding convertfrom identity \x9B]
set tagBytes [encoding convertfrom identity \xF3\xA0\x81\x81]
set hidden [list \
    "a\u0085 b" {a\u0085 b} "\u0080 \u009f" {\u0080 \u009F} "\u009b2J x" {\u009B2J x} "a\u061c b" {a\u061C b} \
    "a\u200e b\u200f" {a\u200E b\u200F} "\u202a\u202b\u202c\u202d\u202e x" {\u202A\u202B\u202C\u202D\u202E x} \
    "\u2066\u2067\u2068\u2069 x" {\u2066\u2067\u2068\u2069 x} "a\u2028 b\u2029" {a\u2028 b\u2029} \
    "r$lone s" {r\x9B s} \
    {a\u0085 b} {a\x5Cu0085 b} {r\x9B s} {r\x5Cx9B s} {\uD800 x} {\x5CuD800 x} {\x5Cu0085 b} {\x5Cx5Cu0085 b} \
    "a\u200b b" {a\u200B b} "a\u200d b" {a\u200D b} "a\u2060 b" {a\u2060 b} "\ufeffa b" {\uFEFFa b} \
    "a\u00ad b" {a\u00AD b} "a\u206a b" {a\u206A b} "a\ufff9 b" {a\uFFF9 b} "a\u180e b" {a\u180E b} \
    "a\u3164 b" {a\u3164 b} "a\udb40\udc41 b" {a\uDB40\uDC41 b} "a$tagBytes b" {a\xF3\xA0\x81\x81 b} \
    "a\u2065 \u0600\u034f\ufe00" {a\u2065 \u0600\u034F\uFE00} {a\u200B b} {a\x5Cu200B b} \
    {a\uDB40\uDC41 b} {a\x5CuDB40\x5CuDC41 b} \
    "\u2764\ufe0f x" "\u2764\\uFE0F x" "\ud83d\udc68\u200d\ud83d\udc69 x" "\ud83d\udc68\\u200D\ud83d\udc69 x" \
    "\u00c4 \u00a0\u00ac\u061b\u200a\u202f\u2070\ufffd" "\u00c4 \u00a0\u00ac\u061b\u200a\u202f\u2070\ufffd" \
    "K\u00e4se \u0395\u03bb\u03bb\u03ac\u03b4\u03b1" "K\u00e4se \u0395\u03bb\u03bb\u03ac\u03b4\u03b1" \
    "\u6f22\u5b57 \u0639\u0631\u0628\u064a" "\u6f22\u5b57 \u0639\u0631\u0628\u064a" \
    "\ud83d\ude00 \ud83c\udf89" "\ud83d\ude00 \ud83c\udf89" \
]
::t::cases "refusals show the characters that hide or turn the line, and bytes of no character, as escapes" \
    [concat {*}[lmap {name shown} $hidden {
        list [list refused {} [list Kunde $name]] ok [list error "the role '$shown' $blank" {}]
    }]]
::t::check "... no two names quote alike" {
    llength [lsort -unique [lmap {name shown} $hidden { lindex [refused {} [list $name]] 1 }]]
} [expr {[llength $hidden] / 2}]
::t::cases "... wherever a name is quoted" {
    {image x\u0085.php} ok {error {the image 'x\u0085.php' would write the file 'x\u0085.php', which a web server reads} {} 0}
    {requestName field "a\u202e\[b\]"} ok {error {the field 'a\u202E[b]' has a name that PHP reads as an array, not as one value} {}}
    {requestName field "f\u200b\[b\]"} ok {error {the field 'f\u200B[b]' has a name that PHP reads as an array, not as one value} {}}
    {requestName field "f\[b\]"} ok {error {the field 'f[b]' has a name that PHP reads as an array, not as one value} {}}
}
set dir [::cg::freshDir]
set s [::cg::site]
::cg::page [dict get $s zone] [string repeat x 252]\x1f
::t::check "... also in the path of an output file" {::cg::run [dict get $s root] $dir} \
    [list error "Error during function execution: output file '$dir/[string repeat x 252]\\x1F.php' can't be written."]

# A password field of a form sent to a page: the form goes by GET, the
# password into the address of the next page.
::t::cases "a password field of a form sent to a page: refused before any file" {
    {requestName password pw} ok
        {error {a form of the page 'start' sends its password field 'pw' to a page; a password is sent to an action} {}}
    {requestName password Kennwort} ok
        {error {a form of the page 'start' sends its password field 'Kennwort' to a page; a password is sent to an action} {}}
    {lindex [requestName password pw action] 0} ok ok
    {lindex [requestName field pw] 0} ok ok
}
proc framePassword {target} {
    set s [::cg::site]
    set zone [dict get $s zone]
    set page [::cg::page $zone start]
    set to [if {$target eq "page"} { set page } else { ::cg::action $zone order $page }]
    set frame [::cg::add [dict get $s app] frames [::cg::new GlobalFrame name g]]
    set form [::cg::add $frame components [::cg::new Formular action $to]]
    ::cg::field $form FormularPasswordElement name pw label P
    set dir [::cg::freshDir]
    lassign [::cg::run [dict get $s root] $dir] status message
    list $status [string map {"Error during function execution: " ""} $message] [::cg::files $dir]
}
::t::cases "... also in a global frame's form" {
    {framePassword page} ok
        {error {a form of the global frame 'g' sends its password field 'pw' to a page; a password is sent to an action} {}}
    {lindex [framePassword action] 0} ok ok
}

# A password field sent to an action, a variable holding the password
# mapped on to the action's success page: the redirect would put the
# password into the page's address. The form's page or global frame (shown
# by the page start through a frame reference in a table's cell, or by a
# frame that start shows), the field as the form sends it (under another
# name for the action: its parameter key); the redirect takes the action's
# parameter directly, through a name that is the same PHP variable, the
# field's own variable, a parameter of start that the request fills from
# the field's key (its name, another name of that key, another page's form
# mapping a field of that key to it), or no password at all (a constant,
# another parameter, a parameter of start of another key, of a page that
# does not show the form).
proc passwordOnward {where redirect} {
    set s [::cg::site]
    set zone [dict get $s zone]
    set start [::cg::page $zone start]
    set done [::cg::page $zone done]
    set order [::cg::action $zone order $done]
    set frame [::cg::frameOf $start]
    if {$where in {frame nested}} {
        set frame [::cg::add [dict get $s app] frames [::cg::new GlobalFrame name g]]
        set shown $frame
        if {$where eq "nested"} {
            set shown [::cg::add [dict get $s app] frames [::cg::new GlobalFrame name outer]]
            ::cg::add $shown components [::cg::new FrameRef frame $frame]
        }
        set row [::cg::add [::cg::add [::cg::frameOf $start] components [::c::Table_new]] rows [::c::TableRow_new]]
        set cell [::cg::add [::cg::add $row cells [::c::TableCell_new]] content [::c::Frame_new]]
        ::cg::add $cell components [::cg::new FrameRef frame $shown]
    }
    set form [::cg::add $frame components [::cg::new Formular action $order]]
    set user [::cg::field $form FormularTextElement name user label U]
    set pw [::cg::field $form FormularPasswordElement name {p w} label P]
    set secret [::cg::webFormal $order secret]
    set login [::cg::webFormal $order login]
    ::cg::actual WebNodeActualParam $form actualParams $secret Variable $pw
    ::cg::actual WebNodeActualParam $form actualParams $login Variable $user
    set handler [::c::getFirst [::cg::attr $order successpage]]
    set target [::cg::webFormal $done shown]
    switch -- $redirect {
        parameter { ::cg::actual WebNodeActualParam $handler params $target Variable $secret }
        sameName { ::cg::actual WebNodeActualParam $handler params $target Variable [::cg::webFormal $done secret] }
        constant { ::cg::actual WebNodeActualParam $handler params $target Constant secret }
        other { ::cg::actual WebNodeActualParam $handler params $target Variable $login }
        field { ::cg::actual WebNodeActualParam $handler params $target Variable $pw }
        pageParameter { ::cg::actual WebNodeActualParam $handler params $target Variable [::cg::webFormal $start {p w}] }
        pageKey { ::cg::actual WebNodeActualParam $handler params $target Variable [::cg::webFormal $start p.w] }
        pageMapped - otherMapped {
            set q [::cg::webFormal $start q]
            set other [::cg::page $zone other]
            set to [::cg::add [::cg::frameOf $other] components [::cg::new Formular action $start]]
            set sent [::cg::field $to FormularTextElement name [expr {$redirect eq "pageMapped" ? "p w" : "pw"}] label X]
            ::cg::actual WebNodeActualParam $to actualParams $q Variable $sent
            ::cg::actual WebNodeActualParam $handler params $target Variable $q
        }
        pageOther { ::cg::actual WebNodeActualParam $handler params $target Variable [::cg::webFormal $start pw] }
        notShowing { ::cg::actual WebNodeActualParam $handler params $target Variable [::cg::webFormal $done p.w] }
    }
    set dir [::cg::freshDir]
    lassign [::cg::run [dict get $s root] $dir] status message
    list $status [string map {"Error during function execution: " ""} $message] [::cg::files $dir]
}
set onward {sends its password field 'p w' to the action 'order', which maps it to the page 'done'; a password is not sent on to a page}
::t::cases "a password field mapped on to an action's success page: refused before any file" [list \
    {passwordOnward page parameter} ok [list error "a form of the page 'start' $onward" {}] \
    {passwordOnward frame parameter} ok [list error "a form of the global frame 'g' $onward" {}] \
    {passwordOnward page sameName} ok [list error "a form of the page 'start' $onward" {}] \
    {lindex [passwordOnward page constant] 0} ok ok \
    {lindex [passwordOnward page other] 0} ok ok \
]
::t::cases "... also the field's own variable and the parameters of the pages showing the form that the request fills from its key" [list \
    {passwordOnward page field} ok [list error "a form of the page 'start' $onward" {}] \
    {passwordOnward page pageParameter} ok [list error "a form of the page 'start' $onward" {}] \
    {passwordOnward page pageKey} ok [list error "a form of the page 'start' $onward" {}] \
    {passwordOnward page pageMapped} ok [list error "a form of the page 'start' $onward" {}] \
    {passwordOnward frame field} ok [list error "a form of the global frame 'g' $onward" {}] \
    {passwordOnward frame pageParameter} ok [list error "a form of the global frame 'g' $onward" {}] \
    {passwordOnward nested pageKey} ok [list error "a form of the global frame 'g' $onward" {}] \
    {lindex [passwordOnward page otherMapped] 0} ok ok \
    {lindex [passwordOnward page pageOther] 0} ok ok \
    {lindex [passwordOnward page notShowing] 0} ok ok \
    {lindex [passwordOnward frame constant] 0} ok ok \
    {lindex [passwordOnward nested other] 0} ok ok \
]

# Without an output directory no file is written, so no two collide.
::t::check "two pages of one name, no output directory: the run succeeds" {
    lindex [::cg::run [targets {page home page home}] ""] 0
} ok

::cg::cleanup
