// Creating and linking model elements in C++: time and heap bytes per
// element for 10 000 and 100 000 elements, and the growth from the smaller
// to the larger model measured in the same run (1.0 = linear).
//
// One element is a web page, created with its six attribute objects,
// appended to a zone's webTargets list, its title set and its style-sheet
// reference pointed at one block shared by all pages. Elements live until
// the process ends, so every iteration keeps its model: the iteration
// counts are fixed and small.
#include "model/model.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstddef>

namespace {

struct Measure {
    double seconds;
    double bytes;
};

Measure buildModel(long n)
{
    Model_Init();
    std::size_t const before = mallinfo2().uordblks;
    auto const start = std::chrono::steady_clock::now();
    MERootWebZone* zone = new MERootWebZone();
    MECustomStyleSheetBlock* block = new MECustomStyleSheetBlock();
    AggregateRelation* targets = zone->getAttr_webTargets();
    VLString const title("page");
    for (long i = 0; i < n; ++i) {
        MEWebPage* page = new MEWebPage();
        targets->insertAtEnd(page);
        page->getAttr_title()->setValue(title);
        page->getAttr_styleSheetBlock()->setRefValue(block);
    }
    auto const end = std::chrono::steady_clock::now();
    std::size_t const after = mallinfo2().uordblks;
    benchmark::DoNotOptimize(zone);
    return {std::chrono::duration<double>(end - start).count(), static_cast<double>(after - before)};
}

void BM_ModelCreateAndLink(benchmark::State& state)
{
    long const n = state.range(0);
    double bytes = 0;
    for (auto _ : state)
        bytes += buildModel(n).bytes;
    double const elements = static_cast<double>(state.iterations()) * static_cast<double>(n);
    state.SetItemsProcessed(static_cast<int64_t>(elements));
    state.counters["ns_per_element"] =
        benchmark::Counter(elements * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["bytes_per_element"] = bytes / elements;
}
BENCHMARK(BM_ModelCreateAndLink)->Arg(10000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

// Per-element cost of the large model over that of the small one, both
// built in each iteration: 1.0 is linear growth.
void BM_ModelGrowth(benchmark::State& state)
{
    long const small = 10000, large = 100000;
    double smallTime = 0, largeTime = 0, smallBytes = 0, largeBytes = 0;
    for (auto _ : state) {
        Measure const s = buildModel(small);
        Measure const l = buildModel(large);
        smallTime += s.seconds;
        largeTime += l.seconds;
        smallBytes += s.bytes;
        largeBytes += l.bytes;
    }
    state.counters["time_ratio_per_element"] = (largeTime / large) / (smallTime / small);
    state.counters["bytes_ratio_per_element"] = (largeBytes / large) / (smallBytes / small);
}
BENCHMARK(BM_ModelGrowth)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
