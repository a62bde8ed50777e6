// The action view against the script calls it makes: an action of N
// operations, PHP and database ones in turn, each with an error handler
// passing a parameter and each database operation with a parameter of its
// own, drawn through the recording stand-in, then its own recorded calls
// replayed on the same procedures, alternately in the same run.
#include "replay.h"

#include <string>

namespace {

// ::bench::action: an action with a typed formal parameter, a success page
// and n operations.
std::string actionModel(long n)
{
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

void BM_ActionViewAgainstItsCalls(benchmark::State& state)
{
    if (bench::eval(state, "namespace eval ::bench {}; " + actionModel(state.range(0))))
        bench::runAgainstCalls(state, "::c::startProcessor_webActionView $::bench::action",
                               static_cast<double>(state.range(0)), "op");
}
BENCHMARK(BM_ActionViewAgainstItsCalls)->Arg(100)->Arg(1000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
