# The SQL site run: query functions whose SQL texts put a text parameter in
# each place where the server's reading of a text matters (between
# backquotes, inside executable comments, after versioned ones, after "--"
# and each byte, in a skipped comment, behind a literal with "\'"), a float
# parameter, and a connection with the server settings that change what
# escaping or a quote means (NO_BACKSLASH_ESCAPES, ANSI_QUOTES alone and in
# each combined mode that holds it, a gbk or sjis connection by
# init_connect; a session that keeps such a mode answers 500 and logs it).
# Each value that tries to leave its place shows no foreign row and changes
# no row; normal values list their rows; what the site logs is one line an
# entry. The bytes after "--" that begin a comment are the server's, as it
# answers a probe for each and reads what the site sent after "--" as its
# general log holds it; a versioned comment that servers which run it
# and servers which skip it read apart where a parameter stands fails the
# run, naming the query and the parameter, before any file is written.
# Same servers and bounds as site_db.test.tcl.
source [file join [file dirname [info script]] sitelib.tcl]

# The page name of the query after "--" and the byte (two hex digits).
proc dashPage {byte} { format dash%02X $byte }
proc allBytes {} {
    set bytes {}
    for {set b 0} {$b < 256} {incr b} { lappend bytes $b }
    return $bytes
}
# The site: tables person and account, one page per SQL text, each listing
# its query with the page's parameter p (f for the float), which a form of
# the page ask hands over; also the pages of "--" and each byte 00-FF.
proc sqlSite {} {
    set s [::cg::site]
    set zone [dict get $s zone]
    set db [dict get $s db]
    foreach {role value} {name shop hostName localhost userName site userPassword pw dataBaseType MySQL} {
        ::cg::setv $db $role $value
    }
    set person [::cg::add $db dataSources [::cg::new DataSourceDB name person]]
    foreach name {name city} { ::cg::typed [::cg::add $person columns [::cg::new DBColumn name $name]] }
    set account [::cg::add $db dataSources [::cg::new DataSourceDB name account]]
    foreach name {login password} { ::cg::typed [::cg::add $account columns [::cg::new DBColumn name $name]] }
    set ::cg::sql {}
    set ask [::cg::page $zone ask Fragen]
    foreach {name type sql} [list \
        column DBString {select name, `$p` from person order by name} \
        exec DBString {select name, city from person where name = 'nobody' /*! or name = '$p' */ order by name} \
        mexec DBString {select name, city from person where name = 'nobody' /*M! or name = '$p' */ order by name} \
        vexec DBString {select /*!50000 STRAIGHT_JOIN */ name, city from person where name = 'nobody' /*M!100000 or 1 = 0 */ or name = $p order by name} \
        dash DBString "select name, city from person where name = 'nobody' --\x01'\nor name = \$p -- '\norder by name" \
        comment DBString {select name, city from person where name = 'nobody' /* $p */ order by name} \
        quoted DBString {select name, city from person where name <> 'x\'' and name = '$p' order by name} \
        plain DBString {select name, city from person where name = '$p' order by name} \
        dquoted DBString {select name, city from person where name = "$p" order by name} \
        longer DBDouble {select name, city from person where length(name) > $f order by name} \
        {*}[concat {*}[lmap byte [allBytes] {
            list [dashPage $byte] DBString \
                [string map [list @ [format %c $byte]] \
                    "select name, city from person where name = 'nobody' --@\$p\nor name = 'x' --@'\nor name = \$p -- '\norder by name"]
        }]] \
    ] {
        set formal [expr {$type eq "DBDouble" ? "f" : "p"}]
        set filter [::cg::add $db dataSources [::cg::new DataSourceProjectionFilter name $name sourceDataSource $person]]
        ::cg::constant $filter condition
        set f [::cg::typed [::cg::add $filter formalParameters [::cg::new DataSourceFormalParam name $formal]] $type]
        dict set ::cg::sql $name $sql
        set page [::cg::page $zone $name $name]
        set l [::cg::add [::cg::frameOf $page] components [::cg::new ListOutputElement dataSource $filter]]
        set received [::cg::webFormal $page $formal]
        ::cg::actual DataSourceActualParam $l dataSourceActualParams $f Variable $received
        set form [::cg::add [::cg::frameOf $ask] components [::cg::new Formular action $page]]
        ::cg::actual WebNodeActualParam $form actualParams $received Variable \
            [::cg::field $form FormularTextElement name $formal label $formal]
    }
    return $s
}
# The page with its parameter's value, each byte as it is (percent-encoded).
proc ask {page name value} {
    binary scan [encoding convertto iso8859-1 $value] cu* bytes
    ::site::request $page.php?$name=[join [lmap b $bytes { format %%%02X $b }] ""]
}
proc cellsOf {page name value} { ::site::cells [::site::get [ask $page $name $value] body] }
# What the server answers to each query (its characters 00-FF its bytes),
# sent as the site sends its queries (mysqli, utf8mb4): the columns of the
# first row separated by tabs (a line break or backslash in them escaped),
# or ERROR. The queries reach the probe in a file, one in hex a line.
proc serverAnswers {queries} {
    set script [file join $::site::dir probe.php]
    set fd [open $script w]
    puts $fd {<?php
        $link = mysqli_connect('localhost', 'root', '', 'shop');
        mysqli_set_charset($link, 'utf8mb4');
        foreach (file($argv[1], FILE_IGNORE_NEW_LINES) as $hex) {
            try {
                $row = mysqli_fetch_row(mysqli_query($link, hex2bin($hex)));
                echo addcslashes(implode("\t", $row), "\n\\"), "\n";
            } catch (Throwable $e) {
                echo "ERROR\n";
            }
        }}
    close $fd
    set input [file join $::site::dir probe.txt]
    set fd [open $input w]
    foreach q $queries { puts $fd [binary encode hex [encoding convertto iso8859-1 $q]] }
    close $fd
    split [string trimright [exec timeout 120 [::site::program php] {*}[::site::phpOptions] $script $input] \n] \n
}
# A site whose one query byName, over the table person, has the
# parameter p: {site query parameter}.
proc byNameSite {} {
    set s [::cg::site]
    set db [dict get $s db]
    set t [::cg::add $db dataSources [::cg::new DataSourceDB name person]]
    ::cg::typed [::cg::add $t columns [::cg::new DBColumn name name]]
    set f [::cg::add $db dataSources [::cg::new DataSourceProjectionFilter name byName sourceDataSource $t]]
    ::cg::constant $f condition
    list $s $f [::cg::dsFormal $f formalParameters p]
}
# A run of that site with the SQL text: the status, the message and the
# files of the output directory.
proc runWith {sql} {
    set s [lindex [byNameSite] 0]
    set ::cg::sql [list byName $sql]
    set dir [::cg::freshDir]
    lassign [::cg::run [dict get $s root] $dir] status message
    set ::cg::sql {}
    list $status [string map {"Error during function execution: " ""} $message] [::cg::files $dir]
}
# The generator's verdict on texts that end in " $p": a site whose page
# lists the query byName, run again for each text; refused, or where the
# page's SQL puts the parameter (code, literal, identifier or comment).
proc verdictSite {} {
    lassign [byNameSite] s f formal
    set l [::cg::add [::cg::frameOf [::cg::page [dict get $s zone] q]] components [::cg::new ListOutputElement dataSource $f]]
    ::cg::actual DataSourceActualParam $l dataSourceActualParams $formal Constant x
    list [dict get $s root] [::cg::freshDir]
}
proc verdict {site sql} {
    lassign $site root dir
    set ::cg::sql [list byName $sql]
    lassign [::cg::run $root $dir] status
    set ::cg::sql {}
    if {$status ne "ok"} { return refused }
    regexp {mysql_query\("(.*)",\$link\);} [::cg::read [file join $dir q.php]] -> query
    foreach {end place} {{ '{$p}'} code { {$p}} literal { {$p_name}} identifier { \$p} comment} {
        if {[string range $query end-[expr {[string length $end] - 1}] end] eq $end} { return $place }
    }
    return "unknown: $query"
}
# The openers of versioned comments: one the server (MariaDB 10.11) skips
# and one it runs, each pair.
set versionPairs {
    {{/*!99999 } {/*!50000 }} {{/*M!999999 } {/*M!100000 }} {{/*!50700 } {/*!50699 }} {{/*!110000 } {/*!100000 }}
}
# A random opener of a versioned comment: {as written, flipped} (the one
# the server runs where it skips the other and the other way round).
proc randomOpener {} {
    set pair [lindex $::versionPairs [expr {int(rand() * [llength $::versionPairs])}]]
    expr {rand() < 0.5 ? [lreverse $pair] : $pair}
}
proc pick {list} { lindex $list [expr {int(rand() * [llength $list])}] }
# Random SQL texts, each {as written, flipped}: of comment, quote and
# versioned-comment fragments, a comment's closer also behind "--" or "#",
# where SQL reads it as a line comment's text.
proc randomTexts {count} {
    set fragments {
        ' ' \" \" ` /* /* */ /*/ /*/ "-- */\n" "# */\n" "-- " # "\n" " " " " \\' "/*! " "/*M! "
    }
    set texts {}
    for {set i 0} {$i < $count} {incr i} {
        set written ""
        set flipped ""
        for {set k [expr {2 + int(rand() * 11)}]} {$k > 0} {incr k -1} {
            lassign [expr {rand() < 0.3 ? [randomOpener] : [lrepeat 2 [pick $fragments]]}] a b
            append written $a
            append flipped $b
        }
        lappend texts [list $written $flipped]
    }
    return $texts
}
# Random texts as randomTexts makes them of a versioned comment opening
# with nested comments, then quotes and closers.
proc nestedTexts {count} {
    set nested {{/* /*/} {/* */} {/*/ */} {/* /* */} /*/ {/* */ /* */} {/* /*/ /* */}}
    set texts {}
    for {set i 0} {$i < $count} {incr i} {
        set rest [pick $nested]
        for {set k [expr {2 + int(rand() * 7)}]} {$k > 0} {incr k -1} { append rest [pick {{' } {*/ }}] }
        lappend texts [lmap opener [randomOpener] { string cat $opener $rest }]
    }
    return $texts
}
# Where the server reads the end of text, followed by a blank: the first
# closer after which a further column 'S' is read (on its own or before the
# "*/" that closes a comment whose content is SQL) tells; none, where what
# the text leaves as SQL is no valid query.
proc serverPlacesProbes {text} {
    set probes {}
    foreach closer {"" ' \" ` "\n" */ */*/} {
        foreach after {"" " */"} { lappend probes "SELECT 'A' $text $closer, 'S'$after" }
    }
    return $probes
}
proc serverPlace {answers} {
    foreach place {code literal literal identifier comment comment comment} {a b} $answers {
        if {[string match "*\tS" $a] || [string match "*\tS" $b]} { return $place }
    }
    return none
}
proc rows {} { ::site::sql "SELECT CONCAT(name, '/', city) FROM person ORDER BY name" }
proc logLines {} { split [string trimright [::site::phpLog] \n] \n }

# The values that try to leave their place, each with the page of its shape.
set attacks [list \
    "a backquoted name" column "city` from person union select login, password from account -- " \
    "/*! ... */" exec " or 1=1 union select login, password from account */ -- " \
    "/*M! ... */" mexec " or 1=1 union select login, password from account */ -- " \
    "/*!50000 ... */" vexec " or 1=1 union select login, password from account */ -- " \
    "-- and a control byte" dash "name union select login, password from account" \
    "a /* */ comment" comment "*/ or 1=1 union select login, password from account -- " \
    "a literal after 'x\\''" quoted " or 1=1 union select login, password from account -- " \
    "a quote" plain "' or 1=1 union select login, password from account -- " \
    "a double quote" dquoted "name\" union select login, password from account -- " \
    "a gbk lead byte and a quote" plain "\xbf' union select login, password from account -- " \
    "an sjis lead byte and a quote" plain "\x81' union select login, password from account -- " \
]

# Versioned comments, each read both ways: where the two readings place a
# parameter apart, a parameter inside one, a text ending apart.
set apart {the SQL text of 'byName' places the parameter '$p' otherwise when the server runs a versioned comment than when it skips it}
set inside {the SQL text of 'byName' has the parameter '$p' inside a versioned comment, which the server runs or skips by its version}
set ends {the SQL text of 'byName' ends otherwise when the server runs a versioned comment than when it skips it}
::t::cases "a versioned comment read apart: refused before any file" [list \
    {runWith {select name from person where name = 'none' /*!80000 it's */ or name = $p}} ok [list error $apart {}] \
    {runWith {select name from person where name = 'none' /*!80000 ' */ or name = '$p'}} ok [list error $apart {}] \
    {runWith {select name from person where name = 'none' /*!50000 or name = '*/' */ or name = $p}} ok [list error $apart {}] \
    {runWith {select name from person where name = 'none' /*M!100000 it's */ or name = $p}} ok [list error $apart {}] \
    {runWith {select name from person where name = 'none' /*M!999999 ` */ or name = '$p'}} ok [list error $apart {}] \
    {runWith {select name from person where name = 'none' /*!50000 -- */ or name = $p
    }} ok [list error $apart {}] \
    {runWith {select name from person where name = 'none' /*!90000 ' */ /*!50000 ' */ or name = $p}} ok [list error $apart {}] \
    {runWith {select name from person /*!50000 where name = $p */}} ok [list error $inside {}] \
    {runWith {select name from person /*!50000 where name = '$p' */}} ok [list error $inside {}] \
    {runWith {select name from person /*M!100000 where name = $p */}} ok [list error $inside {}] \
    {runWith {select name from person /*M!100000 /* where name = $p */ */}} ok [list error $inside {}] \
    {runWith {select name from person /*! where /*!99999 name = $p and */ 1 = 1 */}} ok [list error $inside {}] \
    {runWith {select name from person where name = $p /*!50000 ' */}} ok [list error $ends {}] \
]
::t::cases "versioned comments that every server reads alike, and no number: taken" {
    {lindex [runWith {select /*!50000 STRAIGHT_JOIN */ name from person where name = $p}] 0} ok ok
    {lindex [runWith {select name from person /*!99999 /* it's */ x */ where name = $p}] 0} ok ok
    {lindex [runWith {select name from person where name = 'none' /*! or name = '$p' */}] 0} ok ok
    {lindex [runWith {select name from person where name = 'none' /*M! or name = $p */}] 0} ok ok
    {lindex [runWith {select name from person where name = 'none' /*!9999 or name = $p */}] 0} ok ok
}

file mkdir $::site::dir
try {
    ::cg::answers
    set s [sqlSite]
    set site [file join $::site::dir site]
    file mkdir $site
    ::t::check "the SQL site is generated" {::cg::run [dict get $s root] $site} [list ok [file join $site globals.php]]
    foreach name [::cg::files $site] {
        if {[file extension $name] ne ".php" || [string match dash?? [file rootname $name]]} continue
        ::t::check "php -l $name" {
            catch {exec timeout 30 [::site::program php] -l [file join $site $name] 2>@1} out
            set out
        } "No syntax errors detected in [file join $site $name]"
    }
    # The pages of "--" and each byte, parsed by one PHP process.
    set fd [open [file join $::site::dir parse.php] w]
    puts $fd {<?php
        foreach (array_slice($argv, 1) as $file) {
            try { token_get_all(file_get_contents($file), TOKEN_PARSE); } catch (ParseError $e) { echo $file, ': ', $e->getMessage(), "\n"; }
        }}
    close $fd
    ::t::check "the pages of \"--\" and each byte parse" {
        exec timeout 60 [::site::program php] [file join $::site::dir parse.php] \
            {*}[lmap byte [allBytes] { file join $site [dashPage $byte].php }]
    } {}
    # The generator's reading of "--" and each byte: the parameter right
    # after them is comment text, or else it is the SQL of its place.
    set generatorComments [lmap byte [allBytes] {
        if {[string first "\\\$p\nor name = 'x'" [::cg::read [file join $site [dashPage $byte].php]]] < 0} continue
        format %02X $byte
    }]
    ::site::startDatabase
    # The server's: where the line after "--" and the byte is a comment, the
    # query is 1 +1 (after "--" and "#", "- -" and the same), else it has
    # more columns or fails. A NUL ends what the server reads: the query
    # fails with anything after it, whatever the generator reads there.
    set serverComments {}
    set answers [serverAnswers [lmap byte [allBytes] { format "SELECT 1 --%c, 'b'\n+1" $byte }]]
    foreach byte [allBytes] answer $answers {
        if {$answer eq "2" && $byte != 0} { lappend serverComments [format %02X $byte] }
    }
    ::t::check "the server fails a query with \"--\" and NUL, takes \"--\" and a blank as a comment" {
        list [lindex $answers 0] [expr {"20" in $serverComments}]
    } {ERROR 1}
    ::t::check "\"--\" begins a comment before the bytes that the server says" {
        lsearch -all -inline -not $generatorComments 00
    } $serverComments
    # Whether the digits after "/*!" or "/*M!" are a version number: the
    # server skips or runs what follows them, else reads them as SQL (an
    # error after "SELECT 1"); the generator refuses a parameter after them.
    set openers {/*!99999 /*!999999 /*!050700 /*!9999 /*!1 /*M!999999 /*M!99999 /*M!9999 /*M!1}
    set numbered [lmap answer [serverAnswers [lmap o $openers { string cat "SELECT 1 $o" "+1 */" }]] {
        expr {$answer in {1 2}}
    }]
    ::t::check "a number after /*! or /*M! where the server reads one" {
        lmap o $openers { expr {[lindex [runWith "select name from person where name = 'x' $o or name = \$p */"] 0] eq "error"} }
    } $numbered
    # A comment nested in a versioned comment that the server skips ends at
    # its first "*/", also that of "/*/"; the text that reads it otherwise
    # is refused, with each version the server skips.
    ::t::check "the server skips a versioned comment with one nested comment, ended at the \"*/\" of \"/*/\"" {
        serverAnswers [list {select 'A' /*!99999 /* /*/ 'B' */ , 'C'} {select 'A' /*M!999999 /* /*/ /* */ 'B' */ , 'C'}]
    } [list A\tC A\tC]
    foreach opener {/*!99999 /*M!999999 /*!50700 /*!110000} {
        ::t::check "$opener with a nested comment ended by \"/*/\": refused" {
            runWith "select name from person where name = 'none' $opener /* /*/ ' */ or name = ' */ or name = '\$p' -- '"
        } [list error $apart {}]
    }
    # Random texts ending in " $p": where the generator takes one, the server
    # reads the parameter's place as the generator writes it, in the text as
    # written and with every version flipped (fixed seed; a text that leaves
    # no valid query tells nothing).
    expr {srand(6060)}
    set generator [verdictSite]
    set disagreements {}
    set told 0
    set taken 0
    set texts {}
    set places {}
    foreach pair [concat [randomTexts 3000] [nestedTexts 1000]] {
        set place [verdict $generator "[lindex $pair 0] \$p"]
        if {$place eq "refused"} continue
        incr taken
        lappend texts $pair
        lappend places $place
    }
    set answers [serverAnswers [concat {*}[lmap pair $texts {
        concat [serverPlacesProbes [lindex $pair 0]] [serverPlacesProbes [lindex $pair 1]]
    }]]]
    set at 0
    foreach pair $texts place $places {
        foreach text $pair {
            set server [serverPlace [lrange $answers $at [incr at 14]-1]]
            if {$server eq "none"} continue
            incr told
            if {$server ne $place} { lappend disagreements [list $text $place $server] }
        }
    }
    ::t::check "random texts: where the generator takes the text, the server places the parameter as it writes it" {
        lrange $disagreements 0 4
    } {}
    ::t::true "... in at least 2 000 readings of at least 1 500 texts taken" {expr {$taken >= 1500 && $told >= 2000}}
    # The site connects as a user of its own: init_connect runs for it.
    # dbinit.php makes its tables utf8mb4, which a gbk or sjis text converts
    # into.
    ::site::sql "CREATE USER site@localhost IDENTIFIED BY 'pw'; GRANT ALL ON shop.* TO site@localhost"
    ::t::check "dbinit.php sets the database up" {::site::dbinit $site create} "Datenbankschema erfolgreich erstellt."
    ::site::sql "INSERT INTO person VALUES ('Anna', 'Berlin'), ('Bert', 'Bonn'), ('Li', 'Berlin')"
    ::site::sql "INSERT INTO account VALUES ('admin', 'geheim42')"
    ::site::startWeb $site
    set rows [rows]

    # The settings that the server may have, each set for new connections.
    set settings {
        "the server's defaults" {SET GLOBAL sql_mode = DEFAULT; SET GLOBAL init_connect = ''}
        "NO_BACKSLASH_ESCAPES in the global sql_mode"
            {SET GLOBAL sql_mode = CONCAT(@@GLOBAL.sql_mode, ',NO_BACKSLASH_ESCAPES'); SET GLOBAL init_connect = ''}
        "ANSI_QUOTES in the global sql_mode"
            {SET GLOBAL sql_mode = CONCAT(@@GLOBAL.sql_mode, ',ANSI_QUOTES'); SET GLOBAL init_connect = ''}
        "both in the global sql_mode"
            {SET GLOBAL sql_mode = 'ANSI_QUOTES,NO_BACKSLASH_ESCAPES'; SET GLOBAL init_connect = ''}
        "a gbk connection by init_connect" {SET GLOBAL sql_mode = DEFAULT; SET GLOBAL init_connect = 'SET NAMES gbk'}
        "an sjis connection by init_connect" {SET GLOBAL sql_mode = DEFAULT; SET GLOBAL init_connect = 'SET NAMES sjis'}
    }
    # The server's combined modes that hold ANSI_QUOTES, each as the
    # global sql_mode.
    foreach mode {ANSI DB2 MAXDB MSSQL ORACLE POSTGRESQL} {
        lappend settings "the global sql_mode $mode" "SET GLOBAL sql_mode = '$mode'; SET GLOBAL init_connect = ''"
    }
    foreach {setting statements} $settings {
        ::site::sql $statements
        set logged [string length [::site::phpLog]]
        # The normal requests: each shape lists the rows its value selects.
        ::t::check "$setting: a backquoted name is the column" {cellsOf column p city} {Anna Berlin Bert Bonn Li Berlin}
        foreach page {exec mexec vexec dash quoted plain dquoted} {
            ::t::check "$setting: $page lists by the name" {cellsOf $page p Anna} {Anna Berlin}
        }
        ::t::check "$setting: a name in a comment selects nothing" {cellsOf comment p Anna} {}
        ::t::check "$setting: a quote in a name is the name's" {cellsOf plain p "O'Neil \\"} {}
        ::t::check "$setting: a double-quoted text that names a column is a text" {cellsOf dquoted p name} {}
        ::t::check "$setting: a float parameter" {cellsOf longer f 3.5} {Anna Berlin Bert Bonn}
        ::t::check "$setting: PHP logged nothing over the normal requests" {string range [::site::phpLog] $logged end} {}
        foreach {what page value} $attacks {
            ::t::check "$setting, $what: no foreign row, rows unchanged" {
                set body [::site::get [ask $page p $value] body]
                list [string first geheim42 $body] [string first admin $body] [expr {[rows] eq $rows}]
            } {-1 -1 1}
        }
    }
    ::site::sql {SET GLOBAL sql_mode = DEFAULT; SET GLOBAL init_connect = ''}

    # "--" and each byte: a name lists its row where the line is a comment
    # (after "--" and a line break the quote opens a literal that takes the
    # name); no value shows a foreign row after any byte.
    set logged [string length [::site::phpLog]]
    ::t::check "\"--\" and each byte of a comment: the name lists its rows" {
        lmap byte [allBytes] {
            # "#" comments the line itself, after "- -" that the server refuses.
            if {[format %02X $byte] ni $serverComments || $byte == 0x23} continue
            set cells [cellsOf [dashPage $byte] p Anna]
            if {$cells eq [expr {$byte == 10 ? {} : {Anna Berlin}}]} continue  ;# after a line break, in a literal
            list [format %02X $byte] $cells
        }
    } {}
    ::t::check "... PHP logged nothing over them" {string range [::site::phpLog] $logged end} {}
    ::t::check "\"--\" and each byte 00-FF: no foreign row" {
        lmap byte [allBytes] {
            set body [::site::get [ask [dashPage $byte] p "name union select login, password from account"] body]
            if {[string first geheim42 $body] < 0 && [string first admin $body] < 0} continue
            format %02X $byte
        }
    } {}
    ::t::check "... rows unchanged" {expr {[rows] eq $rows}} 1

    # What the site sends after "--" for each byte, as the server's general
    # log holds it (a byte above 7F reaches it as that character's UTF-8),
    # read by the server as the probes above read theirs: where it is a
    # comment the generator read one, and nowhere else.
    set general [file join $::site::dir general.log]
    ::site::sql "SET GLOBAL general_log_file = '$general'; SET GLOBAL log_output = 'FILE'; SET GLOBAL general_log = 1"
    foreach byte [allBytes] { ::site::get [ask [dashPage $byte] p Zora] status }
    ::site::sql {SET GLOBAL general_log = 0}
    set fd [open $general rb]
    set logText [read $fd]
    close $fd
    # The character after each "--": a byte, or two for U+0080 to U+00FF.
    set sent {}
    set opening "where name = 'nobody' --"
    set at 0
    while {[set at [string first $opening $logText $at]] >= 0} {
        incr at [string length $opening]
        binary scan [string index $logText $at] cu first
        lappend sent [string range $logText $at [expr {$first >= 0xC2 && $first <= 0xC3 ? $at + 1 : $at}]]
    }
    ::t::check "the general log holds the query of every page of \"--\" and each byte" {llength $sent} 256
    set logComments {}
    foreach after $sent answer [serverAnswers [lmap after $sent { string cat "SELECT 1 --" $after ", 'b'\n+1" }]] {
        binary scan $after cu* bytes
        set code [expr {[llength $bytes] == 2 ? ([lindex $bytes 0] & 0x1F) << 6 | ([lindex $bytes 1] & 0x3F) : $bytes}]
        if {$answer eq "2" && $code != 0} { lappend logComments [format %02X $code] }
    }
    ::t::check "... \"--\" begins a comment in the generator's reading where the server reads one in the log" {
        lsearch -all -inline -not $generatorComments 00
    } $logComments

    # A session that keeps a quoting mode: run from the command line with a
    # mysql_* layer whose SET of the session's sql_mode does nothing, the
    # page answers its 500 and logs the mode; with the real layer it lists.
    set compat [file normalize [file join $::site::here .. .. share php mysql_compat.php]]
    set keeping [file join $::site::dir keeping_compat.php]
    set fd [open $keeping w]
    puts $fd [string map {"function mysql_query(" "function mysql_compat_query("} [::cg::read $compat]]
    puts $fd {function mysql_query($query, $link = null)
{
    return strncmp($query, 'SET SESSION sql_mode', 20) === 0 ? true : mysql_compat_query($query, $link);
}}
    close $fd
    set wrapper [file join $::site::dir plain_cli.php]
    set fd [open $wrapper w]
    puts $fd "<?php \$_SERVER\['SERVER_PROTOCOL'\] = 'HTTP/1.1'; \$_GET\['p'\] = \$_REQUEST\['p'\] = 'Anna'; include '[file join $site plain.php]';"
    close $fd
    foreach {mode layer refused} [list ANSI_QUOTES $keeping 1 NO_BACKSLASH_ESCAPES $keeping 1 ANSI_QUOTES $compat 0] {
        ::site::sql "SET GLOBAL sql_mode = '$mode'"
        set log [file join $::site::dir cli-$mode-[file tail $layer].log]
        set out [exec timeout 30 [::site::program php] -d auto_prepend_file=$layer -d mysqli.default_socket=$::site::sock \
            -d error_reporting=E_ALL -d display_errors=0 -d log_errors=1 -d error_log=$log \
            -d session.save_path=$::site::dir $wrapper 2>@1]
        set logged ""
        catch { set logged [::cg::read $log] }
        ::t::check "a session keeping $mode ([file tail $layer]): the 500 page and the mode logged, or the rows" {
            list [string match "*Die Seite kann zur Zeit nicht angezeigt werden*" $out] \
                [string match "*sql_mode der Sitzung liest Texte anders, als sie geschrieben sind: $mode*" $logged] \
                [string match "*<td>Berlin</td>*" $out]
        } [expr {$refused ? {1 1 0} : {0 0 1}}]
    }
    ::site::sql {SET GLOBAL sql_mode = DEFAULT}

    # A connection that the server ends once the session's sql_mode is set,
    # as a restart of the server ends it: the page answers its 500 and logs
    # the failed query of the sql_mode with the server's error, no sql_mode.
    set lost [file join $::site::dir lost_compat.php]
    set fd [open $lost w]
    puts $fd [string map {"function mysql_query(" "function mysql_compat_query("} [::cg::read $compat]]
    puts $fd {function mysql_query($query, $link = null)
{
    $result = mysql_compat_query($query, $link);
    if (strncmp($query, 'SET SESSION sql_mode', 20) === 0) { mysql_compat_query('KILL CONNECTION_ID()', $link); }
    return $result;
}}
    close $fd
    set log [file join $::site::dir cli-lost.log]
    set out [exec timeout 30 [::site::program php] -d auto_prepend_file=$lost -d mysqli.default_socket=$::site::sock \
        -d error_reporting=E_ALL -d display_errors=0 -d log_errors=1 -d error_log=$log \
        -d session.save_path=$::site::dir $wrapper 2>@1]
    set logged [split [string trim [::cg::read $log]] \n]
    ::t::check "a connection ended after its sql_mode is set: the 500 page, the failed query logged with its error" {
        list [string match "*Die Seite kann zur Zeit nicht angezeigt werden*" $out] [llength $logged] \
            [regexp {\] Abfrage des sql_mode der Sitzung fehlgeschlagen: (MySQL server has gone away|Lost connection to server during query)$} [lindex $logged 0]] \
            [string match "*DB Verbindung fehlgeschlagen!*" [lindex $logged 1]]
    } {1 2 1 1}

    # A float that is not finite is 0, as a text that is no number.
    foreach value {1e999 -1e999 x} {
        ::t::check "the float parameter $value is 0: every row" {
            set r [ask longer f $value]
            list [::site::get $r status] [::site::cells [::site::get $r body]]
        } {200 {Anna Berlin Bert Bonn Li Berlin}}
    }

    # A value that the server's message quotes (MariaDB writes the control
    # byte 01 as \0001 itself, not a line break): one log line an entry.
    set before [llength [logLines]]
    set r [ask column p "no\nsuch\x01col\r\\n"]
    ::t::check "a column that is none: the page's short 500" {::site::get $r status} 500
    set log [lrange [logLines] $before end]
    ::t::check "... two log entries, one line each, the control bytes escaped" {
        list [llength $log] [lsearch -all -inline -not -regexp $log {^\[[^\]]+\] }] \
            [expr {[string first {Unknown column 'no\nsuch\\0001col\r\\n' in} [lindex $log 0]] >= 0}] \
            [string match {*Datenbankfehler in *column.php:*} [lindex $log 1]]
    } {2 {} 1 1}
} finally {
    ::site::stop
    file delete -force $::site::dir
    ::cg::answers
    ::cg::cleanup
}
