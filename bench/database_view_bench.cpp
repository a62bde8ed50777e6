// The database view against the script calls it makes: a generated
// database of N data sources (tables of three typed columns; every fourth
// a filter of the table before it, with a parameter, a projected column and
// a condition) and N / 4 updates of tables, each with a value and a
// condition, drawn through the recording stand-in; then its own recorded
// calls replayed on the same procedures, alternately in the same run. And
// the overlap solver on N tables that all start at one position, against
// the run that follows it. Times are the thread's CPU time.
#include "replay.h"
#include "view_models.h"

#include <string>

namespace {

using namespace bench::models;

// The line not to cross, 2 % above the ratio measured when it was drawn.
void BM_DataBaseViewAgainstItsCalls(benchmark::State& state)
{
    bench::lineAbove(state, {{200, 1.151}, {2000, 1.152}});
    if (bench::eval(state, "namespace eval ::bench {}; " + dataBaseModel(state.range(0), 150)))
        bench::runAgainstCalls(state, "::c::startProcessor_dataBaseView $::bench::db",
                               static_cast<double>(state.range(0) + state.range(0) / 4), "box");
}
BENCHMARK(BM_DataBaseViewAgainstItsCalls)->Arg(200)->Arg(2000)->Iterations(5)->Unit(benchmark::kMillisecond);

// Every box at (0, 0): the first run's solver pushes them apart and writes
// the positions back; the next run draws the same boxes with nothing left
// to push. Their ratio is the cost of the pushes.
void BM_DataBaseViewSolver(benchmark::State& state)
{
    if (!bench::eval(state, "namespace eval ::bench {}; " + dataBaseModel(state.range(0), 0)))
        return;
    VLValue run(Tcl_NewStringObj("::c::startProcessor_dataBaseView $::bench::db", -1));
    double pushing = 0, placed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::eval(state, "foreach b [concat [::c::getSubElements [::db::attr $::bench::db dataSources]]"
                    " [::c::getSubElements [::db::attr $::bench::db dataSourceModifications]]] {"
                    " ::c::setValue_internal [::db::attr $b position] {0 0} }"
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
    state.counters["solving_over_placed"] = pushing / placed;
    state.counters["placed_us_per_box"] =
        placed * 1e6 / static_cast<double>(state.range(0) + state.range(0) / 4) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DataBaseViewSolver)->Arg(200)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
