# Starting the view processors: every view builds and walks its tree (the
# views not yet built without calling the scripts), a missing required
# child or an abstract element stops the run before any script is called,
# and every start command checks its element's class.
source [file join $::testSupportDir recorder.tcl]
source [file join $::testSupportDir model.tcl]
namespace import ::model::*

set missing {Error during function execution: Required subelement is missing}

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
# The code generator asks the scripts for its output directory, error pages,
# role lists and keys (tests/codegen checks those calls); here it gets no
# directory, so it writes nothing, and its calls are left out. The views
# that draw or fill a dialog through the scripts (tests/views/root,
# tests/views/action, tests/views/database, tests/views/page and
# tests/views/style check those calls): the calls of their successful runs are left out, a failed one must
# have made none.
set ::rec::outputDirectory ""
set ::scripted {rootView webActionView dataBaseView webPageView globalFrameView sspDlg fcDlg metaInformation
    navigationBarView stylesheetView}
proc run {view elem} {
    ::rec::reset
    set code [catch {::c::startProcessor_$view $elem} result]
    set drawn [expr {$view eq "codeGen" || ($view in $::scripted && !$code)}]
    list [expr {$code ? "error" : "ok"}] $result [expr {$drawn ? {} : [::rec::calls]}]
}

# 1. Complete models.
set m [model]
set root [dict get $m root]
::t::true "a complete model's root view draws" {
    ::rec::reset; ::c::startProcessor_rootView $root; expr {[llength [::rec::calls ::vlDraw::createObject]] > 0}
}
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

# 4. Start commands on the wrong class and on the null handle, and each view
# on a new element of its own root class: {view root-type wrong-type}. A new
# root has no application, a new page no frame, a new action no success page.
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
    set fresh [expr {$type in {WebPage WebAction Root} ? [list error $missing {}] : {ok {} {}}}]
    lappend rows "run $view \[::c::${type}_new\]" ok $fresh
}
::t::cases "start commands" $rows
::t::check "eleven start commands" {llength [info commands ::c::startProcessor_*]} 11

# 5. The views on parts of the model: {what view element expected}, the
# element made by a script. A '!' list is required in codeGen only.
proc page {} { lindex [dict get [model] pages] 0 }
proc pageFrame {p} { ::c::getFirst [attr $p frame] }
proc globalFrame {} { ::c::GlobalFrame_new }
set ok {ok {} {}}
set fail [list error $missing {}]
set ntComponent [noTree Component webPageView]
set ntDataSource [noTree DataSource dataBaseView]
set cases [subst -nocommands {
    {complete page} webPageView {page} {$ok}
    {page with a text element without condition} webPageView
        {set p [page]; add [add [pageFrame \$p] components [::c::Formular_new]] elements [::c::FormularTextElement_new]; set p}
        {$fail}
    {page with a select element without options} webPageView
        {set p [page]; add [add [pageFrame \$p] components [::c::Formular_new]] elements [withCondition [::c::FormularSelectElement_new]]; set p}
        {$ok}
    {page with a parameter without type} webPageView
        {set p [page]; add \$p formalParameter [::c::WebNodeFormalParam_new]; set p}
        {$ok}
    {page with a table cell without content} webPageView
        {set p [page]; add [add [add [pageFrame \$p] components [::c::Table_new]] rows [::c::TableRow_new]] cells [::c::TableCell_new]; set p}
        {$fail}
    {page with a component of abstract type} webPageView
        {set p [page]; add [pageFrame \$p] components [::c::Component_new]; set p}
        {error {$ntComponent} {}}
    {global frame with a checkbox without condition} globalFrameView
        {set f [globalFrame]; add [add \$f components [::c::Formular_new]] elements [::c::FormularCheckboxElement_new]; set f}
        {$fail}
    {global frame with a heading and a frame reference} globalFrameView
        {set f [globalFrame]; add \$f components [::c::Heading_new]; add \$f components [::c::FrameRef_new]; set f}
        {$ok}
    {action with a success page and an operation} webActionView
        {set a [::c::WebAction_new]; add \$a successpage [::c::ActionHandler_new]; add \$a operations [::c::PHPOperation_new]; set a}
        {$ok}
    {database with a filter without condition and a limit without bounds} dataBaseView
        {set d [::c::DataBase_new]; add \$d dataSources [::c::DataSourceProjectionFilter_new]; add \$d dataSources [::c::LimitDataSource_new]; set d}
        {$ok}
    {database with a data source of abstract type} dataBaseView
        {set d [::c::DataBase_new]; add \$d dataSources [::c::DataSource_new]; set d}
        {error {$ntDataSource} {}}
    {style sheet pair without value} sspDlg {::c::StyleSheetPair_new} {$ok}
    {style sheet with a block holding a pair} stylesheetView
        {set s [::c::StyleSheet_new]; add [add \$s custom [::c::CustomStyleSheetBlock_new]] pairs [::c::StyleSheetPair_new]; set s}
        {$ok}
    {form condition with a parameter} fcDlg
        {set c [::c::FormularCondition_new]; add \$c params [::c::FormularConditionActualParam_new]; set c}
        {$ok}
    {navigation bar with an entry} navigationBarView
        {set b [::c::NavigationBar_new]; add \$b elements [::c::NavigationBarElement_new]; set b}
        {$ok}
    {meta information with a pair} metaInformation
        {set i [::c::MetaInformation_new]; add \$i elements [::c::MetaInformationElement_new]; set i}
        {$ok}
}]
foreach {what view script expected} $cases {
    set e [uplevel #0 $script]
    ::t::check "$what: $view" {run $view $e} $expected
}
