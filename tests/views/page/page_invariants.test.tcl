# Both views over a generated rich page (paragraphs of plain, linked,
# output and image fragments, headings of every level, frame references
# with and without a frame, tables whose cells hold frames of the same,
# list outputs with parameter lines): every item lies inside the region of
# the box that owns it, the nearest element up the model that draws a box (a
# "roundedRectangle" or "rect"); a box lies inside the box of the element
# above it. Items of the root itself are its box.
source [file join [file dirname [info script]] pglib.tcl]

expr {srand(11)}
proc pick {n} { expr {int(rand() * $n)} }
proc words {} { string repeat w [expr {1 + [pick 90]}] }

# Appends n components of the given kinds to the list ROLE of OWNER; list
# outputs with parameter lines; tables, whose cells hold frames filled the
# same way, down to the given depth.
proc fill {owner role n target {depth 2} {kinds {paragraph heading frameRef listOutput table}}} {
    if {$depth <= 0} { set kinds [lsearch -all -inline -not $kinds table] }
    for {set i 0} {$i < $n} {incr i} {
        switch [lindex $kinds [pick [llength $kinds]]] {
            paragraph {
                set p [::pg::add $owner $role [::c::Paragraph_new]]
                for {set j [pick 4]} {$j > 0} {incr j -1} {
                    switch [pick 3] {
                        0 {
                            set t [::pg::add $p fragments [::pg::new TextFragment value [words]]]
                            if {[pick 2]} { ::c::setValue_internal [::pg::attr $t link] $target }
                        }
                        1 { ::pg::add $p fragments [::c::OutputElement_new] }
                        2 { ::pg::add $p fragments [::c::ImageFragment_new] }
                    }
                }
            }
            heading { ::pg::add $owner $role [::pg::new Heading level [expr {[pick 8] - 1}] text [words]] }
            frameRef {
                set r [::pg::add $owner $role [::c::FrameRef_new]]
                if {[pick 2]} { ::c::setValue_internal [::pg::attr $r frame] $target }
            }
            listOutput {
                set lo [::pg::add $owner $role [::c::ListOutputElement_new]]
                for {set j [pick 4]} {$j > 0} {incr j -1} {
                    set a [::pg::add $lo dataSourceActualParams [::c::DataSourceActualParam_new]]
                    if {[pick 2]} { ::pg::add $a expressions [::pg::new WebNodeConstantExpression value [words]] }
                }
            }
            table {
                set t [::pg::add $owner $role [::c::Table_new]]
                set columns {}
                for {set k [expr {1 + [pick 3]}]} {$k > 0} {incr k -1} {
                    lappend columns [::pg::add $t columns [::c::TableColumn_new]]
                }
                for {set r [expr {1 + [pick 3]}]} {$r > 0} {incr r -1} {
                    set row [::pg::add $t rows [::c::TableRow_new]]
                    foreach column $columns {
                        set cell [::pg::add $row cells [::c::TableCell_new]]
                        ::c::setValue_internal [::pg::attr $cell columnRef] $column
                        fill [::pg::add $cell content [::c::Frame_new]] components [pick 3] $target [expr {$depth - 1}] $kinds
                    }
                }
            }
        }
    }
}

# The region x0 y0 x1 y1 around the boxes each element draws.
proc boxes {draws} {
    set out [dict create]
    foreach d $draws {
        lassign $d h kind coords
        if {$kind ni {roundedRectangle rect}} continue
        lassign $coords x0 y0 x1 y1
        if {[dict exists $out $h]} {
            lassign [dict get $out $h] a b c e
            set x0 [expr {min($x0, $a)}]; set y0 [expr {min($y0, $b)}]
            set x1 [expr {max($x1, $c)}]; set y1 [expr {max($y1, $e)}]
        }
        dict set out $h [list $x0 $y0 $x1 $y1]
    }
    return $out
}
# The box of the nearest element that draws one, from h (itself too when
# self is 1) up the model.
proc owner {boxes h self} {
    if {!$self} { set h [::c::getParent $h] }
    while {$h ne "0x0"} {
        if {[dict exists $boxes $h]} { return [dict get $boxes $h] }
        set h [::c::getParent $h]
    }
    return {}
}
proc inside {coords box} {
    lassign $box x0 y0 x1 y1
    foreach {x y} $coords {
        if {$x < $x0 || $x > $x1 || $y < $y0 || $y > $y1} { return 0 }
    }
    return 1
}
# The items outside their owner's box, as {handle kind coords}.
proc strays {root} {
    set draws [::pg::draws]
    set b [boxes $draws]
    set out {}
    foreach d $draws {
        lassign $d h kind coords
        if {$h eq $root} continue
        set box [owner $b $h [expr {$kind ni {roundedRectangle rect}}]]
        if {![inside $coords $box]} { lappend out [list $h $kind $coords $box] }
    }
    foreach l [::pg::lines] {
        lassign $l h coords
        if {![inside $coords [owner $b $h 0]]} { lappend out [list $h line $coords] }
    }
    return $out
}

::rec::answer ::vlDraw::getRelativeName { expr {[lindex $args 0] eq "0x0" ? "" : "target"} }
::rec::answer ::vlDraw::measureImage { list [expr {10 + [pick 300]}] [expr {5 + [pick 40]}] }

set target [::pg::globalFrame]
set page [::pg::page]
fill [::pg::frameOf $page] components 60 $target
::pg::run webPageView $page
::t::check "the page view: items drawn" {expr {[llength [::pg::draws]] > 100}} 1
::t::check "the page view: every item inside its owner's box" {strays $page} {}

set gf [::pg::globalFrame]
fill $gf components 60 $target
::pg::run globalFrameView $gf
::t::check "the global-frame view: items drawn" {expr {[llength [::pg::draws]] > 100}} 1
::t::check "the global-frame view: every item inside its owner's box" {strays $gf} {}

# --- Both views draw the same components alike ---------------------------------
# The same components (made twice from one seed; no list outputs, which
# name their data source in the page view only) in a page's frame and in a
# global frame's list, wider than 420 and higher than 120 so that neither
# list has room to spare: the same calls in the same order, up to the
# elements' handles and the lists' origins, (20,159) and (15,140).
::rec::answer ::vlDraw::measureImage { list 41 20 }
# The calls with each handle replaced by its rank of first appearance.
proc normal {calls} {
    set ids [dict create]
    lmap c $calls {
        lmap w $c {
            if {[regexp {^0x[0-9a-f]+$} $w] && $w ne "0x0"} {
                if {![dict exists $ids $w]} { dict set ids $w h[dict size $ids] }
                dict get $ids $w
            } else { set w }
        }
    }
}
proc moved {calls dx dy} {
    lmap c $calls {
        set k [expr {[lindex $c 0] eq "::vlDraw::createObject" ? 3 : 2}]
        if {[lindex $c 0] in {::vlDraw::createObject ::vlDraw::createInsertionLine}} {
            set xy {}
            foreach {x y} [lindex $c $k] { lappend xy [expr {$x - $dx}] [expr {$y - $dy}] }
            lset c $k $xy
        }
        set c
    }
}
# A run's component calls: those measured before the root's first figure
# and those drawn after the root's own items, before the list's end line.
proc componentCalls {calls measured drawnAfter dx dy} {
    set first [lsearch -glob -index 0 $calls ::vlDraw::createObject]
    normal [concat [lrange $calls $measured $first-1] \
                [moved [lrange $calls [expr {$first + $drawnAfter}] end-1] $dx $dy]]
}
expr {srand(5)}
set page [::pg::page]
fill [::pg::frameOf $page] components 12 $target 0 {paragraph heading frameRef}
::pg::heading [::pg::frameOf $page] 0 [string repeat W 90]
set pcalls [::pg::run webPageView $page]
expr {srand(5)}
set gf [::pg::globalFrame]
fill $gf components 12 $target 0 {paragraph heading frameRef}
::pg::heading $gf 0 [string repeat W 90]
set gcalls [::pg::run globalFrameView $gf]
# The page: name and title measured (5 calls); its box, name, parameter
# line, title, frame area and frame box (13 items). The global frame: its
# name (3 calls); its box and name (7 items).
set p [componentCalls $pcalls 5 13 20 159]
set g [componentCalls $gcalls 3 7 15 140]
::t::check "the same components' calls in both views" {expr {[llength $p] > 40 && $p eq $g}} 1
