# The site's log_text(), as a generated page defines it, run by PHP over
# visitor texts: every character that shows nothing or moves the rest of
# the line (controls, separators, format characters, default-ignorable
# code points, the variation selector and the joiner inside an emoji
# sequence among them) and every byte that is no UTF-8 written as the
# octal escapes of its bytes, letters of every script and emoji as they
# are; no two texts logged alike.
source [file join [file dirname [info script]] cglib.tcl]

set php [auto_execok php]
set s [::cg::site]
::cg::page [dict get $s zone] start
set dir [::cg::freshDir]
::cg::run [dict get $s root] $dir
set defined [regexp -inline {\nfunction log_text\(\$text\) \{\n[^\n]*\n\}} [::cg::read $dir/start.php]]
::t::true "a page defines log_text()" {expr {[llength $defined] == 1}}
set script [file join $dir logged.php]
set fd [open $script wb]
puts $fd "<?php[lindex $defined 0]\nforeach (array_slice(\$argv, 1) as \$h) { echo log_text(hex2bin(\$h)), \"\\n\"; }"
close $fd
# The lines log_text() makes of the texts (each a string of bytes in hex).
proc logged {args} { split [exec {*}$::php $::script {*}$args] \n }

# text as hex bytes, the line as the log holds it (as UTF-8)
set texts {
    e2808b              {\342\200\213}
    e2808d              {\342\200\215}
    e281a0              {\342\201\240}
    efbbbf61            {\357\273\277a}
    c2ad                {\302\255}
    e281aa              {\342\201\252}
    efbfb9              {\357\277\271}
    e1a08e              {\341\240\216}
    e385a4              {\343\205\244}
    f3a08181            {\363\240\201\201}
    665b625d            {f[b]}
    66e2808b5b625d      {f\342\200\213[b]}
    5c3334325c3230305c323133 {\\342\\200\\213}
    d880cd8fefb880efbfb0 {\330\200\315\217\357\270\200\357\277\260}
    f09d85b3f3a081bff3a0bfbf {\360\235\205\263\363\240\201\277\363\240\277\277}
    c285e280aee280a8     {\302\205\342\200\256\342\200\250}
    edad80edb181         {\355\255\200\355\261\201}
    e29da4efb88f         "\u2764\\357\\270\\217"
    f09f91a8e2808df09f91a9 "\ud83d\udc68\\342\\200\\215\ud83d\udc69"
    4bc3a47365          "K\u00e4se"
    ce95cebbcebbceb7cebdceb9cebaceac "\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac"
    e6bca2e5ad97        "\u6f22\u5b57"
    d8b9d8b1d8a8d98a    "\u0639\u0631\u0628\u064a"
    f09f9880            "\ud83d\ude00"
    c2a0c2acd89be2808ae281b0efbfbc "\u00a0\u00ac\u061b\u200a\u2070\ufffc"
}
set i 0
foreach {hex line} $texts got [logged {*}[dict keys $texts]] {
    ::t::check "log_text() of a visitor's text #[incr i] ($hex)" {set got} $line
}
::t::check "... no two texts logged alike" {llength [lsort -unique [logged {*}[dict keys $texts]]]} [dict size $texts]
::cg::cleanup
