// The page view's forms against the script calls they make: a page of N
// forms of ten elements each, every kind among them (a select with its
// three sources of options, radio groups of two buttons, one checked),
// drawn through the recording stand-in, then its own recorded calls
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

// ::bench::page: a page whose frame holds n forms.
std::string model(long n)
{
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

void BM_PageViewFormsAgainstTheirCalls(benchmark::State& state)
{
    Tcl_Interp* interp = vltest::interpreter();
    if (!eval(state, "namespace eval ::bench {}; " + model(state.range(0))))
        return;
    if (!eval(state, "::rec::reset; ::c::startProcessor_webPageView $::bench::page"))
        return;
    std::vector<VLValue> recorded;
    {
        VLList log(Tcl_GetVar2Ex(interp, "::rec::log", nullptr, TCL_GLOBAL_ONLY));
        for (int i = 0; i < log.getLength(); ++i)
            recorded.push_back(log.getIndex(i));
    }
    eval(state, "::rec::reset");
    VLValue run(Tcl_NewStringObj("::c::startProcessor_webPageView $::bench::page", -1));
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
    double forms = static_cast<double>(state.iterations()) * static_cast<double>(state.range(0));
    state.counters["view_us_per_form"] = view * 1e6 / forms;
    state.counters["calls_us_per_form"] = replay * 1e6 / forms;
    state.counters["calls_per_form"] = static_cast<double>(recorded.size()) / static_cast<double>(state.range(0));
    state.counters["view_over_calls"] = view / replay;
}
BENCHMARK(BM_PageViewFormsAgainstTheirCalls)->Arg(100)->Arg(1000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
