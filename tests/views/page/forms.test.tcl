# Forms in the page view and the global-frame view through the recording
# stand-in: the form box with its green or red action box, the action's
# name, the element grid (shared column widths, rows stacked, their
# insertion lines), the cells of every kind of row, the select's options,
# the radio group's buttons, the condition cells, the empty parameter list,
# the trees that cannot be built, and the same form in both views.
source [file join [file dirname [info script]] fmlib.tcl]

set F {Helvetica 10}
set LINE {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none}
set ARROW {-fill #000000 -width 1 -dash {} -smooth 0 -arrow last}
set DOTTED {-outline #cdd0d0 -width 1 -fill #ffffff -stipple {} -dash {2 4} -cornerradius 0}
set GREEN {-outline #000000 -width 1 -fill #c4f4be -stipple {} -dash {} -cornerradius 0}
set RED {-outline #000000 -width 1 -fill #f3abad -stipple {} -dash {} -cornerradius 0}
proc text {h x y t} {
    list ::vlDraw::createObject $h text [list $x $y] [list -text $t -anchor c -font $::F -fill black] {}
}
proc obj {h kind coords opts} { list ::vlDraw::createObject $h $kind $coords $opts {} }
proc image {h x y name} { obj $h image [list $x $y] [list -anchor nw -image $name] }
proc iline {h coords} { list ::vlDraw::createInsertionLine $h $coords }
proc measured {text} { list {::font::get _standard} [list ::vlDraw::measure $text $::F] }
proc imaged {name} { list [list ::vlDraw::getValidImage $name] [list ::vlDraw::measureImage $name] }
::rec::spy c::getClassName

# --- The smallest form: the whole call list --------------------------------
# A form without elements, parameters or action in an empty page: the grid
# measures nothing (its columns 0, 10, 20 and 30 from its left, 30 wide and
# 0 high), so the drawing keeps its 300 x 165 and stands left at (20, 159)
# in the frame's list, which is 420 wide; its insertion line is 5 above it. The action is unset: the green
# box, "::vlDraw::getRelativeName" asked with the null handle, no
# "c::getClassName"; its empty answer shows "###" (21 x 14) centred in the
# upper half of the action box (150..280 x 264..294). The grid's one line
# runs along its bottom across the container's width; the grid is 0 high
# and centred in its container (169..244), so the line is at 206. The empty
# parameter list's line crosses the middle of the lower half (294..314).
lassign [::fm::onPage] page frame form
::t::check "a form without elements: the page's and the form's calls" {::pg::run webPageView $page} [list \
    {::font::get _standard} [list ::vlDraw::getSimpleName $page] [list ::vlDraw::measure "(no text)" $F] \
    {*}[measured "(no text)"] \
    {::font::get _standard} [list ::vlDraw::getRelativeName 0x0 $form] [list ::vlDraw::measure ### $F] \
    [obj $page line {180 55 10 329} $LINE] \
    [obj $page line {450 334 280 55} $LINE] \
    [obj $page roundedRectangle {180 10 280 55} $GREEN] \
    [obj $page line {180 35 280 35} $LINE] \
    [obj $page roundedRectangle {10 125 450 149} {-outline {} -width 1 -fill #194299 -stipple {} -dash {} -cornerradius 0}] \
    [obj $page line {10 125 180 10} $LINE] \
    [obj $page line {280 10 450 125} $LINE] \
    [text $page 229 22 "(no text)"] \
    [iline [::pg::attr $page formalParameter] {180 45 280 45}] \
    [list ::vlDraw::createObject $page text {56 137} [list -text "(no text)" -anchor c -font $F -fill #b4c1de] {}] \
    [obj $page rect {10 149 450 334} {-outline black -fill white -stipple {}}] \
    [obj $frame roundedRectangle {10 149 450 334} {-outline {} -width 1 -fill #cdd0d0 -stipple gray50 -dash {2 4} -cornerradius 0}] \
    [obj $frame roundedRectangle {15 154 445 329} {-outline {} -width 1 -fill #ffffff -stipple {} -dash {} -cornerradius 0}] \
    [obj $form roundedRectangle {20 159 320 324} $DOTTED] \
    [obj $form roundedRectangle {150 264 280 314} $GREEN] \
    [obj $form line {150 294 280 294} $LINE] \
    [image $form 45 274 img::Submit] \
    [obj $form line {115 284 140 284} $ARROW] \
    [text $form 214 279 ###] \
    [iline [::pg::attr $form elements] {25 206 315 206}] \
    [iline [::pg::attr $form actualParams] {150 304 280 304}] \
    [iline $form {20 154 440 154}] \
    [iline [::pg::attr $frame components] {20 324 440 324}]]

# --- The action box ----------------------------------------------------------
# A target that is a web page keeps the box green, any other (a web action)
# makes it red; "c::getClassName" is asked for the target, after the name
# is measured. The scripts' name of the target is shown.
set target [::pg::new WebPage]
::c::setValue_internal [::pg::attr $form action] $target
::rec::answer ::vlDraw::getRelativeName { return home }
::pg::run webPageView $page
::t::check "an action leading to a web page: the name, then its class" {
    lrange [::rec::calls] 5 8
} [list {::font::get _standard} [list ::vlDraw::getRelativeName $target $form] [list ::vlDraw::measure home $F] \
       [list c::getClassName $target]]
::t::check "... a green box with the target's name" {
    lrange [::fm::naming [::fm::drawn $::rec::log $form] $form] 1 5
} [list [list ::vlDraw::createObject roundedRectangle {150 264 280 314} $GREEN {}] \
       [list ::vlDraw::createObject line {150 294 280 294} $LINE {}] \
       [list ::vlDraw::createObject image {45 274} {-anchor nw -image img::Submit} {}] \
       [list ::vlDraw::createObject line {115 284 140 284} $ARROW {}] \
       [list ::vlDraw::createObject text {215 279} [list -text home -anchor c -font $F -fill black] {}]]
set act [::pg::new WebAction]
::c::setValue_internal [::pg::attr $form action] $act
::pg::run webPageView $page
::t::check "an action leading to a web action: a red box" {
    list [lindex [::rec::calls c::getClassName] 0] [lindex [::fm::naming [::fm::drawn $::rec::log $form] $form] 1]
} [list [list c::getClassName $act] [list ::vlDraw::createObject roundedRectangle {150 264 280 314} $RED {}]]
::rec::answer ::vlDraw::getRelativeName { return "" }
::pg::run webPageView $page
::t::check "a target whose name is empty shows ###" {
    lindex [::fm::naming [::fm::drawn $::rec::log $form] $form] 5
} [list ::vlDraw::createObject text {214 279} [list -text ### -anchor c -font $F -fill black] {}]

# An actual parameter: its line in the lower half of the action box, its
# insertion line on the list's top and the list's end line on its bottom.
lassign [::fm::onPage] page frame form
set prm [::pg::add $form actualParams [::c::WebNodeActualParam_new]]
::pg::run webPageView $page
::t::check "a form's actual parameter: the list's lines" {
    lmap l [::pg::lines] { if {[lindex $l 0] ni [list $prm [::pg::attr $form actualParams]]} continue; set l }
} [list [list $prm {150 294 280 294}] [list [::pg::attr $form actualParams] {150 314 280 314}]]

# Two forms: each draws its insertion line across the list 5 above it, the
# first one too; the second stands 10 below the first.
lassign [::fm::onPage] page frame form1
set form2 [::fm::form $frame]
::pg::run webPageView $page
::t::check "two forms: an insertion line above each" {
    list [lindex [::fm::drawn $::rec::log $form1] end] [lindex [::fm::drawn $::rec::log $form2] end] \
        [llength [::rec::calls c::getClassName]]
} [list [iline $form1 {20 154 440 154}] [iline $form2 {20 329 440 329}] 0]

# --- Rows and their cells ---------------------------------------------------
# In a form whose grid fits its container (290 x 75 at (25, 169)) the grid
# is centred in it: its top is 169 + (75 - its height) / 2.
proc gridTop {height} { expr {169 + (75 - $height) / 2} }
# The texts and images a run drew, as {handle kind coords text-or-image}.
proc items {{calls {}}} {
    lmap d [::pg::draws $calls] {
        lassign $d h kind coords opts
        if {$kind ni {text image}} continue
        list $h $kind $coords [lindex $opts [expr {$kind eq "text" ? 1 : 3}]]
    }
}

# The label shows the element's name only when its own text is empty: a
# text of blanks or "0" is shown as it is; with both empty the text is
# empty and measured so.
foreach {label name shown} {"" n1 n1 0 n1 0 "  " n1 "  " "" "" ""} {
    lassign [::fm::onPage] page frame form
    set e [::fm::element $form Text name $name label $label]
    ::pg::run webPageView $page
    ::t::check "label <$label>, name <$name>: shows <$shown>" {
        list [lindex [::rec::calls ::vlDraw::measure] 2 1] [lindex [::fm::naming [::rec::calls] $e] 1 3 1]
    } [list $shown $shown]
}

# Two rows whose labels measure 20 and 60 wide: the label column is 70
# wide for both, both texts start 5 right of it; the rows are 24 high (the
# texts' 14 + 10), stacked without gap, each with its insertion line along
# its top over the columns' width (70 + 16 + 16 + 10 + 30 = 142); the type
# images stand at the column's left (25 + 80) and the row's top; the
# condition images are centred in the rows; the descriptions (empty) in a
# column 10 wide.
::pg::size short 20 14
::pg::size longer 60 14
lassign [::fm::onPage] page frame form
set e1 [::fm::element $form Text label short]
set e2 [::fm::element $form Password label longer]
set k1 [::fm::conditionOf $e1]
set k2 [::fm::conditionOf $e2]
::pg::run webPageView $page
set y [gridTop 48]
::t::check "two rows: their calls" {
    lrange [::fm::drawn $::rec::log $form] 6 end-2
} [list [iline [::pg::attr $form elements] [list 25 [expr {$y + 48}] 315 [expr {$y + 48}]]] \
       [iline $e1 [list 25 $y 167 $y]] \
       [text $e1 40 [expr {$y + 12}] short] \
       [image $e1 105 $y img::FormularTextElement] \
       [image $k1 131 [expr {$y + 4}] img::dot1] \
       [text $e1 162 [expr {$y + 12}] ""] \
       [iline $e2 [list 25 [expr {$y + 24}] 167 [expr {$y + 24}]]] \
       [text $e2 60 [expr {$y + 36}] longer] \
       [image $e2 105 [expr {$y + 24}] img::FormularPasswordElement] \
       [image $k2 131 [expr {$y + 28}] img::dot1] \
       [text $e2 162 [expr {$y + 36}] ""]]
::t::check "... the cells measured in the rows' order" {
    lrange [::rec::calls] 5 20
} [list {*}[measured short] {*}[imaged img::FormularTextElement] {*}[imaged img::dot1] {*}[measured ""] \
       {*}[measured longer] {*}[imaged img::FormularPasswordElement] {*}[imaged img::dot1] {*}[measured ""]]

# A row made 31 high by its type image: the label's text box starts
# 5 + (31 - 10 - 14) / 2 = 8 below the row's top; the condition image
# (16 high) 7 below it, the odd pixel below the image; the type image at
# the row's top.
::fm::image img::Textarea 16 31
lassign [::fm::onPage] page frame form
set e [::fm::element $form TextArea label L]
set k [::fm::conditionOf $e]
::pg::run webPageView $page
set y [gridTop 31]
::t::check "a row 31 high: texts and images" {lrange [items [::fm::drawn $::rec::log $form]] 2 end} [list \
    [list $e text [list 33 [expr {$y + 8 + 7}]] L] \
    [list $e image [list 52 $y] img::Textarea] \
    [list $k image [list 78 [expr {$y + 7}]] img::dot1] \
    [list $e text [list 109 [expr {$y + 15}]] ""]]

# Column widths 50, 100, 20 and 10: the columns start at 0, 60, 170 and 200
# from the grid's left and the rows are 210 wide.
::pg::size wide 40 14
::fm::image img::FormularTextElement 100 16
::fm::image img::dot1 20 16
lassign [::fm::onPage] page frame form
set e [::fm::element $form Text label wide]
set k [::fm::conditionOf $e]
::pg::run webPageView $page
set y [gridTop 24]
::t::check "columns at 0, 60, 170, 200; 210 wide" {
    list [lindex [::rec::calls ::vlDraw::createInsertionLine] 2] {*}[lrange [items [::fm::drawn $::rec::log $form]] 2 end]
} [list [iline $e [list 25 $y 235 $y]] [list $e text [list 50 [expr {$y + 12}]] wide] \
       [list $e image [list 85 $y] img::FormularTextElement] [list $k image [list 195 [expr {$y + 4}]] img::dot1] \
       [list $e text [list 230 [expr {$y + 12}]] ""]]
array unset ::fm::images

# The type images of the three kinds of text input, at the cell's top-left
# corner also in a row made taller by the label (40 high: the row is 50).
::pg::size tall 7 40
foreach {kind name} {Text img::FormularTextElement Password img::FormularPasswordElement TextArea img::Textarea} {
    lassign [::fm::onPage] page frame form
    set e [::fm::element $form $kind label tall]
    ::pg::run webPageView $page
    set y [gridTop 50]
    ::t::check "the $kind element's type image" {lindex [items [::fm::drawn $::rec::log $form]] 3} \
        [list $e image [list 52 $y] $name]
}

# A checkbox shows "img::Checkbox1" for the values Tcl reads as true and
# "img::Checkbox0" for all others; its simple name beside the image, or
# "(no text)". The drawing is 125 x 24 (the name 73 x 24 in its container
# at x 20).
foreach {value image} {1 Checkbox1 true Checkbox1 yes Checkbox1 on Checkbox1 0 Checkbox0 false Checkbox0
        no Checkbox0 off Checkbox0 "" Checkbox0 abc Checkbox0} {
    lassign [::fm::onPage] page frame form
    set e [::fm::element $form Checkbox label L checked $value]
    ::pg::run webPageView $page
    set y [gridTop 24]
    ::t::check "a checkbox checked <$value>" {lrange [items [::fm::drawn $::rec::log $form]] 3 4} \
        [list [list $e image [list 52 $y] img::$image] [list $e text [list 108 [expr {$y + 12}]] "(no text)"]]
}
::rec::answer ::vlDraw::getSimpleName { return box }
::pg::run webPageView $page
::t::check "a checkbox with a simple name: asked after the font, shown" {
    list [lrange [::rec::calls] 7 9] [lindex [items [::fm::drawn $::rec::log $form]] 4]
} [list [list {::font::get _standard} [list ::vlDraw::getSimpleName $e] [list ::vlDraw::measure box $F]] \
       [list $e text [list 87 [expr {$y + 12}]] box]]
::rec::answer ::vlDraw::getSimpleName { return "" }

# --- Selects -------------------------------------------------------------
# The list box (80 x 55) over the whole type cell: a second highlighted bar
# for a multiple select only (values Tcl reads as true).
set BOX {-outline #000000 -width 1 -fill #ffffff -stipple {} -dash {} -cornerradius 0}
set BARS {-outline {} -width 1 -fill #194299 -stipple {} -dash {} -cornerradius 0}
set FRAMED {-outline #000000 -width 1 -fill {} -stipple {} -dash {} -cornerradius 0}
foreach {value bars} {yes 2 1 2 on 2 no 1 0 1 "" 1 abc 1} {
    lassign [::fm::onPage] page frame form
    set e [::fm::element $form Select label L multiple $value]
    ::fm::option $e Constant
    ::pg::run webPageView $page
    set y [gridTop 55]
    set want [list [list roundedRectangle [list 57 [expr {$y + 5}] 127 [expr {$y + 50}]] $BOX] \
                  [list roundedRectangle [list 57 [expr {$y + 15}] 127 [expr {$y + 25}]] $BARS] \
                  [list roundedRectangle [list 52 $y 132 [expr {$y + 55}]] $FRAMED]]
    if {$bars == 2} { lappend want [list roundedRectangle [list 57 [expr {$y + 35}] 127 [expr {$y + 45}]] $BARS] }
    ::t::check "a select, multiple <$value>: $bars bars" {
        lmap d [::pg::draws] { if {[lindex $d 0] ne $e || [lindex $d 1] ne "roundedRectangle"} continue; lrange $d 1 3 }
    } $want
}

# Without options: the options cell asks 10 x 10, draws no image and an
# insertion point over the column's width, 10 high, centred in the row,
# naming the select's option list; nothing else names the list.
lassign [::fm::onPage] page frame form
set e [::fm::element $form Select label L]
::pg::run webPageView $page
set y [gridTop 55]
::t::check "a select without options: an insertion point" {
    list [::rec::calls ::vlDraw::createInsertionPoint] [llength [items [::fm::drawn $::rec::log $form]]]
} [list [list [list ::vlDraw::createInsertionPoint [::pg::attr $e options] \
                   [list 142 [expr {$y + 22}] 152 [expr {$y + 32}]]]] 4]

# Options of 16 x 16 and 32 x 20: the cell asks 32 x 20; both images at one
# corner, in list order, centred in the row; no insertion point or line
# for them.
::fm::image img::php 32 20
lassign [::fm::onPage] page frame form
set e [::fm::element $form Select label L]
set o1 [::fm::option $e Constant]
set o2 [::fm::option $e PHPScript]
::pg::run webPageView $page
set y [gridTop 55]
::t::check "two options at one point" {
    list [lrange [items [::fm::drawn $::rec::log $form]] 3 5] [llength [::rec::calls ::vlDraw::createInsertionPoint]] \
        [llength [::fm::naming [::rec::calls ::vlDraw::createInsertionLine] [::pg::attr $e options]]]
} [list [list [list $o1 image [list 142 [expr {$y + 17}]] img::constant] \
             [list $o2 image [list 142 [expr {$y + 17}]] img::php] \
             [list $e text [list 189 [expr {$y + 27}]] ""]] 0 0]
array unset ::fm::images

# The three sources' images: a data source's differs between the views.
proc optionImages {view} {
    if {$view eq "webPageView"} {
        lassign [::fm::onPage] top frame form
    } else {
        set top [::pg::globalFrame]
        set form [::fm::form $top]
    }
    set e [::fm::element $form Select]
    foreach kind {Constant DataSource PHPScript} { ::fm::option $e $kind }
    ::pg::run $view $top
    lmap c [::rec::calls ::vlDraw::getValidImage] { lindex $c 1 }
}
::t::check "the options' images in the page view" {optionImages webPageView} \
    {img::constant img::database1 img::php}
::t::check "the options' images in the global-frame view" {optionImages globalFrameView} \
    {img::constant img::database img::php}

# A data source's parameter: its line is measured and drawn before the
# option's image, with the settings in force: across the frame's component
# list at its origin, offset by the row's place in the grid (0 here), its
# insertion line 5 above; the next component stands where it would without
# it.
lassign [::fm::onPage] page frame form
set e [::fm::element $form Select label L]
set o [::fm::option $e DataSource]
set prm [::pg::add $o params [::c::DataSourceActualParam_new]]
set next [::fm::form $frame]
::pg::run webPageView $page
set calls [::fm::drawn $::rec::log $form]
set image [lsearch -exact -index 1 $calls $o]
::t::check "a data source's parameter: its line before the option's image" {
    list [expr {[lindex [lsearch -all -glob $calls "*$prm*"] end] < $image}] [lindex $calls $image] \
        [lindex [::fm::drawn $::rec::log $next] end]
} [list 1 [image $o 142 [expr {[gridTop 55] + 19}] img::database1] [iline $next {20 329 440 329}]]
::t::check "... its line across the list" {lsearch -inline -index 1 [::rec::calls ::vlDraw::createInsertionLine] $prm} \
    [iline $prm {20 154 440 154}]

# --- Radio groups -----------------------------------------------------------
# No buttons: the type column is 30 wide (at 25 + 31 + 10, after the name
# "grp" shown as the label); the list's end line crosses the middle of the
# cell, as wide as it, naming the group's button list. The cells come as
# label, description, condition, type.
lassign [::fm::onPage] page frame form
set g [::fm::element $form RadioGroup name grp]
::pg::run webPageView $page
set y [gridTop 24]
::t::check "an empty radio group" {
    lrange [::fm::drawn $::rec::log $form] 6 end-2
} [list [iline [::pg::attr $form elements] [list 25 [expr {$y + 24}] 315 [expr {$y + 24}]]] \
       [iline $g [list 25 $y 142 $y]] \
       [text $g 40 [expr {$y + 12}] grp] \
       [text $g 137 [expr {$y + 12}] ""] \
       [image [::fm::conditionOf $g] 106 [expr {$y + 4}] img::dot1] \
       [iline [::pg::attr $g elements] [list 66 [expr {$y + 12}] 96 [expr {$y + 12}]]]]

# Three buttons of 24 in a row made 82 high by its label: 10 to share,
# 3, 3 and 4 from the top; each button's line on its top across the column,
# the first at the row's top; the end line on the cell's bottom. Only the
# button that "checked" names shows "img::Radio1".
::pg::size high 7 72
proc radios {checked} {
    lassign [::fm::onPage] page frame form
    set g [::fm::element $form RadioGroup label high]
    set bs [lmap i {1 2 3} { ::fm::button $g }]
    if {$checked eq "button"} {
        ::c::setValue_internal [::pg::attr $g checked] [lindex $bs 1]
    } elseif {$checked eq "foreign"} {
        ::c::setValue_internal [::pg::attr $g checked] [::c::FormularRadioElement_new]
    }
    ::pg::run webPageView $page
    list $form $g $bs
}
lassign [radios button] form g bs
set y [lindex [::pg::lines] 2 1 1]
::t::check "three buttons share 10: lines 0, 27, 54 below the top, the end at 82" {
    lmap l [::pg::lines] { if {[lindex $l 0] ni [list {*}$bs [::pg::attr $g elements]]} continue; list [lindex $l 1 1] [lindex $l 1 2] }
} [list [list $y 177] [list [expr {$y + 27}] 177] [list [expr {$y + 54}] 177] [list [expr {$y + 82}] 177]]
::t::check "... the buttons' images and names" {
    lmap i [items] { if {[lindex $i 0] ni $bs} continue; lrange $i 1 end }
} [list [list image [list 52 $y] img::Radio0] [list text [list 108 [expr {$y + 13}]] "(no text)"] \
       [list image [list 52 [expr {$y + 27}]] img::Radio1] [list text [list 108 [expr {$y + 40}]] "(no text)"] \
       [list image [list 52 [expr {$y + 54}]] img::Radio0] [list text [list 108 [expr {$y + 68}]] "(no text)"]]
foreach case {unset foreign} {
    lassign [radios $case] form g bs
    ::t::check "checked $case: no button checked" {
        lmap i [items] { if {[lindex $i 0] ni $bs || [lindex $i 1] ne "image"} continue; lindex $i 3 }
    } {img::Radio0 img::Radio0 img::Radio0}
}

# --- Condition cells --------------------------------------------------------
# "img::check2" when the form condition names a condition, "img::dot1" when
# not; the image names the form condition and stands at the column's left,
# (row height - its height) / 2 below the row's top (31 - 16: 7, the odd
# pixel below it); the element's row has no insertion point.
::fm::image img::FormularTextElement 16 31
foreach {named image} {0 img::dot1 1 img::check2} {
    lassign [::fm::onPage] page frame form
    set e [::fm::element $form Text label L]
    set k [::fm::conditionOf $e]
    if {$named} { ::c::setValue_internal [::pg::attr $k condition] [::c::FormularConditionDefinition_new] }
    ::pg::run webPageView $page
    set y [gridTop 31]
    ::t::check "a condition cell: $image" {
        list [lsearch -all -inline -index 0 [items] $k] [llength [::rec::calls ::vlDraw::createInsertionPoint]]
    } [list [list [list $k image [list 78 [expr {$y + 7}]] $image]] 0]
}
array unset ::fm::images

# --- Rows after nested lists ---------------------------------------------------
# A row after a select row (55 high) or a radio-group row (two buttons, 48
# high) stands right below it, as after any other row.
foreach {kind height} {Select 55 RadioGroup 48} {
    lassign [::fm::onPage] page frame form
    set e [::fm::element $form $kind label L]
    if {$kind eq "Select"} { ::fm::option $e DataSource } else { ::fm::button $e; ::fm::button $e }
    set t [::fm::element $form Text label L]
    ::pg::run webPageView $page
    set lines [::pg::lines]
    ::t::check "a row after a $kind row" {
        expr {[lindex [lsearch -inline -index 0 $lines $t] 1 1] - [lindex [lsearch -inline -index 0 $lines $e] 1 1]}
    } $height
}

# --- Scripts that fail or answer oddly -----------------------------------------
# A failing script ends the run with its error after the calls before it;
# the next run starts clean. An image size that is no pair of integers
# counts as 0 x 0.
lassign [::fm::onPage] page frame form
set e [::fm::element $form Text label L]
::rec::fail ::vlDraw::measureImage boom
::t::error "a failing script in a form ends the run" {::pg::run webPageView $page} \
    {Error during function execution: Error while executing command: boom}
::t::check "... after the calls before it" {lrange $::rec::log end-1 end} \
    {{::vlDraw::getValidImage img::FormularTextElement} {::vlDraw::measureImage img::FormularTextElement}}
::rec::answer ::vlDraw::measureImage { return {wide high} }
::t::check "an image size of words: the row as high as its texts" {
    ::pg::run webPageView $page
    lindex [::pg::lines] 2
} [list $e [list 25 [gridTop 24] 82 [gridTop 24]]]
# Sizes at the coordinates' limits or beyond: the run ends normally.
foreach size {{2147483647 2147483647} {1e300 -1e300} {-2147483648 Inf}} {
    lassign [::fm::onPage] page frame form
    foreach kind {Text Password Select RadioGroup} { set e [::fm::element $form $kind label L] }
    ::fm::button $e
    ::rec::answer ::vlDraw::measureImage [list return $size]
    ::t::check "image sizes <$size>: the run ends normally" {
        ::pg::run webPageView $page
        expr {[llength [::rec::calls ::vlDraw::createInsertionLine]] > 5}
    } 1
}
::rec::answer ::vlDraw::measureImage {
    set name [lindex $args 0]
    if {[info exists ::fm::images($name)]} { return $::fm::images($name) }
    list 16 16
}

# --- Trees that cannot be built ---------------------------------------------
# Each kind of element but the select needs its form condition: the run
# fails before any script is called.
foreach kind {Text Password TextArea Checkbox RadioGroup} {
    lassign [::fm::onPage] page frame form
    ::pg::add $form elements [::pg::new Formular${kind}Element]
    ::rec::reset
    ::t::error "a $kind element without a condition" {::c::startProcessor_webPageView $page} \
        {Error during function execution: Required subelement is missing}
    ::t::check "... no script called" {set ::rec::log} {}
}

# --- The same form in both views --------------------------------------------
# A form with an element of every kind (options of all three sources, two
# buttons, one checked) and an action, in a page and in a global frame:
# the same calls, up to the handles, the form's place and the list's width
# (its insertion line), and the data source's image.
proc everyKind {form} {
    ::c::setValue_internal [::pg::attr $form action] [::pg::new WebAction]
    ::fm::element $form Text label t
    ::fm::element $form Password label p description secret
    ::fm::element $form TextArea name area
    ::fm::element $form Checkbox label c checked yes
    set s [::fm::element $form Select label s multiple 1]
    foreach kind {Constant DataSource PHPScript} { ::fm::option $s $kind }
    set g [::fm::element $form RadioGroup label g]
    ::fm::button $g
    ::c::setValue_internal [::pg::attr $g checked] [::fm::button $g]
}
# The calls with handles numbered in order of appearance and points taken
# relative to (dx, dy); the data source's image named alike.
proc relative {calls dx dy} {
    set ids {}
    lmap c $calls {
        set h [lindex $c 1]
        if {![dict exists $ids $h]} { dict set ids $h h[dict size $ids] }
        set c [lreplace $c 1 1 [dict get $ids $h]]
        set at [expr {[lindex $c 0] eq "::vlDraw::createObject" ? 3 : 2}]
        set points {}
        foreach {x y} [lindex $c $at] { lappend points [expr {$x - $dx}] [expr {$y - $dy}] }
        string map {img::database1 img::database} [lreplace $c $at $at $points]
    }
}
lassign [::fm::onPage] page frame pform
everyKind $pform
::pg::run webPageView $page
set pcalls [::fm::drawn $::rec::log $pform]
set gf [::pg::globalFrame]
set gform [::fm::form $gf]
everyKind $gform
::pg::run globalFrameView $gf
set gcalls [::fm::drawn $::rec::log $gform]
lassign [lindex $pcalls 0 3] px py
lassign [lindex $gcalls 0 3] gx gy
::t::check "a form of every kind: the same calls in both views" {
    expr {[relative [lrange $pcalls 0 end-1] $px $py] eq [relative [lrange $gcalls 0 end-1] $gx $gy]}
} 1
::t::check "... of the same number, every kind drawn" {
    list [llength $pcalls] [llength [lsearch -all -index 2 $pcalls image]]
} {51 15}
::t::check "... the form's line 5 above it in both" {
    list [lrange [lindex $pcalls end 2] 0 1] [lrange [lindex $gcalls end 2] 0 1]
} [list [list $px [expr {$py - 5}]] [list $gx [expr {$gy - 5}]]]
