# The style-sheet-pair and form-condition dialogs through the recording
# stand-in: the fields created through ::specialDialogView::renewCreate, in
# order, with their widget types, choices, labels and common label width.
source [file join [file dirname [info script]] stylib.tcl]

::rec::spy ::c::getRole
set categories {Color Color Font Font Padding Padding Border Border List List Link Link Custom Custom}
set valueCategories {Color Color Size Size Family Family Style Style List List Alignment Alignment Custom Custom}
# A field: the attribute object, the widget type, its own options, the label
# and the label width.
proc field {attr type own label width} {
    list ::specialDialogView::renewCreate $attr $type [concat $own [list -label $label -labelWidth $width -enabled 1]]
}
proc role {attr} { list ::c::getRole $attr }
proc pairWith {category args} {
    set p [::sv::new StyleSheetPair category $category attribute a valueCategory Custom]
    foreach v $args { ::sv::add $p value $v }
    return $p
}
::rec::answer getAttributeList { return {color color background-color background-color} }

# --- The pair dialog ------------------------------------------------------------
# "Custom": an entry for the attribute, a list box for the value category,
# and getAttributeList is never asked. The label width is that of
# "valueCategory", 13.
set v [::c::CustomValue_new]
set p [pairWith Custom $v]
lassign [lmap r {category attribute valueCategory} { ::sv::attr $p $r }] cat att vc
::t::check "a Custom pair with a custom value" {::sv::run sspDlg $p} [list \
    [role $cat] [role $att] [role $vc] \
    [field $cat Listbox [list -values $categories] category 13] \
    [field $att Entry {} attribute 13] \
    [field $vc Listbox [list -values $valueCategories] valueCategory 13] \
    [field [::sv::attr $v value] Entry {} value 13]]

# Any other category: the attribute's choices come from getAttributeList,
# asked with the attribute object; the value category is a "None" field that
# keeps its choices.
set v [::c::ColorValue_new]
set p [pairWith Color $v]
lassign [lmap r {category attribute valueCategory} { ::sv::attr $p $r }] cat att vc
::t::check "a Color pair with a colour value" {::sv::run sspDlg $p} [list \
    [role $cat] [role $att] [role $vc] \
    [field $cat Listbox [list -values $categories] category 13] \
    [list getAttributeList $att] \
    [field $att Listbox {-values {color color background-color background-color}} attribute 13] \
    [field $vc None [list -values $valueCategories] valueCategory 13] \
    [field [::sv::attr $v color] Color {} value 13]]

# Only the exact text "Custom" counts.
foreach category {custom {Custom } CUSTOM {}} {
    set p [pairWith $category]
    set calls [::sv::run sspDlg $p]
    ::t::check "category \"$category\": a list box, getAttributeList, a None field" {
        lmap c [::rec::calls ::specialDialogView::renewCreate] { lindex $c 2 }
    } {Listbox Listbox None}
    ::t::check "... getAttributeList asked once" {llength [::rec::calls getAttributeList]} 1
}

# The category is read after its field is made: a script that sets it to
# "Custom" then turns the attribute into an entry.
set p [pairWith Color]
::rec::answer ::specialDialogView::renewCreate {
    if {[::c::getRole [lindex $args 0]] eq "category"} { ::c::setValue_internal [lindex $args 0] Custom }
}
::sv::run sspDlg $p
::t::check "the category as the category field left it" {
    lmap c [::rec::calls ::specialDialogView::renewCreate] { lindex $c 2 }
} {Listbox Entry Listbox}
::rec::answer ::specialDialogView::renewCreate { return "" }

# Every value kind, in list order: a size value's measure (labelled with its
# role, asked after the pair's three) before its value.
set kinds {}
set expected {}
foreach {type leaf widget values} {
    SizeValue measure Option {mm mm cm cm pt pt px px}
    SizeValue value Entry -
    ColorValue color Color -
    FamilyValue family Listbox {TimesNewRoman TimesNewRoman Helvetica Helvetica Arial Arial Courier Courier}
    StyleValue style Radio {normal normal bold bold italic italic}
    HeadingValue heading Option {h1 h1 h2 h2 h3 h3 h4 h4 h5 h5 h6 h6}
    AlignmentValue alignment Option {left left center center right right}
    ListValue listed Option {none none}
    CustomValue value Entry -
} {
    if {$leaf ne "value" || $type ne "SizeValue"} { set e [::c::${type}_new]; lappend kinds $e }
    set label [expr {$leaf eq "measure" ? "measure" : "value"}]
    lappend expected [field [::sv::attr $e $leaf] $widget [expr {$values eq "-" ? {} : [list -values $values]}] $label 13]
}
set p [pairWith Custom {*}$kinds]
set calls [::sv::run sspDlg $p]
::t::check "every value kind's field" {lrange $calls 7 end} $expected
::t::check "... the measure's role asked after the pair's" {lrange $calls 0 3} \
    [concat [lmap r {category attribute valueCategory} { role [::sv::attr $p $r] }] [list [role [::sv::attr [lindex $kinds 0] measure]]]]
::t::check "a pair without values: its three fields" {
    ::sv::run sspDlg [pairWith Custom]
    llength [::rec::calls ::specialDialogView::renewCreate]
} 3

# --- The form-condition dialog --------------------------------------------------
# Without parameters: the condition's list box, labelled with its role, 9 wide.
set c [::c::FormularCondition_new]
::t::check "a condition without parameters" {::sv::run fcDlg $c} [list \
    [role [::sv::attr $c condition]] [field [::sv::attr $c condition] Listbox {} condition 9]]

# Parameters labelled with their formal parameters' names (asked through the
# path expression, in list order), then their entries; the label width is the
# longest label in characters: "Straßenname" counts 11 (12 bytes), so the
# condition's field is 11 wide as well; an empty name gives an empty label.
set ::labels [dict create]
::rec::answer ::c::evalSimplePathExpression { dict get $::labels [lindex $args 0] }
set c [::c::FormularCondition_new]
set params {}
foreach name [list id Stra\u00dfenname {}] {
    set a [::sv::add $c params [::sv::new FormularConditionActualParam value x]]
    dict set ::labels $a $name
    lappend params $a $name
}
set ask [lmap {a name} $params { list ::c::evalSimplePathExpression $a THIS.formalparam.VALUE.name.VALUE }]
set entries [lmap {a name} $params { field [::sv::attr $a value] Entry {} $name 11 }]
::t::check "three parameters, one with a non-ASCII name" {::sv::run fcDlg $c} [concat \
    [list [role [::sv::attr $c condition]]] $ask [list [field [::sv::attr $c condition] Listbox {} condition 11]] $entries]
set c [::c::FormularCondition_new]
set a [::sv::add $c params [::c::FormularConditionActualParam_new]]
dict set ::labels $a customerNumber
::t::check "a long ASCII name sets the width for the condition's field too" {
    lmap f [::sv::run fcDlg $c] { if {[lindex $f 0] ne "::specialDialogView::renewCreate"} continue; lindex $f 3 3 }
} {14 14}

# --- Failures and start errors -------------------------------------------------
::rec::fail ::specialDialogView::renewCreate refused
set p [pairWith Custom]
::t::error "a failing field ends the dialog with its error" {::sv::run sspDlg $p} \
    {Error during function execution: Error while executing command: refused}
::t::check "... after the labels and the first field" {lmap c $::rec::log { lindex $c 0 }} \
    {::c::getRole ::c::getRole ::c::getRole ::specialDialogView::renewCreate}
::rec::answer ::specialDialogView::renewCreate { return "" }
foreach {view wrong} {sspDlg SizeValue fcDlg FormularConditionDefinition} {
    foreach h [list [::c::${wrong}_new] 0x0] {
        ::rec::reset
        ::t::error "$view on $h: refused" [list ::c::startProcessor_$view $h] \
            "Parameter 1 is invalid: Object pointer has invalid type: $h"
        ::t::check "... with no call made" {set ::rec::log} {}
    }
}
