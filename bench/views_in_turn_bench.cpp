// The views in turn on one model: the models of the view benchmarks built
// side by side into one process, then every drawing view's run after each
// other view's run and after its own, counting the fresh pages (minor
// faults) of each (bench/replay.h, faultsInTurn). A run that follows
// another view's run on the same model takes no fresh memory when the runs
// reuse the memory of the runs before them.
#include "replay.h"
#include "view_models.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace bench::models;

void BM_ViewsInTurn(benchmark::State& state)
{
    long const n = state.range(0);
    // Each model under a name of its own: some builders share a variable.
    std::string const models = "namespace eval ::bench {}\n" + rootModel(n, 100) + pageModel(n) +
                               "set ::bench::views(page) $::bench::page\n" + dataBaseModel(n / 5, 150) +
                               actionModel(n / 10) + styleSheet(n / 10) + "set ::bench::views(style) $::bench::top\n" +
                               navigationBar(n) + "set ::bench::views(bar) $::bench::top\n" + formsModel(n / 10) +
                               "set ::bench::views(forms) $::bench::page\n";
    std::vector<std::pair<std::string, std::string>> const views = {
        {"root", "rootView $::bench::root"},
        {"page", "webPageView $::bench::views(page)"},
        {"frame", "globalFrameView $::bench::frame"},
        {"database", "dataBaseView $::bench::db"},
        {"action", "webActionView $::bench::action"},
        {"style", "stylesheetView $::bench::views(style)"},
        {"bar", "navigationBarView $::bench::views(bar)"},
        {"forms", "webPageView $::bench::views(forms)"},
    };
    if (!bench::eval(state, models))
        return;
    std::vector<std::string> runs;
    for (auto const& view : views)
        runs.push_back("::c::startProcessor_" + view.second);
    // The first round's figures apart: a view meeting another for the first
    // time may take the memory their two runs need together.
    bench::InTurn first, faults;
    for (auto _ : state) {
        if (!bench::faultsInTurn(state, runs, faults))
            return;
        if (first.afterOther.empty())
            first = faults;
    }
    for (std::size_t i = 0; i < views.size(); ++i) {
        state.counters["after_other_" + views[i].first] = static_cast<double>(faults.afterOther[i]);
        state.counters["second_run_" + views[i].first] = static_cast<double>(faults.secondRun[i]);
        state.counters["first_after_other_" + views[i].first] = static_cast<double>(first.afterOther[i]);
    }
}
// Sizes as the small cases of the views' own benchmarks (n pages, components
// and entries, n / 5 data sources, n / 10 operations, blocks and forms); two
// rounds of all pairs, the last one's figures without "first_".
BENCHMARK(BM_ViewsInTurn)->Arg(1000)->Arg(10000)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
