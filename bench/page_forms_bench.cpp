// The page view's forms against the script calls they make: a page of N
// forms of ten elements each, every kind among them (a select with its
// three sources of options, radio groups of two buttons, one checked),
// drawn through the recording stand-in, then its own recorded calls
// replayed on the same procedures, alternately in the same run.
#include "replay.h"
#include "view_models.h"

#include <string>

namespace {

using namespace bench::models;

// The line not to cross, 2 % above the ratio measured when it was drawn.
void BM_PageViewFormsAgainstTheirCalls(benchmark::State& state)
{
    bench::lineAbove(state, {{100, 1.380}, {1000, 1.391}});
    if (bench::eval(state, "namespace eval ::bench {}; " + formsModel(state.range(0))))
        bench::runAgainstCalls(state, "::c::startProcessor_webPageView $::bench::page",
                               static_cast<double>(state.range(0)), "form");
}
BENCHMARK(BM_PageViewFormsAgainstTheirCalls)->Arg(100)->Arg(1000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
