// Creating and linking model elements in C++: time, heap bytes and page
// faults per element for 10 000 and 100 000 elements, also on a warm heap
// (bench_support.h), and the growth from 10 000 to 100 000 and to
// 1 000 000 elements measured in the same run (1.0 = linear).
//
// One element is a web page, created with its six attribute objects,
// appended to a zone's webTargets list, its title set and its style-sheet
// reference pointed at one block shared by all pages. Elements live until
// the process ends, so every iteration keeps its model: the iteration
// counts are fixed and small.
#include "bench_support.h"

#include "model/model.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>

namespace {

struct Measure {
    double seconds;
    double bytes;
    double faults;
};

Measure buildModel(long n)
{
    Model_Init();
    std::size_t const before = bench::heapInUse();
    long const faultsBefore = bench::minorFaults();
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
    long const faults = bench::minorFaults() - faultsBefore;
    std::size_t const after = bench::heapInUse();
    benchmark::DoNotOptimize(zone);
    return {std::chrono::duration<double>(end - start).count(), static_cast<double>(after - before),
            static_cast<double>(faults)};
}

// range(0) elements; range(1) 1 for a warm heap.
void BM_ModelCreateAndLink(benchmark::State& state)
{
    long const n = state.range(0);
    bool const warm = state.range(1) != 0;
    double bytes = 0, seconds = 0, faults = 0;
    for (auto _ : state) {
        if (warm)
            bench::warmHeap(static_cast<std::size_t>(n) * 2048);
        Measure const m = buildModel(n);
        bytes += m.bytes;
        seconds += m.seconds;
        faults += m.faults;
    }
    double const elements = static_cast<double>(state.iterations()) * static_cast<double>(n);
    state.SetItemsProcessed(static_cast<int64_t>(elements));
    state.counters["ns_per_element"] = seconds * 1e9 / elements;
    state.counters["bytes_per_element"] = bytes / elements;
    state.counters["faults_per_element"] = faults / elements;
    bench::reportInNoopCalls(state, "noop_calls_per_element", seconds / elements);
}
BENCHMARK(BM_ModelCreateAndLink)
    ->ArgNames({"n", "warm"})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Per-element cost of the large model (range(0) elements) over that of the
// 10 000-element one, both built in each iteration: 1.0 is linear growth.
// The small model is built five times an iteration: one small build is
// short enough for a hiccup of the machine to show.
void BM_ModelGrowth(benchmark::State& state)
{
    long const small = 10000, large = state.range(0);
    double smallTime = 0, largeTime = 0, smallBytes = 0, largeBytes = 0, largeFaults = 0;
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            Measure const s = buildModel(small);
            smallTime += s.seconds;
            smallBytes += s.bytes;
        }
        Measure const l = buildModel(large);
        largeTime += l.seconds;
        largeBytes += l.bytes;
        largeFaults += l.faults;
    }
    double const iterations = static_cast<double>(state.iterations());
    double const largePerElement = largeTime / (iterations * large);
    state.counters["time_ratio_per_element"] = largePerElement / (smallTime / (5 * iterations * small));
    state.counters["bytes_ratio_per_element"] =
        (largeBytes / (iterations * large)) / (smallBytes / (5 * iterations * small));
    state.counters["large_ns_per_element"] = largePerElement * 1e9;
    state.counters["large_bytes_per_element"] = largeBytes / (iterations * large);
    state.counters["large_faults_per_element"] = largeFaults / (iterations * large);
}
BENCHMARK(BM_ModelGrowth)->ArgName("large")->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelGrowth)->ArgName("large")->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
