// The page view against the script calls it makes: a page whose frame
// holds N components, paragraphs (a plain and a linked text fragment, an
// output element and an image), headings and frame references in turn,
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

// ::bench::page: a page whose frame holds n components.
std::string model(long n)
{
    return "source [file join $::testSupportDir .. views page pglib.tcl]\n"
           "::rec::answer ::vlDraw::getRelativeName { return target }\n"
           "set ::bench::page [::pg::page title Home]\n"
           "set frame [::pg::frameOf $::bench::page]\n"
           "set target [::pg::globalFrame]\n"
           "for {set i 0} {$i < " + std::to_string(n) + "} {incr i} {\n"
           "  switch [expr {$i % 3}] {\n"
           "    0 {\n"
           "      set p [::pg::add $frame components [::c::Paragraph_new]]\n"
           "      ::pg::add $p fragments [::pg::new TextFragment value \"text $i\"]\n"
           "      ::c::setValue_internal [::pg::attr [::pg::add $p fragments [::pg::new TextFragment value link]] link] $target\n"
           "      ::pg::add $p fragments [::c::OutputElement_new]\n"
           "      ::pg::add $p fragments [::c::ImageFragment_new]\n"
           "    }\n"
           "    1 { ::pg::heading $frame [expr {$i % 6}] \"heading $i\" }\n"
           "    2 { ::c::setValue_internal [::pg::attr [::pg::add $frame components [::c::FrameRef_new]] frame] $target }\n"
           "  }\n"
           "}\n";
}

void BM_PageViewAgainstItsCalls(benchmark::State& state)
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
    double units = static_cast<double>(state.iterations()) * static_cast<double>(state.range(0));
    state.counters["view_us_per_component"] = view * 1e6 / units;
    state.counters["calls_us_per_component"] = replay * 1e6 / units;
    state.counters["calls_per_component"] = static_cast<double>(recorded.size()) / static_cast<double>(state.range(0));
    state.counters["view_over_calls"] = view / replay;
}
BENCHMARK(BM_PageViewAgainstItsCalls)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
