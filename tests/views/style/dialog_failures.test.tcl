# Every script call of a dialog run failed once, in turn: the run ends with
# that call's error, its text unchanged, after exactly the calls a normal
# run makes up to it (the failing one included: it is logged as it is
# made), and the next run, answered normally again, makes a normal run's
# calls. The subjects: a "Custom" pair with a value of every kind, a
# "Color" pair without values (its attributes listed by the scripts, its
# value category a "None" field) and a condition of two parameters.
source [file join [file dirname [info script]] stylib.tcl]

# The subjects' parts, by the names the cases use.
set parts [dict create]
set custom [::sv::new StyleSheetPair category Custom attribute a valueCategory Custom]
set color [::sv::new StyleSheetPair category Color attribute color valueCategory Color]
foreach pair {custom color} {
    foreach role {category attribute valueCategory} { dict set parts $pair.$role [::sv::attr [set $pair] $role] }
}
foreach {type leaves} {SizeValue {measure value} ColorValue color FamilyValue family StyleValue style
        HeadingValue heading AlignmentValue alignment ListValue listed CustomValue value} {
    set v [::sv::add $custom value [::c::${type}_new]]
    foreach leaf $leaves { dict set parts $type.$leaf [::sv::attr $v $leaf] }
}
set condition [::c::FormularCondition_new]
dict set parts condition [::sv::attr $condition condition]
set ::labels [dict create]
foreach p {p1 p2} name {id name} {
    set a [::sv::add $condition params [::c::FormularConditionActualParam_new]]
    dict set ::labels $a $name
    dict set parts $p $a
    dict set parts $p.value [::sv::attr $a value]
}
set subjects [dict create custom [list sspDlg $custom] color [list sspDlg $color] condition [list fcDlg $condition]]

# The scripts' normal answers. The roles are the model's, read before the
# stand-in answers ::c::getRole in the system's place.
set ::roles [dict create]
dict for {name part} $parts {
    if {$name ni {p1 p2}} { dict set ::roles $part [::c::getRole $part] }
}
set answers {
    ::c::getRole                      { ::dict get $::roles [::lindex $args 0] }
    ::c::evalSimplePathExpression     { ::dict get $::labels [::lindex $args 0] }
    getAttributeList                  { return {color color background-color background-color} }
    ::specialDialogView::renewCreate  { return "" }
}
dict for {name body} $answers { ::rec::answer $name $body }

# {subject call part message}: every call of each subject's normal run, in
# the order the run makes them; the call is told by its name and its first
# argument, the part.
set cases {
    custom ::c::getRole custom.category {no role}
    custom ::c::getRole custom.attribute {no role for the attribute}
    custom ::c::getRole custom.valueCategory "two\nlines {braced} \[bracketed\] Stra\u00dfe"
    custom ::c::getRole SizeValue.measure {no role for the measure}
    custom ::specialDialogView::renewCreate custom.category {no category field}
    custom ::specialDialogView::renewCreate custom.attribute {no entry}
    custom ::specialDialogView::renewCreate custom.valueCategory {no value category}
    custom ::specialDialogView::renewCreate SizeValue.measure {no measure}
    custom ::specialDialogView::renewCreate SizeValue.value {no size}
    custom ::specialDialogView::renewCreate ColorValue.color {no colour}
    custom ::specialDialogView::renewCreate FamilyValue.family {no family}
    custom ::specialDialogView::renewCreate StyleValue.style {no style}
    custom ::specialDialogView::renewCreate HeadingValue.heading {no heading}
    custom ::specialDialogView::renewCreate AlignmentValue.alignment {no alignment}
    custom ::specialDialogView::renewCreate ListValue.listed {no list style}
    custom ::specialDialogView::renewCreate CustomValue.value {}
    color ::c::getRole color.category {no role}
    color ::c::getRole color.attribute {no role for the attribute}
    color ::c::getRole color.valueCategory {no role for the value category}
    color ::specialDialogView::renewCreate color.category {no category field}
    color getAttributeList color.attribute {no attributes}
    color ::specialDialogView::renewCreate color.attribute {no attribute list}
    color ::specialDialogView::renewCreate color.valueCategory {no value category}
    condition ::c::getRole condition {no role}
    condition ::c::evalSimplePathExpression p1 {no formal parameter}
    condition ::c::evalSimplePathExpression p2 {no name}
    condition ::specialDialogView::renewCreate condition {no condition field}
    condition ::specialDialogView::renewCreate p1.value {no entry}
    condition ::specialDialogView::renewCreate p2.value {no second entry}
}

# Each subject's normal run: its calls are the cases' calls, in order.
dict for {subject run} $subjects {
    set normal($subject) [::sv::run {*}$run]
    ::t::check "$subject: the normal run makes the cases' calls" {
        lmap c $normal($subject) { lrange $c 0 1 }
    } [lmap {s name part message} $cases {
        if {$s ne $subject} continue
        list $name [dict get $parts $part]
    }]
}

array set made {}
foreach {subject name part message} $cases {
    lassign [dict get $subjects $subject] view elem
    set k [incr made($subject)]
    set what "$view, $subject: $name on $part failing"
    ::rec::answer $name [format {if {[::lindex $args 0] eq %s} { ::error %s }
%s} [list [dict get $parts $part]] [list $message] [dict get $answers $name]]
    ::t::error $what {::sv::run $view $elem} \
        "Error during function execution: Error while executing command: $message"
    ::t::check "... after the normal run's calls up to it" {set ::rec::log} [lrange $normal($subject) 0 $k-1]
    ::rec::answer $name [dict get $answers $name]
    ::t::check "... the next run a normal one" {::sv::run $view $elem} $normal($subject)
}
