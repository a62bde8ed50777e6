# Large models through the root view, answered without a log: a zone of
# 100 000 pages and a page of 200 000 paragraphs run through (lists are
# walked without a stack frame per element); repeated runs of an unchanged
# model do not grow the process.
source [file join [file dirname [info script]] rvlib.tcl]
::rec::logging 0

# Pages at distinct positions (pages at one position would all be pushed
# apart, pair by pair): rows of 500 boxes, 120 by 40 apart.
proc grid {zone n} {
    for {set i 0} {$i < $n} {incr i} {
        ::rv::target $zone WebPage title t position [list [expr {$i % 500 * 120}] [expr {$i / 500 * 40}]]
    }
}

# Pages in a zone: every page draws its box, so the run draws them all.
set m [::rv::app]
set zone [dict get $m webZone]
grid $zone 100000
set ::rec::objectCount 0
::t::check "a zone of 100 000 pages runs through" {::c::startProcessor_rootView [dict get $m root]} ""
::t::true "... drawing every page's box" {expr {$::rec::objectCount > 100000 * 2}}
unset m zone

# Paragraphs in one page's frame: read, not drawn.
set m [::rv::app]
set page [::rv::target [dict get $m webZone] WebPage title t]
set frame [::c::getFirst [::rv::attr $page frame]]
for {set i 0} {$i < 200000} {incr i} { ::rv::add $frame components [::c::Paragraph_new] }
::t::check "a page of 200 000 paragraphs runs through" {::c::startProcessor_rootView [dict get $m root]} ""

# Repeated runs: after the second run (the first fills the caches of the
# interpreter and the model), 20 more leave the process as large within
# a few per cent.
set m [::rv::app]
grid [dict get $m webZone] 500
::c::startProcessor_rootView [dict get $m root]
::c::startProcessor_rootView [dict get $m root]
set before [::t::memory]
for {set i 0} {$i < 20} {incr i} { ::c::startProcessor_rootView [dict get $m root] }
set after [::t::memory]
::t::true "20 runs of 500 pages: memory $before KiB, then $after KiB" {expr {$after <= $before * 1.03 + 256}}
