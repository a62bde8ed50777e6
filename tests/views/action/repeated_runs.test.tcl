# Twenty runs of the action view on an unchanged action of 600 operations,
# PHP and database ones in turn, each with an error handler passing a
# parameter and each database operation with a parameter of its own:
# memory stays flat.
source [file join [file dirname [info script]] avlib.tcl]
source [file join [file dirname [info script]] .. repeated_runs.tcl]

::av::flows
::rec::answer ::vlDraw::getSimpleName { return order }
lassign [::av::action] a h
::av::add [::av::add $a formalParameter [::av::new WebNodeFormalParam name id]] type [::c::DBInteger_new]
for {set i 0} {$i < 600} {incr i} {
    set op [::av::add $a operations [::c::[expr {$i % 2 ? {DataBaseOperation} : {PHPOperation}}]_new]]
    set r [::av::add [::av::add $op errorhandler [::c::ActionHandler_new]] params [::c::WebNodeActualParam_new]]
    ::av::add $r expressions [::av::new WebNodeConstantExpression value $i]
    if {$i % 2} {
        ::av::add [::av::add $op params [::c::DataSourceActualParam_new]] expressions [::c::WebNodeVariableExpression_new]
    }
}
::rr::flat "action view, 600 operations" webActionView $a
