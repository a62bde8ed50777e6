# Helpers of the tests of the view start commands: one small model holding
# a subject of every view, and runs through the recording stand-in.
#
#   ::vw::subjects     {view element ...}: each of the eleven views once,
#                      with its part of the model
#   ::vw::run VIEW ELEM  resets the log and the object count, runs VIEW on
#                      ELEM; the calls
#   ::vw::settle       runs every view once: a view's first run on an
#                      element stores the element's key in the scripts'
#                      properties (KEY), where every later run of any view
#                      reads it, so only later runs make the same calls
# The code generator gets no output directory: it writes nothing.
source [file join $::testSupportDir recorder.tcl]
source [file join $::testSupportDir model.tcl]
namespace eval ::vw { namespace import ::model::* }

set ::rec::outputDirectory ""

# The model; answers the subjects.
proc ::vw::model {} {
    set root [::c::Root_new]
    set app [add $root webApp [new WebApplication name shop]]
    set zone [add $app webZone [::c::RootWebZone_new]]
    set bar [add $app navigationBar [::c::NavigationBar_new]]
    set sheet [add $app styleSheet [new StyleSheet name site]]
    set meta [add $app meta [new MetaInformation name meta]]
    set db [add $app database [::c::DataBase_new]]

    # A global frame with a heading; a page with a heading, a paragraph and
    # a form leading to a second page, the form's text element with a
    # condition of two parameters; an action with a PHP and a database
    # operation.
    set frame [add $app frames [new GlobalFrame name top]]
    add $frame components [new Heading level 1 text Shop]
    set home [add $zone webTargets [new WebPage name home title Home position {10 10}]]
    set cart [add $zone webTargets [new WebPage name cart title Cart position {200 10}]]
    add $cart frame [::c::Frame_new]
    set f [add $home frame [::c::Frame_new]]
    add $f components [new Heading level 2 text Welcome]
    add [add $f components [::c::Paragraph_new]] fragments [new TextFragment value hello]
    set form [add $f components [new Formular action $cart]]
    set condition [add [add $form elements [new FormularTextElement label name]] condition [::c::FormularCondition_new]]
    add $condition params [new FormularConditionActualParam value x]
    add $condition params [new FormularConditionActualParam value y]
    set action [add $zone webTargets [new WebAction name buy position {100 200}]]
    add $action successpage [new ActionHandler targetpage $home]
    add $action operations [new PHPOperation content {echo 1;}]
    add $action operations [::c::DataBaseOperation_new]

    # The bar's entries, a meta element, a block of two pairs (one of them
    # the dialog's subject), a table of one column.
    add $bar elements [new NavigationBarElement target $home]
    add $bar elements [new NavigationBarElement target $cart]
    add $meta elements [new MetaInformationElement property author value me]
    set block [add $sheet custom [new CustomStyleSheetBlock name b]]
    set pair [add $block pairs [new StyleSheetPair category Color attribute color valueCategory Color]]
    add $pair value [::c::ColorValue_new]
    add [add $block pairs [new StyleSheetPair category Custom attribute x valueCategory Size]] value \
        [new SizeValue value 3 measure px]
    set table [add $db dataSources [new DataSourceDB name t position {0 0}]]
    add [add $table columns [new DBColumn name id]] type [::c::DBInteger_new]

    list rootView $root codeGen $root webPageView $home globalFrameView $frame webActionView $action \
        dataBaseView $db stylesheetView $sheet sspDlg $pair navigationBarView $bar metaInformation $meta \
        fcDlg $condition
}
namespace eval ::vw { variable subjects [model] }

proc ::vw::run {view elem} {
    ::rec::reset
    set ::rec::objectCount 0
    ::c::startProcessor_$view $elem
    return $::rec::log
}

proc ::vw::settle {} {
    variable subjects
    foreach {view elem} $subjects { run $view $elem }
}
