// The two dialogs against the script calls they make: the style-sheet-pair
// dialog of a pair with N values and the form-condition dialog of a
// condition with N parameters, each a field, filled through the recording
// stand-in; then the run's own recorded calls replayed on the same
// procedures, alternately in the same run (bench/replay.h).
#include "replay.h"
#include "view_models.h"

namespace {

using namespace bench::models;

// Both with the line not to cross drawn for the dialogs, 2 % above 1.82.
void BM_PairDialogAgainstItsCalls(benchmark::State& state)
{
    bench::lineAbove(state, {{1000, 1.82}, {10000, 1.82}});
    if (bench::eval(state, stylePair(state.range(0))))
        bench::runAgainstCalls(state, "::c::startProcessor_sspDlg $::bench::pair",
                               static_cast<double>(state.range(0)), "value");
}
BENCHMARK(BM_PairDialogAgainstItsCalls)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_ConditionDialogAgainstItsCalls(benchmark::State& state)
{
    bench::lineAbove(state, {{1000, 1.82}, {10000, 1.82}});
    if (bench::eval(state, formCondition(state.range(0))))
        bench::runAgainstCalls(state, "::c::startProcessor_fcDlg $::bench::condition",
                               static_cast<double>(state.range(0)), "parameter");
}
BENCHMARK(BM_ConditionDialogAgainstItsCalls)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
