// The page view and the global-frame view against the script calls they
// make (bench/replay.h): a page whose frame holds N components, and a global
// frame that holds the same directly: paragraphs (a plain and a linked text
// fragment, an output element and an image), headings, frame references
// and tables of two by two cells, each cell a frame, in turn.
#include "replay.h"
#include "view_models.h"

namespace {

using namespace bench::models;

// Each with its line not to cross, 2 % above the ratio measured when it
// was drawn.
void BM_PageViewAgainstItsCalls(benchmark::State& state)
{
    bench::lineAbove(state, {{1000, 1.416}, {10000, 1.422}});
    if (bench::eval(state, pageModel(state.range(0))))
        bench::runAgainstCalls(state, "::c::startProcessor_webPageView $::bench::page",
                               static_cast<double>(state.range(0)), "component");
}
BENCHMARK(BM_PageViewAgainstItsCalls)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_GlobalFrameViewAgainstItsCalls(benchmark::State& state)
{
    bench::lineAbove(state, {{1000, 1.416}, {10000, 1.422}});
    if (bench::eval(state, pageModel(state.range(0))))
        bench::runAgainstCalls(state, "::c::startProcessor_globalFrameView $::bench::frame",
                               static_cast<double>(state.range(0)), "component");
}
BENCHMARK(BM_GlobalFrameViewAgainstItsCalls)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
