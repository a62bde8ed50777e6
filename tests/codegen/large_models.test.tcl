# Large models through the code generator, answered without a log: a page
# of 200 000 paragraphs is generated and written whole (its lists folded
# and its text printed without a stack frame per element); repeated runs of
# an unchanged site free the previous run's patterns, so the process does
# not grow.
source [file join [file dirname [info script]] cglib.tcl]
::rec::logging 0

set s [::cg::site]
set page [::cg::page [dict get $s zone] big]
set frame [::cg::frameOf $page]
for {set i 0} {$i < 200000} {incr i} {
    ::cg::add [::cg::add $frame components [::c::Paragraph_new]] fragments [::cg::new TextFragment value p$i]
}
set dir [::cg::freshDir]
::t::check "a page of 200 000 paragraphs is generated" {::cg::run [dict get $s root] $dir} [list ok [file join $dir globals.php]]
set text [::cg::read [file join $dir big.php]]
::t::true "... every paragraph in order in its file" {
    expr {[regexp -all {p[0-9]+} $text] == 200000 && [string first p0 $text] < [string first p199999 $text]}
}
unset text s page frame

# 500 pages with a paragraph each, no output directory (the patterns are
# made all the same): after the second run, 20 more leave the process as
# large within a few per cent.
set s [::cg::site]
for {set i 0} {$i < 500} {incr i} {
    set f [::cg::frameOf [::cg::page [dict get $s zone] p$i]]
    ::cg::add [::cg::add $f components [::c::Paragraph_new]] fragments [::cg::new TextFragment value "text $i"]
}
::cg::run [dict get $s root] ""
::cg::run [dict get $s root] ""
set before [::t::memory]
for {set i 0} {$i < 20} {incr i} { ::cg::run [dict get $s root] "" }
set after [::t::memory]
::t::true "20 runs of 500 pages: memory $before KiB, then $after KiB" {expr {$after <= $before * 1.03 + 256}}
::cg::cleanup
