// The action view against the script calls it makes: an action of N
// operations, PHP and database ones in turn, each with an error handler
// passing a parameter and each database operation with a parameter of its
// own, drawn through the recording stand-in, then its own recorded calls
// replayed on the same procedures, alternately in the same run.
#include "replay.h"
#include "view_models.h"

#include <string>

namespace {

using namespace bench::models;

// The line not to cross, 2 % above the ratio measured when it was drawn.
void BM_ActionViewAgainstItsCalls(benchmark::State& state)
{
    bench::lineAbove(state, {{100, 1.402}, {1000, 1.424}});
    if (bench::eval(state, "namespace eval ::bench {}; " + actionModel(state.range(0))))
        bench::runAgainstCalls(state, "::c::startProcessor_webActionView $::bench::action",
                               static_cast<double>(state.range(0)), "op");
}
BENCHMARK(BM_ActionViewAgainstItsCalls)->Arg(100)->Arg(1000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
