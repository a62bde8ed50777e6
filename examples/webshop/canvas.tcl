# The editor's drawing procedures on one Tk canvas: the figures, texts and
# images that the views create, the flow texts they lay out item by item,
# names, fonts, images and properties they ask for, and the dialog fields
# of the dialog views. The editor's interactive marks (insertion lines and
# points, resizers, drag handles) are not shown in a picture and draw
# nothing here. draw::save writes the canvas as a PNG through ghostscript.

namespace eval draw {
    variable messages {}   ;# what the views reported through vlMessage/log
}
namespace eval ::vlDraw {}
namespace eval ::font {}
namespace eval ::vlProperty { variable props; array set props {} }
namespace eval ::treePath {}
namespace eval ::specialDialogView { variable row 0 }
namespace eval ::edit {}
namespace eval ::vlMessage {}
namespace eval ::log {}
namespace eval ::vlAccess {}

canvas .c -width 1200 -height 900 -background white -highlightthickness 0
pack .c
font create _standard -family Helvetica -size 10
font create _headline -family Helvetica -size 14 -weight bold
font create draw::keyword -family Helvetica -size 10 -weight bold

# Tk closes a font that no widget or item uses and matches it again at its
# next use, a hundred times slower than measuring an open one; a view
# measures all its texts before it draws, on a canvas cleared before the
# run. So every font the client hands out is held open for the client's
# life by a label of its own, which is never shown.
namespace eval draw { variable keptFonts; array set keptFonts {} }
proc draw::keepOpen {font} {
    variable keptFonts
    if {![info exists keptFonts($font)]} {
        set keptFonts($font) .font[array size keptFonts]
        catch { label $keptFonts($font) -font $font }
    }
    return $font
}
foreach font {_standard _headline draw::keyword} { draw::keepOpen $font }

# --- images: small icons painted into photo images ------------------------
# Each icon: a painter (box, rows, grid, disc, ring, tick, cylinder) and its
# colour; a name that is no image is shown as img::unknown, a grey box.
proc draw::paint {img painter colour} {
    set n 16
    $img put white -to 0 0 $n $n
    switch -- $painter {
        box      { $img put $colour -to 1 1 15 15; $img put black -to 1 1 15 2; $img put black -to 1 14 15 15
                   $img put black -to 1 1 2 15; $img put black -to 14 1 15 15 }
        rows     { paint $img box $colour; foreach y {5 8 11} { $img put black -to 4 $y 12 [expr {$y + 1}] } }
        grid     { paint $img box $colour; foreach y {5 10} { $img put black -to 1 $y 15 [expr {$y + 1}] }
                   $img put black -to 7 1 8 15 }
        tick     { paint $img box white
                   foreach {x y} {4 8 5 9 6 10 7 11 8 10 9 9 10 8 11 7 12 6 13 5} {
                       $img put black -to $x $y [expr {$x + 1}] [expr {$y + 2}] } }
        cylinder { $img put $colour -to 2 3 14 14; $img put black -to 2 3 14 4; $img put black -to 2 13 14 14
                   $img put black -to 2 3 3 14; $img put black -to 13 3 14 14; $img put black -to 2 6 14 7 }
        disc - ring {
            for {set y 0} {$y < $n} {incr y} {
                for {set x 0} {$x < $n} {incr x} {
                    set d [expr {hypot($x - 7.5, $y - 7.5)}]
                    if {$d <= 7 && $d > 5.8} { $img put black -to $x $y }
                    if {$d <= 5.8 && $painter eq "disc"} { $img put $colour -to $x $y }
                }
            }
        }
    }
}
foreach {name painter colour} {
    navi box #40c040  stylesheet1 rows #c0a040  meta1 rows #40a0c0  database1 cylinder #a040c0
    Table grid #b4c1de  Filter grid #fffbc2  limit2 rows #b4c1de  select3 grid #c4f4be
    Submit box #cdd0d0  bubble1 disc #fffbc2  php rows #8080c0  logo disc #a03000
    Radio0 ring white  Radio1 disc black  Checkbox0 box white  Checkbox1 tick white  check2 tick white
    dot1 disc black  constant rows #fffbc2  database cylinder #a040c0
    FormularTextElement rows white  FormularPasswordElement rows #cdd0d0  Textarea grid white
    unknown box #cdd0d0
} {
    image create photo img::$name -width 16 -height 16
    draw::paint img::$name $painter $colour
}
proc ::vlDraw::getValidImage {name} {
    if {$name in [image names]} { return $name }
    return img::unknown
}
proc ::vlDraw::measureImage {name} { list [image width $name] [image height $name] }
# The image of an image fragment: its file's icon.
proc getImageId {fragment} { return img::[file rootname [::c::getValue [shop::attr $fragment imageName]]] }

# --- fonts ----------------------------------------------------------------
# "_standard", "_headline" or a family ("courier"), either followed by font
# options ("_standard -underline 1", "courier -size 18"); anything else is a
# Tk font description.
proc ::font::get {descr} {
    set first [lindex $descr 0]
    set options [lrange $descr 1 end]
    if {[string match _* $first]} {
        set base [expr {$first in [font names] ? $first : "_standard"}]
        if {$options eq ""} { return [draw::keepOpen $base] }
        set attributes [font actual $base]
    } elseif {[llength $descr] > 1 && [llength $options] % 2 == 0 && [string match -* [lindex $options 0]]} {
        set attributes [concat [font actual _standard] [list -family $first]]
    } else {
        return [draw::keepOpen $descr]
    }
    set name draw::font[string map {" " _ - ""} $descr]
    if {$name ni [font names]} { font create $name {*}$attributes {*}$options }
    return [draw::keepOpen $name]
}
proc ::vlDraw::measure {text font} { list [font measure $font $text] [font metrics $font -linespace] }
proc ::vlDraw::getCfg {key} { return #d02020 }

# --- figures ----------------------------------------------------------------
# A rounded rectangle is a smoothed polygon on the system's outline points;
# every item is tagged with the handle of the element it stands for.
proc ::vlDraw::createObject {obj kind coords opts {select {}}} {
    set radius [expr {[dict exists $opts -cornerradius] ? [dict get $opts -cornerradius] : 0}]
    set opts [dict remove $opts -cornerradius]
    switch -- $kind {
        roundedRectangle - rect {
            if {$kind eq "roundedRectangle" && $radius > 0} {
                set kind polygon
                set coords [::c::roundedRectanglePoints {*}[lrange $coords 0 3] $radius]
                lappend opts -smooth 1
            } else {
                set kind rectangle
            }
        }
        image { set opts [dict remove $opts -width] }
    }
    .c create $kind {*}$coords {*}$opts -tags [list obj$obj]
}

# --- flow texts ---------------------------------------------------------------
# A flow state is {x y x0 lineHeight measuring width}: the pen, the left
# edge of the lines, the height of the current line, 1 while only measuring,
# and the width of the widest line so far. "!NL" starts a new line, "!EOF"
# ends a measured flow: its y is then the height of all lines.
proc draw::flow {obj state text font colour} {
    lassign $state x y x0 lh measuring width
    lassign [::vlDraw::measure "$text " $font] tw th
    if {!$measuring && $text ne ""} {
        .c create text $x $y -text $text -font $font -fill $colour -anchor nw -tags [list obj$obj]
    }
    set x [expr {$x + $tw}]
    list $x $y $x0 [expr {max($lh, $th)}] $measuring [expr {max($width, $x - $x0)}]
}
proc draw::newline {state} {
    lassign $state x y x0 lh measuring width
    if {$lh == 0} { set lh [font metrics _standard -linespace] }
    list $x0 [expr {$y + $lh}] $x0 0 $measuring $width
}
proc ::vlDraw::createText {obj state text opts} { draw::flow $obj $state $text _standard black }
proc ::vlDraw::createRefText {obj state text opts} { draw::flow $obj $state $text [::font::get "_standard -underline 1"] #194299 }
proc ::vlDraw::createKeyword {obj state text} {
    switch -- $text {
        !NL  { return [draw::newline $state] }
        !EOF {
            lassign $state x y x0 lh measuring width
            if {$lh == 0 && $x == $x0} { return [list $x0 $y $x0 0 $measuring $width] }
            return [draw::newline $state]
        }
    }
    draw::flow $obj $state $text draw::keyword #194299
}
proc ::vlDraw::createSeparators {obj state separators} {
    foreach s $separators { set state [::vlDraw::createKeyword $obj $state $s] }
    return $state
}
# The region between two flow states, one line high below the second.
proc ::vlDraw::getTextRegion {a b} {
    set lh [lindex $b 3]
    if {$lh == 0} { set lh [font metrics _standard -linespace] }
    list [lindex $a 0] [lindex $a 1] [lindex $b 0] [expr {[lindex $b 1] + $lh}]
}

# --- the editor's interactive marks: nothing in a picture ------------------------
foreach name {createInsertionLine createInsertionPoint createInsertionRegion createResizer createDragHandle
              createAttrReposition createObjectReposition disableSelectionBorder} {
    proc ::vlDraw::$name args { return "" }
}

# --- names, model access, properties, editing, messages -------------------------
proc ::vlDraw::getSimpleName {obj} {
    if {$obj eq "0x0" || ![::c::isLanguageObject $obj]} { return "" }
    foreach role {name title} {
        foreach a [::c::getSubElements $obj] {
            if {[::c::getRole $a] eq $role} { return [::c::getValue $a] }
        }
    }
    return ""
}
proc ::vlDraw::getRelativeName {obj base} { ::vlDraw::getSimpleName $obj }
proc ::vlDraw::getShortName {obj} { ::vlDraw::getSimpleName $obj }
# The names of the named elements from the application down to obj.
proc ::vlDraw::getFullName {obj} {
    set names {}
    for {set e $obj} {$e ne "0x0" && $e ne ""} {set e [::c::getParent $e]} {
        if {[::c::isLanguageObject $e] && [set n [::vlDraw::getSimpleName $e]] ne ""} { set names [linsert $names 0 $n] }
    }
    join $names .
}
proc ::vlDraw::getNamespace {obj} { return 0x0 }
proc ::c::getSubElement {obj role} { shop::attr $obj $role }
proc ::c::getAttr {obj role args} {
    if {[catch {::c::getValue [shop::attr $obj $role]} v] || $v eq ""} { return [lindex $args 0] }
    return $v
}
# THIS.<role>.VALUE..., read from obj on. Only a page has a title, the text
# of its navigation bar entry: a target without one fails, naming the entry.
proc ::c::evalSimplePathExpression {obj path} {
    set cur $obj
    foreach step [lrange [split $path .] 1 end] {
        if {$cur eq "0x0" || $cur eq ""} { return "" }
        if {$step eq "VALUE"} {
            set cur [::c::getValue $cur]
        } elseif {$step eq "title" && [set entry [draw::entryTo $cur]] ne "" && [catch {shop::attr $cur title}]} {
            set kind [dict get {WebAction action LinkTargetExtern {external link} SubWebZone zone} [::c::getClassName $cur]]
            error "the navigation bar's entry $entry leads to the $kind '[::vlDraw::getSimpleName $cur]', which has no title:\
                an entry's target must be a page"
        } else {
            set cur [shop::attr $cur $step]
        }
    }
    return $cur
}
# The number (from 1) of the first navigation bar entry whose target is
# obj, or the empty text.
proc draw::entryTo {obj} {
    set first ""
    foreach ref [::c::getRefererList $obj] {
        set entry [::c::getParent $ref]
        if {[::c::getRole $ref] ne "target" || [::c::getClassName $entry] ne "NavigationBarElement"} continue
        set n [expr {[lsearch -exact [::c::getSubElements [::c::getParent $entry]] $entry] + 1}]
        if {$first eq "" || $n < $first} { set first $n }
    }
    return $first
}
# THIS.IVALUE[<type>.<role>]: the elements of type whose role refers to obj.
proc ::treePath::eval {obj path} {
    if {![regexp {^THIS\.IVALUE\[(\w+)\.(\w+)\]$} $path -> type role]} { return {} }
    set out {}
    foreach ref [::c::getRefererList $obj] {
        set owner [::c::getParent $ref]
        if {[::c::getRole $ref] eq $role && [::c::getClassName $owner] eq $type} { lappend out $owner }
    }
    return $out
}
proc ::vlAccess::getRootNode {} { return $::draw::root }
proc ::vlProperty::get {obj name default} {
    variable props
    if {[info exists props($obj,$name)]} { return $props($obj,$name) }
    return $default
}
proc ::vlProperty::set {obj name value} { variable props; ::set props($obj,$name) $value }
proc ::edit::setValue {attr value} { ::c::setValue_internal $attr $value }
proc ::vlMessage::add {obj level text} { lappend ::draw::messages "[::vlDraw::getSimpleName $obj]: $text" }
proc ::vlMessage::getErrorLevel {} { return 0 }
proc ::log::error {text} { lappend ::draw::messages $text }
proc ::log::log {type text} { lappend ::draw::messages "$type: $text" }

# --- dialog fields: a labelled Tk entry or list box per field ----------------------
# Options: -label, -labelWidth, -enabled, -values (value and label pairs);
# the kinds Entry, Color, Listbox, Option and None (shown as nothing).
proc ::specialDialogView::renewCreate {attr kind options} {
    variable row
    if {$kind eq "None"} return
    set d .c.dialog
    if {![winfo exists $d]} {
        frame $d -background #ececec -borderwidth 1 -relief solid
        .c create window 10 10 -window $d -anchor nw
        set row 0
    }
    set label [expr {[dict exists $options -label] ? [dict get $options -label] : [::c::getRole $attr]}]
    set width [expr {[dict exists $options -labelWidth] ? [dict get $options -labelWidth] : [string length $label]}]
    set state [expr {[dict exists $options -enabled] && ![dict get $options -enabled] ? "disabled" : "normal"}]
    set value [::c::getValue $attr]
    incr row
    label $d.l$row -text $label -width $width -anchor w -background #ececec
    switch -- $kind {
        Listbox - Option {
            set values {}
            if {[dict exists $options -values]} {
                foreach {v text} [dict get $options -values] { lappend values $text }
            } else {
                # a condition's choices: the condition definitions of the library
                set values [draw::conditionNames]
            }
            listbox $d.w$row -height [expr {min(4, max(1, [llength $values]))}] -width 24 -exportselection 0
            $d.w$row insert end {*}$values
            if {[string match 0x* $value]} { set value [::vlDraw::getSimpleName $value] }
            set i [lsearch -exact $values $value]
            if {$i >= 0} { $d.w$row selection set $i; $d.w$row see $i }
        }
        default {
            entry $d.w$row -width 24 -state normal
            $d.w$row insert 0 $value
            if {$kind eq "Color" && ![catch {winfo rgb . $value}]} { $d.w$row configure -background $value }
        }
    }
    catch { $d.w$row configure -state $state }
    grid $d.l$row $d.w$row -sticky w -padx 4 -pady 2
}
proc draw::conditionNames {} {
    set lib [::c::getFirst [shop::attr $::draw::root library]]
    lmap d [::c::getSubElements [shop::attr $lib formularconditions]] { ::vlDraw::getSimpleName $d }
}
# The attributes of a style sheet pair's category, offered by its list box.
proc getAttributeList {attr} {
    switch -- [::c::getValue [shop::attr [::c::getParent $attr] category]] {
        Font    { return {font-family font-family font-size font-size font-weight font-weight} }
        Color   { return {color color background-color background-color} }
        default { return {} }
    }
}

# --- the canvas as a picture ------------------------------------------------------
proc draw::clear {} {
    .c delete all
    destroy .c.dialog
}
# Writes the drawn part of the canvas, with a margin of 10, as PNG; answers
# the kinds of the canvas items.
proc draw::save {png} {
    update
    lassign [.c bbox all] x1 y1 x2 y2
    if {$x1 eq ""} { lassign {0 0 10 10} x1 y1 x2 y2 }
    set x1 [expr {min($x1, 0)}]
    set y1 [expr {min($y1, 0)}]
    # Tk's PostScript names the fonts of texts; ghostscript has the standard ones.
    array set map {}
    foreach item [.c find all] {
        if {[.c type $item] ne "text"} continue
        set f [.c itemcget $item -font]
        set family [string tolower [font actual $f -family]]
        set ps [expr {[string match *mono* $family] || [string match *courier* $family] ? "Courier" : "Helvetica"}]
        set bold [expr {[font actual $f -weight] eq "bold"}]
        set italic [expr {[font actual $f -slant] eq "italic"}]
        if {$bold || $italic} {
            append ps - [expr {$bold ? "Bold" : ""}] [expr {$italic ? "Oblique" : ""}]
        }
        set size [font actual $f -size]
        if {$size < 0} { set size [expr {-$size / [tk scaling]}] }
        set map($f) [list $ps $size]
    }
    set ps [file rootname $png].ps
    .c postscript -file $ps -x [expr {$x1 - 10}] -y [expr {$y1 - 10}] \
        -width [expr {$x2 - $x1 + 20}] -height [expr {$y2 - $y1 + 20}] -fontmap map
    set dpi [expr {round(72 * [tk scaling])}]
    exec gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r$dpi -dEPSCrop -dTextAlphaBits=4 \
        -dGraphicsAlphaBits=4 -sOutputFile=$png $ps 2>@1
    file delete $ps
    lmap item [.c find all] { .c type $item }
}
