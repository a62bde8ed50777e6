// Cost of the ::c command template against a no-op object command called
// the same way, also with a million live objects in the registry, and
// building a model through ::c commands from a script.
#include "bench_support.h"
#include "instructions.h"
#include "test_interp.h"

#include "runtime/vl_handle.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace {

int noopCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[])
{
    if (objc != 2)
        return TCL_ERROR;
    Tcl_SetObjResult(interp, objv[1]);
    return TCL_OK;
}

void evalOrFail(benchmark::State& state, Tcl_Interp* interp, char const* script)
{
    if (Tcl_EvalEx(interp, script, -1, TCL_EVAL_GLOBAL) != TCL_OK)
        state.SkipWithError(Tcl_GetStringResult(interp));
}

// ::bench::calls_<tag> n: n calls of command in a compiled Tcl loop body,
// cmd $e with $e a page (or cmd ARG, after PRELUDE before the loop).
void defineCalls(benchmark::State& state, char const* tag, char const* command, char const* prelude = "",
                 char const* arg = "$e")
{
    Tcl_Interp* interp = vltest::interpreter();
    Tcl_CreateObjCommand(interp, "::bench::noop", noopCommand, nullptr, nullptr);
    evalOrFail(state, interp, "set ::benchElem [::c::WebPage_new]");
    std::string body = std::string("proc ::bench::calls_") + tag + " {n} { set e $::benchElem; " + prelude +
                       "\n for {set i 0} {$i < $n} {incr i} { " + command + " " + arg + " } }";
    evalOrFail(state, interp, body.c_str());
}

// The seconds of one run of ::bench::calls_<tag> 1000 through run (one of
// bench::counted and bench::countedFloor).
template <class Run>
double timeCalls(benchmark::State& state, std::string const& call, Run run)
{
    auto const start = std::chrono::steady_clock::now();
    run([&] { evalOrFail(state, vltest::interpreter(), call.c_str()); });
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One call per iteration of a compiled Tcl loop body: cmd $x. Returns the
// seconds per call.
double runCalls(benchmark::State& state, char const* command)
{
    defineCalls(state, "run", command);
    double seconds = 0;
    for (auto _ : state)
        seconds += timeCalls(state, "::bench::calls_run 1000", [](auto&& f) { f(); });
    state.SetItemsProcessed(state.iterations() * 1000);
    return seconds / (static_cast<double>(state.iterations()) * 1000);
}

void BM_NoopCommand(benchmark::State& state) { bench::noopSecondsPerCall() = runCalls(state, "::bench::noop"); }
BENCHMARK(BM_NoopCommand);

// A live object that only fills the registry; heap blocks of the size of a
// small model node.
struct Filler : Tclinter_Object {
    char payload[40] = {};
};

// getParent with at least range(0) live objects: fillers make up the
// difference and are destroyed afterwards, so later benchmarks see the
// registry as before. Each iteration runs 1000 calls of getParent (counted)
// and 1000 of the bare no-op (the floor) in the same loop, so that
// bench/instructions.sh gives their ratio; noop_ratio is the same on the
// clock. Fixed iterations: the fillers are made once. Both are given the
// argument arg, after prelude (defineCalls).
void runGetParent(benchmark::State& state, char const* prelude, char const* arg)
{
    std::vector<std::unique_ptr<Filler>> fillers;
    auto const live = static_cast<std::size_t>(state.range(0));
    while (Tclinter_Object::registeredSet().size() < live)
        fillers.push_back(std::make_unique<Filler>());
    defineCalls(state, "getParent", "::c::getParent", prelude, arg);
    defineCalls(state, "noop", "::bench::noop", prelude, arg);
    double command = 0, noop = 0;
    for (auto _ : state) {
        command += timeCalls(state, "::bench::calls_getParent 1000", [](auto&& f) { bench::counted(std::move(f)); });
        noop += timeCalls(state, "::bench::calls_noop 1000", [](auto&& f) { bench::countedFloor(std::move(f)); });
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    state.counters["live_objects"] = static_cast<double>(Tclinter_Object::registeredSet().size());
    state.counters["noop_ratio"] = command / noop;
}

// The same handle object at every call (checked once while no object ends).
void BM_GetParent(benchmark::State& state) { runGetParent(state, "", "$e"); }
BENCHMARK(BM_GetParent)->ArgName("live")->Arg(0)->Arg(1000000)->Iterations(5000);

// A handle made from its text at every call, as a script does that takes
// it from a canvas tag ("obj0x…"): ::c::getParent [string range $tag 3
// end] against the no-op given the same new object.
void BM_GetParentFromText(benchmark::State& state) { runGetParent(state, "set tag obj$e", "[string range $tag 3 end]"); }
BENCHMARK(BM_GetParentFromText)->ArgName("live")->Arg(1000)->Arg(1000000)->Iterations(5000);

// getParent given handles made from the texts of range(1) different pages,
// spread over range(0) live objects (fillers between one page and the
// next), in an order that jumps through the heap and the registry: tag k
// of the list is page (k * stride) mod pages, so the pages, their entries
// in the registry and their handles' texts are not in the cache when they
// are asked again. Each run of 1000 calls takes the next 1000 tags of the
// list (the getParent loop and the no-op loop each their own), so that
// every page comes round once in pages / 1000 runs. The floor is the no-op
// given the same new object: ::bench::noop [string range [lindex $tags
// [incr j]] 3 end]. With range(2) 1 the list holds checked handles instead
// (::c::getParent [lindex $tags [incr j]]): the cost of asking the pages
// themselves in that order, without the texts. The fillers are destroyed
// afterwards; the pages, like every model node, live for the process.
void BM_GetParentFromTexts(benchmark::State& state)
{
    Tcl_Interp* interp = vltest::interpreter();
    Tcl_CreateObjCommand(interp, "::bench::noop", noopCommand, nullptr, nullptr);
    auto const live = static_cast<std::size_t>(state.range(0));
    auto const pages = static_cast<std::size_t>(state.range(1));
    bool const kept = state.range(2) != 0;
    std::size_t const calls = 1000;
    std::vector<std::unique_ptr<Filler>> fillers;
    std::vector<std::string> tags;
    std::size_t const before = std::min(live, Tclinter_Object::registeredSet().size());
    for (std::size_t p = 0; p < pages; ++p) {
        evalOrFail(state, interp, "::c::WebPage_new");
        tags.push_back(std::string("obj") + Tcl_GetStringResult(interp));
        while (Tclinter_Object::registeredSet().size() < before + (live - before) * (p + 1) / pages)
            fillers.push_back(std::make_unique<Filler>());
    }
    // A stride near pages / golden ratio, coprime with pages.
    std::size_t stride = static_cast<std::size_t>(static_cast<double>(pages) * 0.618);
    while (std::gcd(stride, pages) != 1)
        ++stride;
    Tcl_Obj* list = Tcl_NewListObj(0, nullptr);
    for (std::size_t k = 0; k < pages + calls; ++k) {
        std::string const& tag = tags[(k % pages) * stride % pages];
        Tcl_Obj* item = kept ? Tcl_NewStringObj(tag.data() + 3, static_cast<int>(tag.size() - 3))
                             : Tcl_NewStringObj(tag.data(), static_cast<int>(tag.size()));
        if (kept)
            VLObjectPointer::liveObject(item);  // checked now, not at the calls
        Tcl_ListObjAppendElement(nullptr, list, item);
    }
    char const* const arg = kept ? " [lindex $tags [incr j]]" : " [string range [lindex $tags [incr j]] 3 end]";
    Tcl_SetVar2Ex(interp, "::benchTags", nullptr, list, TCL_GLOBAL_ONLY);
    for (char const* tag : {"getParent", "noop"}) {
        std::string const body =
            std::string("set ::benchNext_") + tag + " 0\nproc ::bench::texts_" + tag +
            " {n} { set tags $::benchTags; set j [expr {$::benchNext_" + tag + " - 1}]\n" +
            " set ::benchNext_" + tag + " [expr {($::benchNext_" + tag + " + $n) % " + std::to_string(pages) +
            "}]\n for {set i 0} {$i < $n} {incr i} { " + (tag[0] == 'g' ? "::c::getParent" : "::bench::noop") +
            arg + " } }";
        evalOrFail(state, interp, body.c_str());
    }
    double command = 0, noop = 0;
    for (auto _ : state) {
        command += timeCalls(state, "::bench::texts_getParent 1000", [](auto&& f) { bench::counted(std::move(f)); });
        noop += timeCalls(state, "::bench::texts_noop 1000", [](auto&& f) { bench::countedFloor(std::move(f)); });
    }
    Tcl_UnsetVar(interp, "::benchTags", TCL_GLOBAL_ONLY);
    state.SetItemsProcessed(state.iterations() * static_cast<long>(calls));
    state.counters["live_objects"] = static_cast<double>(Tclinter_Object::registeredSet().size());
    state.counters["noop_ratio"] = command / noop;
    double const perCall = 1e9 / (static_cast<double>(state.iterations()) * static_cast<double>(calls));
    state.counters["ns_per_call"] = command * perCall;
    state.counters["floor_ns_per_call"] = noop * perCall;
}
BENCHMARK(BM_GetParentFromTexts)
    ->ArgNames({"live", "pages", "kept"})
    ->Args({1000, 100, 0})
    ->Args({1000000, 65536, 0})
    ->Args({1000000, 65536, 1})
    ->Iterations(1000);

// Builds a model of range(0) pages through ::c commands: a zone whose
// webTargets list receives the pages, each with its title set; range(1) 1
// for a warm heap (bench_support.h).
void BM_BuildModel(benchmark::State& state)
{
    Tcl_Interp* interp = vltest::interpreter();
    evalOrFail(state, interp,
               "namespace eval ::bench {}\n"
               "proc ::bench::build {n} {\n"
               "  set zone [::c::RootWebZone_new]\n"
               "  foreach a [::c::getSubElements $zone] {\n"
               "    if {[::c::getRole $a] eq {webTargets}} { set eol [::c::getEOL $a] }\n"
               "  }\n"
               "  for {set i 0} {$i < $n} {incr i} {\n"
               "    set p [::c::WebPage_new]\n"
               "    ::c::insertBefore_internal $eol $p\n"
               "    ::c::setValue_internal [lindex [::c::getSubElements $p] 2] page$i\n"
               "  }\n"
               "}");
    long const n = state.range(0);
    bool const warm = state.range(1) != 0;
    std::string call = "::bench::build " + std::to_string(n);
    double bytes = 0, seconds = 0, faults = 0;
    for (auto _ : state) {
        if (warm) {
            state.PauseTiming();
            bench::warmHeap(static_cast<std::size_t>(n) * 2048);
            state.ResumeTiming();
        }
        std::size_t const before = bench::heapInUse();
        long const faultsBefore = bench::minorFaults();
        auto const start = std::chrono::steady_clock::now();
        evalOrFail(state, interp, call.c_str());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        faults += static_cast<double>(bench::minorFaults() - faultsBefore);
        bytes += static_cast<double>(bench::heapInUse() - before);
    }
    double const elements = static_cast<double>(state.iterations()) * static_cast<double>(n);
    state.SetItemsProcessed(state.iterations() * n);
    // Model nodes live for the process: each iteration's memory stays in use.
    state.counters["bytes_per_element"] = bytes / elements;
    state.counters["ns_per_element"] = seconds * 1e9 / elements;
    state.counters["faults_per_element"] = faults / elements;
    bench::reportInNoopCalls(state, "noop_calls_per_element", seconds / elements);
}
BENCHMARK(BM_BuildModel)
    ->ArgNames({"n", "warm"})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_BuildModel)->ArgNames({"n", "warm"})->Args({1000000, 0})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
