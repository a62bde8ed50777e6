# Twenty runs of the page view and of the global-frame view on an unchanged
# page or frame of 600 components: paragraphs of text, linked, output and
# image fragments, headings, frame references, two-by-two tables of frames,
# list outputs with a parameter, and forms of every kind of element, in
# turn. Memory stays flat.
source [file join [file dirname [info script]] fmlib.tcl]
source [file join [file dirname [info script]] .. repeated_runs.tcl]

::rec::answer ::vlDraw::getRelativeName { return target }
::rec::answer ::vlDraw::getSimpleName { return name }

proc fill {owner n target} {
    for {set i 0} {$i < $n} {incr i} {
        switch [expr {$i % 6}] {
            0 {
                set p [::pg::add $owner components [::c::Paragraph_new]]
                ::pg::add $p fragments [::pg::new TextFragment value "text $i"]
                set t [::pg::add $p fragments [::pg::new TextFragment value link]]
                ::c::setValue_internal [::pg::attr $t link] $target
                ::pg::add $p fragments [::c::OutputElement_new]
                ::pg::add $p fragments [::c::ImageFragment_new]
            }
            1 { ::pg::heading $owner [expr {$i % 6}] "heading $i" }
            2 {
                set r [::pg::add $owner components [::c::FrameRef_new]]
                ::c::setValue_internal [::pg::attr $r frame] $target
            }
            3 {
                set t [::pg::add $owner components [::c::Table_new]]
                set columns [list [::pg::add $t columns [::c::TableColumn_new]] \
                    [::pg::add $t columns [::c::TableColumn_new]]]
                foreach row {0 1} {
                    set r [::pg::add $t rows [::c::TableRow_new]]
                    foreach k $columns {
                        set c [::pg::add $r cells [::c::TableCell_new]]
                        ::c::setValue_internal [::pg::attr $c columnRef] $k
                        ::pg::add $c content [::c::Frame_new]
                    }
                }
            }
            4 {
                set lo [::pg::add $owner components [::c::ListOutputElement_new]]
                set a [::pg::add $lo dataSourceActualParams [::c::DataSourceActualParam_new]]
                ::pg::add $a expressions [::pg::new WebNodeConstantExpression value $i]
            }
            5 {
                set form [::fm::form $owner]
                ::c::setValue_internal [::pg::attr $form action] $target
                foreach kind {Text Password TextArea Checkbox Select RadioGroup} {
                    set e [::fm::element $form $kind label $kind$i]
                    if {$kind eq {Select}} { foreach o {Constant DataSource PHPScript} { ::fm::option $e $o } }
                    if {$kind eq {RadioGroup}} { ::fm::button $e; ::fm::button $e }
                }
            }
        }
    }
}

set target [::pg::globalFrame]
set page [::pg::page title Home]
fill [::pg::frameOf $page] 600 $target
::rr::flat "page view, 600 components" webPageView $page
set frame [::pg::globalFrame]
fill $frame 600 $target
::rr::flat "global-frame view, 600 components" globalFrameView $frame
