# The files of the generated site, byte for byte: globals.php, one page's
# file, a style sheet and a meta information, the navigation bar's entries,
# global frames, a rich site with every kind of page content, and the
# application's part of the site's key.
source [file join [file dirname [info script]] cglib.tcl]

# The first line of a file that is only ever included: requested itself, it answers 404
# with the headers of every answer.
set includeOnly {if (isset($_SERVER['SCRIPT_FILENAME']) && realpath($_SERVER['SCRIPT_FILENAME']) === __FILE__) { http_response_code(404); header('X-Content-Type-Options: nosniff'); header_remove('X-Powered-By'); exit; }}
set frameStart "<?php\n$includeOnly\n?>\n"

# The functions through which pages print values from the request or the
# database, as text and as an option's value, and the value as a browser
# sends it back (bytes, as the files are read).
set xhtmlText [string map [list @ue [encoding convertto utf-8 \u00fc]] {/* Werte aus Anfrage und Datenbank als Text der XHTML-Seite: von XML verbotene Zeichen als U+FFFD, ung@ueltiges UTF-8 ersetzt */
function xhtml_text($value) {
   $text = preg_replace('/[\x00-\x08\x0B\x0C\x0E-\x1F]|\xEF\xBF[\xBE\xBF]/', "\u{FFFD}", (string) $value);
   return htmlspecialchars($text, ENT_QUOTES | ENT_SUBSTITUTE, 'UTF-8');
}
/* Ein Wert als Attribut wie bei xhtml_text, Tabulator und Zeilenumbruch als Zeichenreferenzen, die XML sonst zu Leerzeichen macht */
function xhtml_attr($value) {
   return strtr(xhtml_text($value), array("\t" => '&#9;', "\n" => '&#10;', "\r" => '&#13;'));
}
/* Der Wert, wie ein Browser ihn aus xhtml_attr zur@ueckschickt: jeder Zeilenumbruch als CR LF */
function xhtml_value($value) {
   return preg_replace('/\r\n|\r|\n/', "\r\n", html_entity_decode(xhtml_text($value), ENT_QUOTES, 'UTF-8'));
}
}]

# 1. globals.php with no, one and two roles, and a name with a quote; the
# functions xhtml_text, xhtml_attr and xhtml_value.
proc globals {roles} {
    set s [::cg::site]
    foreach r $roles { ::cg::add [dict get $s app] roles [::cg::new WebRole name $r] }
    set dir [::cg::freshDir]
    ::cg::run [dict get $s root] $dir
    ::cg::read [file join $dir globals.php]
}
set head "<?php\n$includeOnly\n$xhtmlText"
::t::cases "globals.php" [list \
    {globals {}}           ok "$head\$WebRolle_Array = Array();\n?>\n" \
    {globals Admin}        ok "$head\$WebRolle_Array = Array('Admin');\n?>\n" \
    {globals {Admin Gast}} ok "$head\$WebRolle_Array = Array('Admin', 'Gast');\n?>\n" \
    {globals {O'Neil}}     ok "$head\$WebRolle_Array = Array('O\\'Neil');\n?>\n" \
]

# 2. The page start: title Willkommen, the style sheet site.css, the meta
# information meta.dat, role list Admin, error page login, body class main.
set s [::cg::startSite]
set dir [::cg::freshDir]
# The command sets no result of its own: it answers what the last script
# left, here the path that "file join" made for globals.php.
::t::check "start.php: the command succeeds" {::cg::run [dict get $s root] $dir} [list ok [file join $dir globals.php]]
::t::check "start.php, line for line" {
    expr {[::cg::read $dir/start.php] eq [::cg::read [file join $::cg::here expected start start.php]]}
} 1
::t::check "the site's files" {::cg::files $dir} {connect.php globals.php meta.dat navigationbar.php site.css start.php}
::t::check "connect.php without data sources" {::cg::read $dir/connect.php} {<?php header('X-Content-Type-Options: nosniff'); header_remove('X-Powered-By'); // not used ?>}
::cg::answers

# 3. A style sheet with both kinds of block, a meta information with two tags.
set s [::cg::styleSite]
set dir [::cg::freshDir]
::cg::run [dict get $s root] $dir
foreach name {site.css site.dat} {
    ::t::check "$name, line for line" {
        expr {[::cg::read $dir/$name] eq [::cg::read [file join $::cg::here expected style $name]]}
    } 1
}
# Empty parts: no blocks, no elements, empty names.
set s [::cg::site]
::cg::setv [dict get $s sheet] name ""
::cg::setv [dict get $s meta] name ""
set dir [::cg::freshDir]
::cg::run [dict get $s root] $dir
::t::cases "a style sheet without blocks, a meta information without elements" {
    {::cg::read $dir/.css} ok "\n\n"
    {::cg::read $dir/.dat} ok "\n"
}

# A category cannot close its comment.
set s [::cg::site]
set block [::cg::add [dict get $s sheet] custom [::cg::new CustomStyleSheetBlock name b]]
::cg::add [::cg::add $block pairs [::cg::new StyleSheetPair category {x */ body { color: red } /*} attribute color]] \
    value [::cg::new ColorValue color red]
set dir [::cg::freshDir]
::cg::run [dict get $s root] $dir
::t::check "a style sheet's comment holds the category whole" {::cg::read $dir/site.css} \
    ".b {/*x * / body { color: red } /* Attributes */\ncolor:red;\n\n}\n\n\n\n"

# No model text of a rule leaves its place: selector, property and value
# escaped, so the rule ends where the file ends it.
set s [::cg::site]
set block [::cg::add [dict get $s sheet] custom [::cg::new CustomStyleSheetBlock name "a{b}"]]
::cg::add [::cg::add $block pairs [::cg::new StyleSheetPair category Font attribute "font;x"]] value \
    [::cg::new FamilyValue family "Arial; } </style><script>\nx"]
set dir [::cg::freshDir]
::cg::run [dict get $s root] $dir
::t::check "a style sheet's selector, property and value are escaped" {::cg::read $dir/site.css} \
    ".a\\7b b\\7d  {/*Font Attributes */\nfont\\3b x:Arial\\3b  \\7d  \\3c \\2f style>\\3c script>\\a x;\n\n}\n\n\n\n"

# 4. Navigation bar entries: numbered in list order, file, title, roles.
set s [::cg::site]
foreach {name title} {Home Start b B c C} {
    ::cg::add [dict get $s bar] elements [::cg::new NavigationBarElement target [::cg::page [dict get $s zone] $name $title]]
}
::rec::answer getRoleList { expr {[::cg::path [lindex $args 0] THIS.name.VALUE] eq "Home" ? "Admin Gast" : ""} }
set dir [::cg::freshDir]
::cg::run [dict get $s root] $dir
set bar [split [::cg::read $dir/navigationbar.php] \n]
::t::check "entries" {lrange $bar 14 26} [list {$navelementsarr[0]="./Home.php";} {$navelementsarrname[0]="Start";} \
    {$navelementsarruserlist[0]="Admin Gast";} {} {$navelementsarr[1]="./b.php";} {$navelementsarrname[1]="B";} \
    {$navelementsarruserlist[1]="";} {} {$navelementsarr[2]="./c.php";} {$navelementsarrname[2]="C";} \
    {$navelementsarruserlist[2]="";} {} {}]
set calls [lmap c [::rec::calls] {
    if {[lindex $c 0] ni {::c::evalSimplePathExpression getRoleList getStyleSheetBlock}} continue
    lreplace $c 1 1
}]
set expected {}
foreach i {0 1 2} {
    lappend expected {::c::evalSimplePathExpression THIS.name.VALUE} {::c::evalSimplePathExpression THIS.title.VALUE} \
        {::c::evalSimplePathExpression THIS.target.VALUE} getRoleList
}
::t::check "the bar's calls: per entry name, title, target, role list; then the link class" {
    lrange $calls 0 [lsearch $calls getStyleSheetBlock]
} [linsert $expected end getStyleSheetBlock]
::cg::answers

# 5. Global frames: each has a file of its own, named after it, unique in
# the site; each reference includes its own frame's file.
set s [::cg::site]
::cg::add [dict get $s app] frames [::cg::new GlobalFrame name empty]
set dir [::cg::freshDir]
::cg::run [dict get $s root] $dir
::t::check "a global frame without components" {::cg::read $dir/GlobalFrame_empty.php} "$frameStart<div class='' >\n\n</div>\n"
set second [::cg::add [dict get $s app] frames [::cg::new GlobalFrame name second]]
::cg::add $second components [::cg::new Heading text last level 1]
set dir [::cg::freshDir]
::cg::run [dict get $s root] $dir
::t::check "two global frames: each in its file" {
    list [::cg::read $dir/GlobalFrame_empty.php] [::cg::read $dir/GlobalFrame_second.php]
} [list "$frameStart<div class='' >\n\n</div>\n" "$frameStart<div class='' >\n<h1 class='' align=''>last</h1>\n\n\n</div>\n"]
set s [::cg::site]
set zone [dict get $s zone]
set frames [lmap name {x x} { ::cg::add [dict get $s app] frames [::cg::new GlobalFrame name $name] }]
foreach f $frames text {first second} { ::cg::add $f components [::cg::new Heading text $text level 1] }
::cg::page $zone GlobalFrame_x
foreach name {a b} f [lreverse $frames] {
    ::cg::add [::cg::frameOf [::cg::page $zone $name]] components [::cg::new FrameRef frame $f]
}
set dir [::cg::freshDir]
::cg::run [dict get $s root] $dir
::t::check "frames of one name beside a page of that file: numbered after the name" {
    lmap f [::cg::files $dir] { if {![string match GlobalFrame_* $f]} continue; set f }
} {GlobalFrame_x.php GlobalFrame_x_2.php GlobalFrame_x_3.php}
::t::check "... the first frame's file holds the first" {::cg::read $dir/GlobalFrame_x_2.php} \
    "$frameStart<div class='' >\n<h1 class='' align=''>first</h1>\n\n\n</div>\n"
::t::check "... each reference includes its own frame's file" {
    list [regexp -inline {Include\('GlobalFrame[^']*'\)} [::cg::read $dir/a.php]] \
        [regexp -inline {Include\('GlobalFrame[^']*'\)} [::cg::read $dir/b.php]]
} {Include('GlobalFrame_x_3.php') Include('GlobalFrame_x_2.php')}

# 6. The rich site: paragraphs, links, images, headings, nested tables,
# frame references, two global frames, a database table, and model texts
# escaped for every place they take.
set s [::cg::richSite]
set dir [::cg::freshDir]
::t::check "rich site: runs" {::cg::run [dict get $s root] $dir} [list ok [file join $dir globals.php]]
::t::check "rich site: every file as expected" {::cg::compare $dir rich} {}
::t::check "rich site: one copy per image, from the image directory to the output directory" {
    ::rec::calls copyFile
} [list [list copyFile /img/lo'go.png $dir]]
::cg::answers

# 7. The application's part of the site's key, in every page: the
# application's name and its database's name and host, each a netstring
# of the bytes the file holds, so that no two of these give one text.
proc applicationPart {name database host} {
    set s [::cg::site $name]
    ::cg::setv [dict get $s db] name $database
    ::cg::setv [dict get $s db] hostName $host
    ::cg::page [dict get $s zone] start
    set dir [::cg::freshDir]
    ::cg::run [dict get $s root] $dir
    regexp -inline {hash_hmac\('sha256', '(?:[^'\\]|\\.)*'} [::cg::read $dir/start.php]
}
foreach {what name database host part} [list \
    "no database's name or host" shop {} {} {'4:shop,0:,0:,'} \
    "a name that is another's name and database" ab {} {} {'2:ab,0:,0:,'} \
    "... and that other" a b {} {'1:a,1:b,0:,'} \
    "a host" shop shop localhost {'4:shop,4:shop,9:localhost,'} \
    "another host" shop shop db.example.org {'4:shop,4:shop,14:db.example.org,'} \
    "a netstring in a name" 1:a, {} {} {'4:1:a,,0:,0:,'} \
    "quotes and backslashes" O'Neil {x\y} h {'6:O\'Neil,3:x\\y,1:h,'} \
    "characters of two and four bytes (Tcl's surrogates), NUL" "Caf\u00e9\ud83d\ude00\0" {} {} "'10:Caf\xC3\xA9\xF0\x9F\x98\x80\x00,0:,0:,'" \
] {
    # The file's bytes, as it is read.
    ::t::check "the application's part of the key, $what" {applicationPart $name $database $host} \
        [list "hash_hmac('sha256', $part"]
}

::cg::cleanup
