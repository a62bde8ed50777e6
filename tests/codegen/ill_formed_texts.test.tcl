# Bytes that are no UTF-8, as a script can hand them to the model (a
# conversion or a channel of the identity encoding): each ill-formed
# sequence is written as U+FFFD in markup, CSS, comments, the model's PHP
# code and '...' literals, as the octal escapes of U+FFFD in "..."
# literals, as %EF%BF%BD in URLs, as "_" in PHP and SQL names; a file name
# holding one is written with U+FFFD. Every file is UTF-8 and PHP reads it.
source [file join [file dirname [info script]] cglib.tcl]

set php [auto_execok php]
# Whether PHP reads the file as UTF-8.
proc utf8 {path} {
    expr {![catch {exec {*}$::php -r {exit(preg_match('//u', file_get_contents($argv[1])) ? 0 : 1);} $path}]}
}
# The names of dir's files as hexadecimal bytes, as the file system holds them.
proc hexNames {dir} {
    lsort [split [string trim [exec {*}$::php -r {foreach (scandir($argv[1]) as $f) if ($f[0] !== '.') echo bin2hex($f), "\n";} $dir]] \n]
}
proc hex {text} { binary encode hex [encoding convertto iso8859-1 $text] }

# name, bytes, the number of U+FFFD written for them
set sequences {
    {lone FF} ff 1
    {overlong C1 BF} c1bf 2
    {beyond U+10FFFF} f4908080 4
    {truncated E6 97} e697 1
    {lone continuation 80} 80 1
}
foreach {what hexBytes n} $sequences {
    set bad [encoding convertfrom identity [binary decode hex $hexBytes]]
    set r [string repeat \xEF\xBF\xBD $n]  ;# as the files' bytes read
    set rHex [string repeat efbfbd $n]
    set s [::cg::site]
    set zone [dict get $s zone]
    set block [::cg::add [dict get $s sheet] custom [::cg::new CustomStyleSheetBlock name "b${bad}b"]]
    set pair [::cg::add $block pairs [::cg::new StyleSheetPair category "c${bad}c" attribute color]]
    ::cg::add $pair value [::cg::new ColorValue color "v${bad}v"]
    set start [::cg::page $zone start "t${bad}t"]
    ::cg::setv $start styleSheetBlock $block
    set other [::cg::page $zone "p${bad}" other]
    set v [::cg::webFormal $other "w${bad}w"]
    set frame [::cg::frameOf $start]
    ::cg::add [::cg::add $frame components [::c::Paragraph_new]] fragments \
        [::cg::new TextFragment value "l${bad}l" link $other]
    set form [::cg::add $frame components [::cg::new Formular action $other]]
    ::cg::field $form FormularTextElement name "n${bad}n" label "La${bad}bel"
    ::cg::actual WebNodeActualParam $form actualParams $v Constant "k${bad}k"
    set table [::cg::add [dict get $s db] dataSources [::cg::new DataSourceDB name "t${bad}u"]]
    ::cg::typed [::cg::add $table columns [::cg::new DBColumn name "c${bad}ol"]]
    set dir [::cg::freshDir]
    ::t::check "$what: the model is generated" {lindex [::cg::run [dict get $s root] $dir] 0} ok
    ::t::check "... the page's file is named with U+FFFD" {
        expr {"70${rHex}2e706870" in [hexNames $dir]}
    } 1
    set page [::cg::read [file join $dir start.php]]
    set pFile [::cg::read [file join $dir [lindex [glob -tails -directory $dir p*.php] 0]]]
    ::t::cases "... each place writes U+FFFD as it can" [list \
        [list expr {[string first "<title>t${r}t</title>" $page] >= 0}] ok 1 \
        [list expr {[string first "href='./p[string repeat %EF%BF%BD $n].php' >l${r}l</a>" $page] >= 0}] ok 1 \
        [list expr {[string first "<body class='b${r}b'>" $page] >= 0}] ok 1 \
        [list expr {[string first "name='n${r}n'" $page] >= 0}] ok 1 \
        [list expr {[string first "\${'w${r}w'} = \"k[string repeat {\357\277\275} $n]k\";" $pFile] >= 0}] ok 1 \
    ]
    ::t::check "... the style sheet's selector, comment and value" {::cg::read [file join $dir site.css]} \
        ".b${r}b \{/*c${r}c Attributes */\ncolor:v${r}v;\n\n\}\n\n\n\n"
    ::t::match "... the table and its column as SQL names" {::cg::read [file join $dir dbinit.php]} \
        "*DROP TABLE IF EXISTS t[string repeat _ $n]u;CREATE TABLE t[string repeat _ $n]u(c[string repeat _ $n]ol char(255)*"
    if {$php eq ""} continue
    ::t::check "... every file is UTF-8" {
        lmap f [glob -tails -directory $dir *] { if {[utf8 [file join $dir $f]]} continue; set f }
    } {}
    ::t::check "... php -l takes every PHP file" {
        lmap f [glob -tails -directory $dir *.php] {
            if {![catch {exec {*}$php -l [file join $dir $f]}]} continue
            set f
        }
    } {}
}
::cg::cleanup
