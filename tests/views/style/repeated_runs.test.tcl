# Twenty runs of each view of this folder on an unchanged element: a style
# sheet of 200 blocks of ten pairs, a navigation bar of 1 000 entries, a
# meta information of 1 000 elements, a style-sheet pair with its value
# and a form condition of 500 parameters. Memory stays flat.
source [file join [file dirname [info script]] stylib.tcl]
source [file join [file dirname [info script]] .. repeated_runs.tcl]

set sheet [::c::StyleSheet_new]
for {set i 0} {$i < 200} {incr i} {
    set b [::sv::add $sheet custom [::sv::new CustomStyleSheetBlock name b$i]]
    for {set j 0} {$j < 10} {incr j} {
        set p [::sv::add $b pairs [::sv::new StyleSheetPair category Font attribute font-family]]
        ::sv::add $p value [::sv::new FamilyValue family Arial]
    }
}
::rr::flat "style-sheet view, 200 blocks of 10 pairs" stylesheetView $sheet

set bar [::sv::new NavigationBar alignment top]
for {set i 0} {$i < 1000} {incr i} {
    set page [::sv::new WebPage title p$i]
    ::sv::name $page p$i
    ::sv::add $bar elements [::sv::new NavigationBarElement target $page]
}
::rr::flat "navigation-bar view, 1 000 entries" navigationBarView $bar

set meta [::sv::new MetaInformation name meta]
for {set i 0} {$i < 1000} {incr i} {
    ::sv::add $meta elements [::sv::new MetaInformationElement property p$i value v$i]
}
::rr::flat "meta-information view, 1 000 elements" metaInformation $meta

set pair [::sv::new StyleSheetPair category Color attribute color valueCategory Color]
::sv::add $pair value [::c::ColorValue_new]
::rr::flat "style-sheet-pair dialog" sspDlg $pair

set condition [::c::FormularCondition_new]
for {set i 0} {$i < 500} {incr i} {
    ::sv::add $condition params [::sv::new FormularConditionActualParam value x$i]
}
::rr::flat "form-condition dialog, 500 parameters" fcDlg $condition
