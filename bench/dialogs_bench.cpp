// The two dialogs against the script calls they make: the style-sheet-pair
// dialog of a pair with N values and the form-condition dialog of a
// condition with N parameters, each a field, filled through the recording
// stand-in; then the run's own recorded calls replayed on the same
// procedures, alternately in the same run (bench/replay.h).
#include "replay.h"
#include "view_models.h"

#include <initializer_list>
#include <string>

namespace {

using namespace bench::models;

// The dialog VIEW on the element ::bench::<subject> of MODEL, with its line
// not to cross 2 % above the ratios measured.
void dialogAgainstItsCalls(benchmark::State& state, std::initializer_list<bench::Measured> measured,
                           std::string const& model, std::string const& view, std::string const& subject,
                           char const* unit)
{
    bench::lineAbove(state, measured);
    if (bench::eval(state, model))
        bench::runAgainstCalls(state, "::c::startProcessor_" + view + " $::bench::" + subject,
                               static_cast<double>(state.range(0)), unit);
}

void BM_PairDialogAgainstItsCalls(benchmark::State& state)
{
    dialogAgainstItsCalls(state, {{1000, 1.694}, {10000, 1.690}}, stylePair(state.range(0)), "sspDlg", "pair",
                          "value");
}
BENCHMARK(BM_PairDialogAgainstItsCalls)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_ConditionDialogAgainstItsCalls(benchmark::State& state)
{
    dialogAgainstItsCalls(state, {{1000, 1.457}, {10000, 1.466}}, formCondition(state.range(0)), "fcDlg",
                          "condition", "parameter");
}
BENCHMARK(BM_ConditionDialogAgainstItsCalls)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
