// The style sheet and navigation-bar views against the script calls they
// make: a style sheet of N blocks of 10 pairs and a navigation bar of N
// entries drawn through the recording stand-in, then the run's own recorded
// calls replayed on the same procedures, alternately in the same run.
#include "replay.h"
#include "view_models.h"

#include <string>

namespace {

using namespace bench::models;

void againstItsCalls(benchmark::State& state, std::string const& model, char const* view, char const* unit)
{
    if (bench::eval(state, model))
        bench::runAgainstCalls(state, std::string("::c::startProcessor_") + view + " $::bench::top",
                               static_cast<double>(state.range(0)), unit);
}

// Each with its line not to cross, 2 % above the ratio measured when it
// was drawn.
void BM_StyleSheetAgainstItsCalls(benchmark::State& state)
{
    bench::lineAbove(state, {{100, 1.480}, {1000, 1.503}});
    againstItsCalls(state, styleSheet(state.range(0)), "stylesheetView", "block");
}
BENCHMARK(BM_StyleSheetAgainstItsCalls)->Arg(100)->Arg(1000)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_NavigationBarAgainstItsCalls(benchmark::State& state)
{
    bench::lineAbove(state, {{1000, 1.317}, {10000, 1.329}});
    againstItsCalls(state, navigationBar(state.range(0)), "navigationBarView", "entry");
}
BENCHMARK(BM_NavigationBarAgainstItsCalls)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
