// The models of the view benchmarks, each built by a script into the one
// interpreter: what the benchmarks of one view and those of views in turn
// on one model run on.
#ifndef WEBVL_BENCH_VIEW_MODELS_H
#define WEBVL_BENCH_VIEW_MODELS_H

#include <string>

namespace bench::models {

// ::bench::root: a model of n pages in rows at the given spacing, each
// page's form leading to the next page.
inline std::string rootModel(long n, int spacing)
{
    // The caller must have created the ::bench namespace, since setting ::bench::root fails
    // without it. Pages fill rows of 40, two spacings apart across and one down: at spacing 100,
    // page 41 stands at {200 100}; at spacing 0 all share {0 0}. The second loop pairs each page
    // with its successor and stops when the shorter list runs out, so n pages get n - 1 forms and
    // the last page leads nowhere. The script runs at global level and leaves m behind, which the
    // solver benchmark reads to reset the positions.
    return "source [file join $::testSupportDir recorder.tcl]\n"
           "source [file join $::testSupportDir .. views root rvlib.tcl]\n"
           "::rec::answer ::vlDraw::getSimpleName { return page }\n"
           "set m [::rv::app]\n"
           "set ::bench::root [dict get $m root]\n"
           "set pages {}\n"
           "for {set i 0} {$i < " + std::to_string(n) + "} {incr i} {\n"
           "  set s " + std::to_string(spacing) + "\n"
           "  lappend pages [::rv::target [dict get $m webZone] WebPage title p$i"
           "    position [list [expr {$s * 2 * ($i % 40)}] [expr {$s * ($i / 40)}]]]\n"
           "}\n"
           "foreach a $pages b [lrange $pages 1 end] {\n"
           "  if {$b eq {}} break\n"
           "  set f [lindex [::c::getSubElements [::rv::attr $a frame]] 0]\n"
           "  ::c::setValue_internal [::rv::attr [::rv::add $f components [::c::Formular_new]] action] $b\n"
           "}\n";
}

// ::bench::page and ::bench::frame, each with n components.
inline std::string pageModel(long n)
{
    // The remainder of i by 4 picks the kind: with n = 10, components 0, 4 and 8 are paragraphs,
    // 1, 5 and 9 headings, 2 and 6 frame references, 3 and 7 tables. Headings fall only on odd i,
    // so their level i % 6 runs through 1, 5 and 3. A table's two columns are made before its rows
    // because each cell refers to one of them. The target is handed to the procedure as an
    // argument, as its body does not see the script's global variables; links and frame references
    // of both owners share it.
    return "namespace eval ::bench {}\n"
           "source [file join $::testSupportDir .. views page pglib.tcl]\n"
           "::rec::answer ::vlDraw::getRelativeName { return target }\n"
           "proc ::bench::fill {owner n target} {\n"
           "  for {set i 0} {$i < $n} {incr i} {\n"
           "    switch [expr {$i % 4}] {\n"
           "      0 {\n"
           "        set p [::pg::add $owner components [::c::Paragraph_new]]\n"
           "        ::pg::add $p fragments [::pg::new TextFragment value \"text $i\"]\n"
           "        set t [::pg::add $p fragments [::pg::new TextFragment value link]]\n"
           "        ::c::setValue_internal [::pg::attr $t link] $target\n"
           "        ::pg::add $p fragments [::c::OutputElement_new]\n"
           "        ::pg::add $p fragments [::c::ImageFragment_new]\n"
           "      }\n"
           "      1 { ::pg::heading $owner [expr {$i % 6}] \"heading $i\" }\n"
           "      2 {\n"
           "        set r [::pg::add $owner components [::c::FrameRef_new]]\n"
           "        ::c::setValue_internal [::pg::attr $r frame] $target\n"
           "      }\n"
           "      3 {\n"
           "        set t [::pg::add $owner components [::c::Table_new]]\n"
           "        set columns [list [::pg::add $t columns [::c::TableColumn_new]]"
           " [::pg::add $t columns [::c::TableColumn_new]]]\n"
           "        foreach row {0 1} {\n"
           "          set r [::pg::add $t rows [::c::TableRow_new]]\n"
           "          foreach k $columns {\n"
           "            set c [::pg::add $r cells [::c::TableCell_new]]\n"
           "            ::c::setValue_internal [::pg::attr $c columnRef] $k\n"
           "            ::pg::add $c content [::c::Frame_new]\n"
           "          }\n"
           "        }\n"
           "      }\n"
           "    }\n"
           "  }\n"
           "}\n"
           "set target [::pg::globalFrame]\n"
           "set ::bench::page [::pg::page title Home]\n"
           "::bench::fill [::pg::frameOf $::bench::page] " + std::to_string(n) + " $target\n"
           "set ::bench::frame [::pg::globalFrame]\n"
           "::bench::fill $::bench::frame " + std::to_string(n) + " $target\n";
}

// ::bench::db: a database of n data sources on a grid at the given
// spacing (0: all at one position) and n / 4 updates.
inline std::string dataBaseModel(long n, int spacing)
{
    // Every fourth data source is a filter on the table made just before it: n = 8 gives tables
    // t0, t1, t2, t4, t5, t6 and filters f3 on t2 and f7 on t6. A filter's c is left over from the
    // table's column loop and so is that table's last column, born; a table must therefore come
    // directly before each filter. Updates take tables from the front of the list, which is long
    // enough because at least three quarters of the n sources are tables. Below n = 4 there are
    // neither filters nor updates.
    return "source [file join $::testSupportDir .. views database dblib.tcl]\n"
           "set ::bench::db [::db::database userName u hostName h port 3306]\n"
           "set s " + std::to_string(spacing) + "\n"
           "set tables {}\n"
           "for {set i 0} {$i < " + std::to_string(n) + "} {incr i} {\n"
           "  set pos [list [expr {$s * 2 * ($i % 40)}] [expr {$s * ($i / 40)}]]\n"
           "  if {$i % 4 == 3} {\n"
           "    set f [::db::add $::bench::db dataSources [::db::new DataSourceProjectionFilter name f$i position $pos"
           "      sourceDataSource [lindex $tables end]]]\n"
           "    set p [::db::add $f formalParameters [::db::new DataSourceFormalParam name p]]\n"
           "    ::db::add $p type [::c::DBInteger_new]\n"
           "    ::db::add $f projectionColumns [::db::new ColumnProjection column $c]\n"
           "    set b [::db::add $f condition [::db::new BinaryExpression operator =]]\n"
           "    ::db::add $b leftOperand [::db::new ColumnValueExpression column $c]\n"
           "    ::db::add $b rightOperand [::db::new ParameterValueExpression parameter $p]\n"
           "    continue\n"
           "  }\n"
           "  set t [::db::add $::bench::db dataSources [::db::new DataSourceDB name t$i position $pos]]\n"
           "  lappend tables $t\n"
           "  foreach {name type} {id DBInteger name DBString born DBDate} {\n"
           "    set c [::db::add $t columns [::db::new DBColumn name $name]]\n"
           "    ::db::add $c type [::c::${type}_new]\n"
           "  }\n"
           "}\n"
           "for {set i 0} {$i < " + std::to_string(n / 4) + "} {incr i} {\n"
           "  set pos [list [expr {$s * 3 * ($i % 40)}] [expr {$s * 2 * ($i / 40)}]]\n"
           "  set u [::db::add $::bench::db dataSourceModifications [::db::new DataSourceUpdate name u$i position $pos"
           "    targetDataSource [lindex $tables $i]]]\n"
           "  set v [::db::add $u values [::db::new DataSourceValue column $c]]\n"
           "  ::db::add $v expression [::db::new ConstantExpression value 1]\n"
           "  ::db::add $u conditions [::db::new ConstantExpression value 0]\n"
           "}\n";
}

// ::bench::action: an action with a typed formal parameter, a success page
// and n operations.
inline std::string actionModel(long n)
{
    // Even i makes a PHPOperation and odd i a DataBaseOperation, so n = 3 gives two of the first
    // and one of the second. The braces inside expr keep the two names strings, as expr rejects
    // bare words; the result is then joined into the constructor's command name. Each operation
    // gets an error handler with one parameter whose constant is i, and only the database
    // operations get a parameter of their own as well.
    return "source [file join $::testSupportDir .. views action avlib.tcl]\n"
           "::av::flows\n"
           "::rec::answer ::vlDraw::getSimpleName { return order }\n"
           "lassign [::av::action] a h\n"
           "set ::bench::action $a\n"
           "::av::add [::av::add $a formalParameter [::av::new WebNodeFormalParam name id]] type [::c::DBInteger_new]\n"
           "for {set i 0} {$i < " + std::to_string(n) + "} {incr i} {\n"
           "  set op [::av::add $a operations [::c::[expr {$i % 2 ? {DataBaseOperation} : {PHPOperation}}]_new]]\n"
           "  set r [::av::add [::av::add $op errorhandler [::c::ActionHandler_new]] params [::c::WebNodeActualParam_new]]\n"
           "  ::av::add $r expressions [::av::new WebNodeConstantExpression value $i]\n"
           "  if {$i % 2} {\n"
           "    ::av::add [::av::add $op params [::c::DataSourceActualParam_new]] expressions [::c::WebNodeVariableExpression_new]\n"
           "  }\n"
           "}\n";
}

// Goes first in each script that uses it: the lines after it call the library's procedures and set
// variables in ::bench, which must exist by then. Evaluating it again leaves the variables already
// in ::bench alone. It is a std::string so that a literal can be appended with +, which two
// literals do not allow.
inline std::string const kStyleHelpers = "source [file join $::testSupportDir .. views style stylib.tcl]\n"
                             "namespace eval ::bench {}\n";

// ::bench::top: a style sheet of n custom blocks, each of 10 pairs with a
// family value.
inline std::string styleSheet(long n)
{
    // The ten pairs per block are fixed while n grows, so the work per block stays comparable
    // between sizes: n = 100 makes 1000 pairs and 1000 values. The variable ::bench::top is shared
    // with navigationBar, and the model built last is the one a view run finds there.
    return kStyleHelpers + "set ::bench::top [::c::StyleSheet_new]\n"
                      "for {set i 0} {$i < " + std::to_string(n) + "} {incr i} {\n"
                      "  set b [::sv::add $::bench::top custom [::sv::new CustomStyleSheetBlock name b$i]]\n"
                      "  for {set j 0} {$j < 10} {incr j} {\n"
                      "    set p [::sv::add $b pairs [::sv::new StyleSheetPair category Font attribute font-family]]\n"
                      "    ::sv::add $p value [::sv::new FamilyValue family Arial]\n"
                      "  }\n"
                      "}\n";
}

// ::bench::top: a navigation bar at the top with n entries, each leading
// to a page of its own.
inline std::string navigationBar(long n)
{
    // Each page is named before the entry that targets it is made. The pages are added to no owner
    // here; the bar reaches them only through its entries' targets.
    return kStyleHelpers + "set ::bench::top [::sv::new NavigationBar alignment top]\n"
                      "for {set i 0} {$i < " + std::to_string(n) + "} {incr i} {\n"
                      "  set page [::sv::new WebPage title p$i]\n"
                      "  ::sv::name $page p$i\n"
                      "  ::sv::add $::bench::top elements [::sv::new NavigationBarElement target $page]\n"
                      "}\n";
}

// ::bench::pair: a style-sheet pair whose attribute is a choice asked of
// getAttributeList, with n values, every value kind in turn.
inline std::string stylePair(long n)
{
    // With n = 10 the kinds start over after the eighth value, so there are two SizeValue and two
    // ColorValue and one of each other kind. The divisor 8 must match the length of the kinds
    // list: an index past its end yields an empty name and thus a wrong constructor command.
    return kStyleHelpers + "::rec::answer getAttributeList { return {color color background-color background-color} }\n"
                      "set kinds {SizeValue ColorValue FamilyValue StyleValue HeadingValue AlignmentValue ListValue"
                      " CustomValue}\n"
                      "set ::bench::pair [::sv::new StyleSheetPair category Font attribute a valueCategory Size]\n"
                      "for {set i 0} {$i < " + std::to_string(n) + "} {incr i} {\n"
                      "  ::sv::add $::bench::pair value [::c::[lindex $kinds [expr {$i % 8}]]_new]\n"
                      "}\n";
}

// ::bench::condition: a form condition with n actual parameters, each
// labelled by its formal parameter's name.
inline std::string formCondition(long n)
{
    return kStyleHelpers + "::rec::answer ::c::evalSimplePathExpression { return name }\n"
                      "set ::bench::condition [::c::FormularCondition_new]\n"
                      "for {set i 0} {$i < " + std::to_string(n) + "} {incr i} {\n"
                      "  ::sv::add $::bench::condition params [::sv::new FormularConditionActualParam value x$i]\n"
                      "}\n";
}

// ::bench::page: a page whose frame holds n forms.
inline std::string formsModel(long n)
{
    // The first form comes with the page from ::fm::onPage, so the loop adds one only from i = 1
    // on; n = 0 would still leave that one form. Each form handled by the loop gets ten elements:
    // each Select has three options, and each RadioGroup two buttons, of which the second is the
    // checked one. Labels join kind and form number, so the two Text elements of form 0 are both
    // Text0. This sets the same ::bench::page as pageModel.
    return "source [file join $::testSupportDir .. views page fmlib.tcl]\n"
           "::rec::answer ::vlDraw::getSimpleName { return name }\n"
           "lassign [::fm::onPage] page frame form\n"
           "set ::bench::page $page\n"
           "for {set i 0} {$i < " + std::to_string(n) + "} {incr i} {\n"
           "  if {$i} { set form [::fm::form $frame] }\n"
           "  ::c::setValue_internal [::pg::attr $form action] $page\n"
           "  foreach kind {Text Password TextArea Checkbox Select RadioGroup Text Checkbox Select RadioGroup} {\n"
           "    set e [::fm::element $form $kind label $kind$i description d]\n"
           "    if {$kind eq {Select}} { foreach o {Constant DataSource PHPScript} { ::fm::option $e $o } }\n"
           "    if {$kind eq {RadioGroup}} {\n"
           "      ::fm::button $e\n"
           "      ::c::setValue_internal [::pg::attr $e checked] [::fm::button $e]\n"
           "    }\n"
           "  }\n"
           "}\n";
}

}  // namespace bench::models

#endif
