// The root view against the script calls it makes: a generated model of
// N pages (each with a form leading to the next page) drawn through the
// recording stand-in, then its own recorded calls replayed on the same
// procedures, alternately in the same run; and the overlap solver on N
// pages that all start at one position, against the run that follows it.
#include "bench_support.h"
#include "replay.h"
#include "view_models.h"

#include <string>

namespace {

using namespace bench::models;

// The line not to cross, 2 % above the ratio measured when it was drawn.
void BM_RootViewAgainstItsCalls(benchmark::State& state)
{
    bench::lineAbove(state, {{1000, 1.412}, {10000, 1.416}});
    if (bench::eval(state, "namespace eval ::bench {}; " + rootModel(state.range(0), 100)))
        bench::runAgainstCalls(state, "::c::startProcessor_rootView $::bench::root",
                               static_cast<double>(state.range(0)), "page");
    state.counters["peak_MB"] = bench::peakResidentMB();
}
BENCHMARK(BM_RootViewAgainstItsCalls)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

// Every page at (0, 0): the first run's solver pushes them apart, one push
// per pair of pages (n (n - 1) / 2), and writes the positions back; the
// next run draws the same boxes with nothing left to push. Their ratio is
// the cost of the pushes.
void BM_RootViewSolver(benchmark::State& state)
{
    if (!bench::eval(state, "namespace eval ::bench {}; " + rootModel(state.range(0), 0)))
        return;
    VLValue run(Tcl_NewStringObj("::c::startProcessor_rootView $::bench::root", -1));
    double pushing = 0, placed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::eval(state, "foreach p [::c::getSubElements [::rv::attr [dict get $m webZone] webTargets]] {"
                    " ::c::setValue_internal [::rv::attr $p position] {0 0} }"
                    "; ::rec::reset");
        state.ResumeTiming();
        double start = bench::cpuNow();
        run.eval();
        pushing += bench::cpuNow() - start;
        state.PauseTiming();
        bench::eval(state, "::rec::reset");
        state.ResumeTiming();
        start = bench::cpuNow();
        run.eval();
        placed += bench::cpuNow() - start;
    }
    double n = static_cast<double>(state.range(0));
    state.counters["pushes"] = n * (n - 1) / 2;
    state.counters["ns_per_push"] = (pushing - placed) * 1e9 / (n * (n - 1) / 2) / static_cast<double>(state.iterations());
    state.counters["solving_over_placed"] = pushing / placed;
}
BENCHMARK(BM_RootViewSolver)->Arg(200)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
