// The action view against the script calls it makes: an action of N
// operations, PHP and database ones in turn, each with an error handler
// passing a parameter and each database operation with a parameter of its
// own, drawn through the recording stand-in, then its own recorded calls
// replayed on the same procedures, alternately in the same run.
#include "runtime/vl_value.h"
#include "test_interp.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

double seconds(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

bool eval(benchmark::State& state, std::string const& script)
{
    if (Tcl_EvalEx(vltest::interpreter(), script.c_str(), -1, TCL_EVAL_GLOBAL) == TCL_OK)
        return true;
    state.SkipWithError(Tcl_GetStringResult(vltest::interpreter()));
    return false;
}

// ::bench::action: an action with a typed formal parameter, a success page
// and n operations.
std::string model(long n)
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
    Tcl_Interp* interp = vltest::interpreter();
    if (!eval(state, "namespace eval ::bench {}; " + model(state.range(0))))
        return;
    if (!eval(state, "::rec::reset; ::c::startProcessor_webActionView $::bench::action"))
        return;
    std::vector<VLValue> recorded;
    {
        VLList log(Tcl_GetVar2Ex(interp, "::rec::log", nullptr, TCL_GLOBAL_ONLY));
        for (int i = 0; i < log.getLength(); ++i)
            recorded.push_back(log.getIndex(i));
    }
    eval(state, "::rec::reset");
    VLValue run(Tcl_NewStringObj("::c::startProcessor_webActionView $::bench::action", -1));
    double view = 0, replay = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        run.eval();
        view += seconds(start);
        eval(state, "::rec::reset");
        start = std::chrono::steady_clock::now();
        for (VLValue const& call : recorded)
            call.eval();
        replay += seconds(start);
        eval(state, "::rec::reset");
    }
    double ops = static_cast<double>(state.iterations()) * static_cast<double>(state.range(0));
    state.counters["view_us_per_op"] = view * 1e6 / ops;
    state.counters["calls_us_per_op"] = replay * 1e6 / ops;
    state.counters["calls_per_op"] = static_cast<double>(recorded.size()) / static_cast<double>(state.range(0));
    state.counters["view_over_calls"] = view / replay;
}
BENCHMARK(BM_ActionViewAgainstItsCalls)->Arg(100)->Arg(1000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
