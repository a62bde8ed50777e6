# File names in standard UTF-8, served: global frames and a style sheet
# named with a character above U+FFFF (Tcl's two surrogates) and with a
# lone surrogate are written under the names that the page's includes and
# its link use (the four bytes; U+FFFD), so PHP's web server serves the
# page with both frames and the style sheet it links. A constant that a
# form hands over to a page arrives as the character's four bytes.
source [file join [file dirname [info script]] sitelib.tcl]

set smile [encoding convertfrom utf-8 [binary format H* f09f9880]]
set lone \uD800
# The site of case: frames named with both characters, the style sheet
# named with sheetChar; a form on the page start hands the constant
# "k<smile>k" over to the page shown, whose code sets it and prints it.
proc utf8Site {sheetChar} {
    set s [::cg::site]
    set app [dict get $s app]
    ::cg::setv [dict get $s sheet] name "st${sheetChar}"
    set start [::cg::page [dict get $s zone] start Start]
    set shown [::cg::page [dict get $s zone] shown Shown]
    foreach {name text} [list "f$::smile" Eins "f$::lone" Zwei] {
        set g [::cg::add $app frames [::cg::new GlobalFrame name $name]]
        ::cg::add [::cg::add $g components [::c::Paragraph_new]] fragments [::cg::new TextFragment value $text]
        ::cg::add [::cg::frameOf $start] components [::cg::new FrameRef frame $g]
    }
    set v [::cg::webFormal $shown v]
    ::cg::add [::cg::add [::cg::frameOf $shown] components [::c::Paragraph_new]] fragments [::cg::new OutputElement content $v]
    set form [::cg::add [::cg::frameOf $start] components [::cg::new Formular action $shown]]
    ::cg::actual WebNodeActualParam $form actualParams $v Constant "k${::smile}k"
    return [dict get $s root]
}
# The names of dir's files as hexadecimal bytes, as the file system holds them.
proc hexNames {dir} {
    set php [::site::program php]
    lsort [split [string trim [exec $php -r {foreach (scandir($argv[1]) as $f) if ($f[0] !== '.') echo bin2hex($f), "\n";} $dir]] \n]
}

file mkdir $::site::dir
try {
    set web [file join $::site::dir web]
    foreach {case sheetChar} [list a $smile b $lone] {
        file mkdir [file join $web $case]
        ::t::check "site $case is generated" {lindex [::cg::run [utf8Site $sheetChar] [file join $web $case]] 0} ok
    }
    # GlobalFrame_f (476c6f62616c4672616d655f66) and the character, .php; st and the character, .css
    ::t::check "the files are named with the four bytes and with U+FFFD" {
        set names [hexNames [file join $web a]]
        list [expr {"476c6f62616c4672616d655f66f09f98802e706870" in $names}] \
            [expr {"476c6f62616c4672616d655f66efbfbd2e706870" in $names}] [expr {"7374f09f98802e637373" in $names}] \
            [expr {"7374efbfbd2e637373" in [hexNames [file join $web b]]}]
    } {1 1 1 1}
    ::site::startWeb $web
    foreach {case encoded} {a %F0%9F%98%80 b %EF%BF%BD} {
        set r [::site::request $case/start.php]
        set body [dict get $r body]
        ::t::check "site $case: the page includes both frames" {
            list [dict get $r status] [string match *Eins* $body] [string match *Zwei* $body]
        } {200 1 1}
        ::t::check "... links the style sheet by the name it has, as every file of the site" {
            regexp {<link rel="stylesheet"[^>]*href="([^"]*)"} $body -> href
            set href
        } ./st$encoded.css
        ::t::check "... which is served" {dict get [::site::request $case/st$encoded.css] status} 200
    }
    # The form's hand-over: the constant in the page's code and on the page.
    set code [::cg::read [file join $web a shown.php]]
    ::t::true "the constant in a \"...\" literal: the character's four bytes" {
        expr {[string first {"k\360\237\230\200k"} $code] >= 0}
    }
    set literal [lindex [regexp -inline {"k\\360\\237\\230\\200k"} $code] 0]
    ::t::check "... which PHP reads as them" {
        exec [::site::program php] -r "echo bin2hex($literal);"
    } 6bf09f98806b
    set r [::site::request a/shown.php]
    ::t::check "... and the page it is handed to shows it" {
        list [dict get $r status] [string match "*k${smile}k*" [dict get $r body]]
    } {200 1}
    ::t::check "no error in PHP's log" {::site::phpLog} {}
} finally {
    ::site::stop
    file delete -force $::site::dir
    ::cg::cleanup
}
