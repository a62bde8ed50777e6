// Cost of the ::c command template against a no-op object command called
// the same way, also with a million live objects in the registry, and
// building a model through ::c commands from a script.
#include "bench_support.h"
#include "instructions.h"
#include "test_interp.h"

#include "runtime/vl_handle.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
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
