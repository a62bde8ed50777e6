// Cost of the ::c command template against a no-op object command called
// the same way, and building a model through ::c commands from a script.
#include "test_interp.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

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

// One call per iteration of a compiled Tcl loop body: cmd $x.
void runCalls(benchmark::State& state, char const* command)
{
    Tcl_Interp* interp = vltest::interpreter();
    Tcl_CreateObjCommand(interp, "::bench::noop", noopCommand, nullptr, nullptr);
    evalOrFail(state, interp, "set ::benchElem [::c::WebPage_new]");
    std::string body = std::string("proc ::bench::calls {n} { set e $::benchElem;"
                                   " for {set i 0} {$i < $n} {incr i} { ") + command + " $e } }";
    evalOrFail(state, interp, body.c_str());
    for (auto _ : state)
        evalOrFail(state, interp, "::bench::calls 1000");
    state.SetItemsProcessed(state.iterations() * 1000);
}

void BM_NoopCommand(benchmark::State& state) { runCalls(state, "::bench::noop"); }
void BM_GetParent(benchmark::State& state) { runCalls(state, "::c::getParent"); }
BENCHMARK(BM_NoopCommand);
BENCHMARK(BM_GetParent);

// Builds a model of n pages through ::c commands: a zone whose webTargets
// list receives n pages, each with its title set.
void BM_BuildModel(benchmark::State& state)
{
    Tcl_Interp* interp = vltest::interpreter();
    evalOrFail(state, interp,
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
    std::string call = "::bench::build " + std::to_string(state.range(0));
    size_t bytes = 0;
    for (auto _ : state) {
        size_t before = mallinfo2().uordblks;
        evalOrFail(state, interp, call.c_str());
        bytes = mallinfo2().uordblks - before;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // Model nodes live for the process: each iteration's memory stays in use.
    state.counters["bytes_per_element"] = static_cast<double>(bytes) / static_cast<double>(state.range(0));
}
BENCHMARK(BM_BuildModel)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
