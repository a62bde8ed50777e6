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

::t::finish
