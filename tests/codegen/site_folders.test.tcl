# Copies of the shop's site (sitelib.tcl) in folders whose names a
# browser sends otherwise than PHP names them, below /x/ of one PHP web
# server with one session store: each session cookie's path is the folder
# as a browser sends it, raw where it sends a byte raw ([ ]), encoded where
# it encodes one (% ^ \ and a letter beyond ASCII), and /x/ for a folder
# holding , or ; (which no cookie's path can carry). In headless Chromium
# (browser.py) a visitor signs in on each, is let into its Admin page, and
# each copy's order form is stored. Every wait is bounded; the servers and
# the browser are stopped at the end, whatever happened.
source [file join [file dirname [info script]] sitelib.tcl]

# Each folder below x, its path in a URL as Chromium sends it, and its
# session cookie's path.
set folders [list \
    a,b             a,b             /x/ \
    a\;b            a\;b            /x/ \
    {a[b}           {a[b}           {/x/a[b/} \
    {a]b}           {a]b}           {/x/a]b/} \
    plain           plain           /x/plain/ \
    "a%b^\u00e9"    a%25b%5E%C3%A9  /x/a%25b%5E%C3%A9/ \
    {a\b}           a%5Cb           /x/a%5Cb/ \
]
# A URL's path as Tcl's http package takes it: brackets encoded.
proc sent {path} { string map {[ %5B ] %5D} $path }

file mkdir $::site::dir
try {
    ::cg::shopAnswers
    set s [::cg::shopSite]
    set host [file join $::site::dir host]
    foreach {folder url path} $folders {
        file mkdir [file join $host x $folder]
        ::cg::run [dict get $s root] [file join $host x $folder]
    }
    ::t::check "the shop is generated into every folder" {
        lmap {folder url path} $folders { file exists [file join $host x $folder secret.php] }
    } [lrepeat [expr {[llength $folders] / 3}] 1]
    ::site::startDatabase
    file mkdir $::site::dir/sessions
    ::site::startWeb $host -d session.save_path=$::site::dir/sessions
    ::site::dbinit [file join $host x plain] create
    ::site::sql "INSERT INTO city VALUES ('Berlin'), ('Bonn')"

    ::t::check "each session cookie's path is its folder as a browser sends it, or /x/" {
        lmap {folder url path} $folders {
            regexp -inline {; path=[^;]*;} [::site::get [::site::request [sent x/$url/signin.php]] setcookie]
        }
    } [lmap {folder url path} $folders { list "; path=$path;" }]

    set base http://127.0.0.1:$::site::port
    set lines {}
    set want {}
    set names {}
    set n 0
    foreach {folder url path} $folders {
        set at $base/x/$url
        lappend names Chromium[incr n]
        foreach {page fields end} [list signin.php {[["roles", "Admin"]]} secret.php \
                form.php "\[\[\"name\", \"Chromium$n\"\]\]" list.php?added=Chromium$n \
                secret.php {[["len", "99"]]} list.php] {
            lappend lines [format {{"url": %s, "form": "form1", "type": %s}} [::site::json $at/$page] $fields]
            lappend want [list 1 0 $at/$end]
        }
    }
    ::t::check "Chromium, in each folder: signed in onto the Admin page, an order stored, the Admin's form sent" {
        lmap line [::site::browser $lines] { lrange $line 0 2 }
    } $want
    ::t::check "... each order in the table" {split [::site::names] \n} $names
    ::t::check "PHP reported nothing" {::site::phpLog} {}
} finally {
    ::site::finish
}
