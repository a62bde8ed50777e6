# Starting the view processors: the root view and the code generator build
# and walk their trees without calling the scripts, a missing required child
# or an abstract element stops the run, the other views have no tree yet,
# and every start command checks its element's class.
source [file join $::testSupportDir recorder.tcl]

set missing {Error during function execution: Required subelement is missing}

# The attribute of an element with the given role.
proc attr {elem role} {
    foreach a [::c::getSubElements $elem] {
        if {[::c::getRole $a] eq $role} { return $a }
    }
    error "no attribute $role"
}
# Appends child to the list attribute role of elem; answers the child.
proc add {elem role child} {
    ::c::insertBefore_internal [::c::getEOL [attr $elem $role]] $child
    return $child
}
# A complete minimal model: a Root with its WebApplication holding a root
# zone, navigation bar, style sheet, meta information, database and two
# pages with one frame each. The application's roles listed in omit are
# left out (webApp leaves out the application, webZone also the pages).
# Answers a dict: root app webZone navigationBar styleSheet meta database
# pages frames.
proc model {{omit {}}} {
    set root [::c::Root_new]
    set m [dict create root $root pages {} frames {}]
    if {"webApp" in $omit} { return $m }
    set app [add $root webApp [::c::WebApplication_new]]
    ::c::setValue_internal [attr $app name] shop
    dict set m app $app
    foreach {role type} {webZone RootWebZone navigationBar NavigationBar
            styleSheet StyleSheet meta MetaInformation database DataBase} {
        if {$role ni $omit} { dict set m $role [add $app $role [::c::${type}_new]] }
    }
    if {[dict exists $m webZone]} {
        foreach title {home cart} {
            set page [add [dict get $m webZone] webTargets [::c::WebPage_new]]
            ::c::setValue_internal [attr $page title] $title
            dict lappend m pages $page
            dict lappend m frames [add $page frame [::c::Frame_new]]
        }
    }
    return $m
}
# The first page's frame.
proc frame {m} { lindex [dict get $m frames] 0 }
# A form in the first page's frame holding elem; answers elem.
proc inForm {m elem} {
    add [add [frame $m] components [::c::Formular_new]] elements $elem
}
# elem with a form condition; answers elem.
proc withCondition {elem} {
    add $elem condition [::c::FormularCondition_new]
    return $elem
}
# A one-cell table in the first page's frame; answers the cell.
proc tableCell {m} {
    set row [add [add [frame $m] components [::c::Table_new]] rows [::c::TableRow_new]]
    add $row cells [::c::TableCell_new]
}
# Runs a view on an element: {ok result calls} or {error message calls},
# calls being the script calls the run made.
proc run {view elem} {
    ::rec::reset
    set code [catch {::c::startProcessor_$view $elem} result]
    list [expr {$code ? "error" : "ok"}] $result [::rec::calls]
}

# 1. Complete models.
set m [model]
set root [dict get $m root]
::t::cases "a complete model runs in both views, the same Root, in a row" {
    {run rootView $root} ok {ok {} {}}
    {run codeGen $root}  ok {ok {} {}}
    {run rootView $root} ok {ok {} {}}
    {run codeGen $root}  ok {ok {} {}}
}

# Every element the fault cases below leave incomplete, here complete.
set m [model]
set cell [tableCell $m]
add $cell content [::c::Frame_new]
foreach type {Text TextArea Password Checkbox RadioGroup} {
    inForm $m [withCondition [::c::Formular${type}Element_new]]
}
add [inForm $m [withCondition [::c::FormularSelectElement_new]]] options \
    [::c::FormularConstantSelectOption_new]
set action [add [dict get $m webZone] webTargets [::c::WebAction_new]]
add $action successpage [::c::ActionHandler_new]
add [add [lindex [dict get $m pages] 0] formalParameter [::c::WebNodeFormalParam_new]] \
    type [::c::DBString_new]
add [lindex [dict get $m pages] 1] frame [::c::Frame_new]
set full [dict get $m root]
::t::check "a model with every required child runs in rootView" {run rootView $full} {ok {} {}}
::t::check "... and in codeGen" {run codeGen $full} {ok {} {}}

# 2. One missing required child each, on an otherwise complete model:
# {what script-answering-the-root rootView-fails codeGen-fails}.
set faults {
    {page without frame} {
        set m [model]
        add [dict get $m webZone] webTargets [::c::WebPage_new]
        dict get $m root
    } 1 1
    {Root without webApp} {dict get [model webApp] root} 1 1
    {table cell without content frame} {
        set m [model]; tableCell $m; dict get $m root
    } 1 1
    {web action without success page} {
        set m [model]
        add [dict get $m webZone] webTargets [::c::WebAction_new]
        dict get $m root
    } 1 1
    {select element with condition, without options} {
        set m [model]; inForm $m [withCondition [::c::FormularSelectElement_new]]
        dict get $m root
    } 0 1
    {page parameter without type} {
        set m [model]
        add [lindex [dict get $m pages] 1] formalParameter [::c::WebNodeFormalParam_new]
        dict get $m root
    } 0 1
}
foreach role {webZone navigationBar styleSheet meta database} {
    lappend faults "application without $role" "dict get \[model $role\] root" 1 1
}
foreach type {Text TextArea Password Checkbox RadioGroup} {
    lappend faults "$type element without condition" [format {
        set m [model]; inForm $m [::c::Formular%sElement_new]; dict get $m root
    } $type] 1 1
}
lappend faults {Select element with option, without condition} {
    set m [model]
    add [inForm $m [::c::FormularSelectElement_new]] options [::c::FormularConstantSelectOption_new]
    dict get $m root
} 1 1
foreach {what script inRoot inCodeGen} $faults {
    set r [uplevel #0 $script]
    foreach view {rootView codeGen} fails [list $inRoot $inCodeGen] {
        ::t::check "$what: $view" {run $view $r} \
            [expr {$fails ? [list error $missing {}] : {ok {} {}}}]
    }
}

# 3. An element of an abstract type in a list stops the run; the process
# goes on. The database's contents are not part of the root view's tree.
proc noTree {type view} {
    return "Error during function execution: No view tree for an element of type $type in the view $view"
}
set m [model]
set component [add [frame $m] components [::c::Component_new]]
set r1 [dict get $m root]
set m [model]
add [dict get $m database] dataSources [::c::DataSource_new]
set r2 [dict get $m root]
set m [model]
inForm $m [::c::FormularElement_new]
set r3 [dict get $m root]
# A page's frames beyond the first are not built.
set m [model]
set second [add [lindex [dict get $m pages] 0] frame [::c::Frame_new]]
add $second components [::c::Component_new]
set r4 [dict get $m root]
::t::cases "abstract elements in a list" [subst {
    {run rootView $r1} ok {error {[noTree Component rootView]} {}}
    {run codeGen $r1}  ok {error {[noTree Component codeGen]} {}}
    {run rootView $r2} ok {ok {} {}}
    {run codeGen $r2}  ok {error {[noTree DataSource codeGen]} {}}
    {run rootView $r3} ok {error {[noTree FormularElement rootView]} {}}
    {run codeGen $r3}  ok {error {[noTree FormularElement codeGen]} {}}
    {run rootView $r4} ok {ok {} {}}
    {run codeGen $r4}  ok {ok {} {}}
    {run codeGen $full} ok {ok {} {}}
    {run rootView $full} ok {ok {} {}}
    {::c::extract $component; run rootView $r1} ok {ok {} {}}
    {run codeGen $r1} ok {ok {} {}}
}]

# 4. Start commands on the wrong class, on the null handle, and the views
# without a tree on their own root class: {view root-type wrong-type}.
set views {
    dataBaseView      DataBase          DataSourceDB
    fcDlg             FormularCondition FormularConditionDefinition
    codeGen           Root              WebApplication
    rootView          Root              Library
    webPageView       WebPage           WebAction
    globalFrameView   GlobalFrame       Frame
    navigationBarView NavigationBar     NavigationBarElement
    metaInformation   MetaInformation   MetaInformationElement
    stylesheetView    StyleSheet        CustomStyleSheetBlock
    sspDlg            StyleSheetPair    SizeValue
    webActionView     WebAction         ActionHandler
}
set rows {}
foreach {view type wrong} $views {
    set w [::c::${wrong}_new]
    foreach h [list $w 0x0] {
        lappend rows "run $view $h" ok \
            [list error "Parameter 1 is invalid: Object pointer has invalid type: $h" {}]
    }
    if {$view ni {rootView codeGen}} {
        lappend rows "run $view \[::c::${type}_new\]" ok [list error [noTree $type $view] {}]
    }
}
::t::cases "start commands" $rows
::t::check "eleven start commands" {llength [info commands ::c::startProcessor_*]} 11

