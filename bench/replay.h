// A view against the script calls it makes: the run's own calls, recorded
// by the stand-in (tests/support/recorder.tcl), are replayed on the same
// procedures, alternately with the run in the same process, so that their
// ratio says what the view adds to its scripts' work whatever the machine.
// The replay makes its calls as the view's run does: from inside one
// command (the view's run is ::c::startProcessor_<view>), evaluated once
// per replay as the run's script is, each call through Tcl_EvalObjv at
// global level on its words (split from the log once, beforehand). The
// words the view keeps from run to run (commands, constants, handles) are
// those objects; those it makes anew for its run or its call are fresh
// copies, made uncounted before each replay, of each word as the view
// handed it to its first call (its text, its internal form, or both,
// before the answer could change them). So the floor holds no
// work the view does not do; outside the recording run the stand-in's
// procedures are their answers alone, so that it holds no work the
// editor's scripts would not do either.
// The first run is not counted: it may write positions back that later
// runs keep. Times are the thread's CPU time, so that the machine's other
// work does not count.
#ifndef WEBVL_BENCH_REPLAY_H
#define WEBVL_BENCH_REPLAY_H

#include "bench_support.h"
#include "fresh_words.h"
#include "instructions.h"
#include "runtime/vl_value.h"
#include "test_interp.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

namespace bench {

// The thread's CPU time in seconds.
inline double cpuNow()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Evaluates script globally; on an error skips the benchmark with it.
inline bool eval(benchmark::State& state, std::string const& script)
{
    if (Tcl_EvalEx(vltest::interpreter(), script.c_str(), -1, TCL_EVAL_GLOBAL) == TCL_OK)
        return true;
    state.SkipWithError(Tcl_GetStringResult(vltest::interpreter()));
    return false;
}

// The calls of ::rec::log as their words, each word held from the
// recording to the end; replay() evaluates the command that makes them in
// order at global level.
class RecordedCalls {
public:
    RecordedCalls()
    {
        Tcl_CreateObjCommand(vltest::interpreter(), kCommand, &RecordedCalls::command, this, nullptr);
    }
    RecordedCalls(RecordedCalls const&) = delete;
    RecordedCalls& operator=(RecordedCalls const&) = delete;
    ~RecordedCalls()
    {
        watch(false);
        Tcl_DeleteCommand(vltest::interpreter(), kCommand);
        for (Tcl_Obj* word : words_)
            Tcl_DecrRefCount(word);
        for (Tcl_Obj* word : asCalled_)
            Tcl_DecrRefCount(word);
    }

    // While on, copies each word of each call logged as the call is made,
    // before its answer runs: the word as the view handed it over, its
    // text or its internal form or both, which the answer may change.
    void watch(bool on)
    {
        Tcl_Interp* interp = vltest::interpreter();
        int const flags = TCL_GLOBAL_ONLY | TCL_TRACE_WRITES;
        if (on && !watching_)
            Tcl_TraceVar2(interp, "::rec::log", nullptr, flags, &RecordedCalls::logged, this);
        else if (!on && watching_)
            Tcl_UntraceVar2(interp, "::rec::log", nullptr, flags, &RecordedCalls::logged, this);
        watching_ = on;
    }

    // Takes the calls logged so far.
    void take()
    {
        Tcl_Interp* interp = vltest::interpreter();
        Tcl_Obj* log = Tcl_GetVar2Ex(interp, "::rec::log", nullptr, TCL_GLOBAL_ONLY);
        Tcl_Obj** calls = nullptr;
        int count = 0;
        if (!log || Tcl_ListObjGetElements(interp, log, &count, &calls) != TCL_OK)
            return;
        for (int i = 0; i < count; ++i) {
            Tcl_Obj** words = nullptr;
            int n = 0;
            if (Tcl_ListObjGetElements(interp, calls[i], &n, &words) != TCL_OK || n == 0)
                continue;
            starts_.push_back(words_.size());
            for (int w = 0; w < n; ++w) {
                Tcl_IncrRefCount(words[w]);
                words_.push_back(words[w]);
            }
        }
        starts_.push_back(words_.size());
    }

    // Finds the words the view makes anew (FreshWords::find), once the
    // log is emptied and a run after the recording has ended.
    void findFresh()
    {
        std::vector<std::size_t> slots;
        for (std::size_t i = 0; i + 1 < starts_.size(); ++i)
            for (std::size_t slot = starts_[i] + 1; slot < starts_[i + 1]; ++slot)
                slots.push_back(slot);
        fresh_.find(words_, slots, asCalled_.size() == words_.size() ? &asCalled_ : nullptr);
    }

    // Fresh objects for the words the view makes anew (FreshWords::freshen).
    void freshen() { fresh_.freshen(words_); }

    std::size_t size() const { return starts_.empty() ? 0 : starts_.size() - 1; }

    // Evaluates the replay's command as the run's script is evaluated;
    // false, with the interpreter's result, at the first call that fails.
    bool replay() const
    {
        try {
            script_.eval();
            return true;
        } catch (VLString const&) {
            return false;
        }
    }

private:
    static constexpr char const* kCommand = "::bench::replayRecordedCalls";

    // The trace on the log while watching: the words of the calls added
    // since the last write, copied in order.
    static char* logged(ClientData data, Tcl_Interp* interp, char const*, char const*, int)
    {
        auto* self = static_cast<RecordedCalls*>(data);
        Tcl_Obj* log = Tcl_GetVar2Ex(interp, "::rec::log", nullptr, TCL_GLOBAL_ONLY);
        Tcl_Obj** calls = nullptr;
        int count = 0;
        if (!log || Tcl_ListObjGetElements(nullptr, log, &count, &calls) != TCL_OK)
            return nullptr;
        for (int i = self->watched_ < count ? self->watched_ : count; i < count; ++i) {
            Tcl_Obj** words = nullptr;
            int n = 0;
            if (Tcl_ListObjGetElements(nullptr, calls[i], &n, &words) != TCL_OK)
                continue;
            for (int w = 0; w < n; ++w) {
                Tcl_Obj* copy = copyOfWord(words[w]);
                Tcl_IncrRefCount(copy);
                self->asCalled_.push_back(copy);
            }
        }
        self->watched_ = count;
        return nullptr;
    }

    // The replay's command: each call in order, stopping at the first that
    // fails (the interpreter's result is its error).
    static int command(ClientData data, Tcl_Interp* interp, int, Tcl_Obj* const*)
    {
        auto const* self = static_cast<RecordedCalls const*>(data);
        for (std::size_t i = 0; i + 1 < self->starts_.size(); ++i) {
            int const n = static_cast<int>(self->starts_[i + 1] - self->starts_[i]);
            if (Tcl_EvalObjv(interp, n, self->words_.data() + self->starts_[i], TCL_EVAL_GLOBAL) != TCL_OK)
                return TCL_ERROR;
        }
        return TCL_OK;
    }

    std::vector<Tcl_Obj*> words_;
    std::vector<std::size_t> starts_;  // each call's first word, then the end
    FreshWords fresh_;
    std::vector<Tcl_Obj*> asCalled_;  // each word of words_ as it was handed over
    int watched_ = 0;                 // the calls of the log copied so far
    bool watching_ = false;
    VLValue script_{Tcl_NewStringObj(kCommand, -1)};
};

// Replays the calls; on an error skips the benchmark with it.
inline bool replay(benchmark::State& state, RecordedCalls const& calls)
{
    if (calls.replay())
        return true;
    state.SkipWithError(Tcl_GetStringResult(vltest::interpreter()));
    return false;
}

// Seconds of all runs and of all replays, the calls of one run and the
// minor page faults (first touches of memory) of the second run, of all
// counted runs and of all replays.
struct AgainstCalls {
    double view = 0;
    double calls = 0;
    std::size_t recorded = 0;
    long secondRunFaults = 0;
    long viewFaults = 0;
    long callsFaults = 0;
};

// Runs `run` twice untimed, counting the faults of the second, then once
// to record its calls, once more with the replay untimed, then per
// iteration the run and the replay of its calls. Only the recording run
// has the stand-in log: its log is the stand-in's own (the editor's
// scripts keep none), so every other run and replay calls procedures that
// are their answers alone, as the editor's are; and growing the log takes
// fresh pages, and heap memory from under the view, that would count as
// the second run's, so the second run's faults are the view's. False, the
// state skipped, when a run fails.
inline bool againstItsCalls(benchmark::State& state, std::string const& run, AgainstCalls& out)
{
    bool ran = eval(state, "::rec::reset; ::rec::logging 0; " + run);
    long faults = minorFaults();
    ran = ran && eval(state, run);
    out.secondRunFaults = minorFaults() - faults;
    eval(state, "::rec::logging 1");
    RecordedCalls recorded;
    recorded.watch(true);
    if (!ran || !eval(state, run))
        return false;
    recorded.watch(false);
    recorded.take();
    out.recorded = recorded.size();
    eval(state, "::rec::reset; ::rec::logging 0");
    VLValue script(Tcl_NewStringObj(run.c_str(), -1));
    // One round uncounted: the recorded calls keep the objects of the
    // recording run alive, so the next run would take fresh memory for its
    // own where later runs reuse what the run before them freed, and the
    // replay never would.
    script.eval();
    recorded.findFresh();
    recorded.freshen();
    if (!replay(state, recorded))
        return false;
    for (auto _ : state) {
        faults = minorFaults();
        double start = cpuNow();
        counted([&] { script.eval(); });
        out.view += cpuNow() - start;
        out.viewFaults += minorFaults() - faults;
        recorded.freshen();
        faults = minorFaults();
        start = cpuNow();
        countedFloor([&] { replay(state, recorded); });
        out.calls += cpuNow() - start;
        out.callsFaults += minorFaults() - faults;
    }
    eval(state, "::rec::logging 1");
    return true;
}

// The fresh pages of views run in turn on one model: for each view the
// most minor faults of its run right after the run of any other view, and
// those of its run right after its own. Every view runs twice beforehand,
// and the stand-in does not log (see againstItsCalls).
struct InTurn {
    std::vector<long> afterOther;
    std::vector<long> secondRun;
};

// The runs' scripts evaluated in turn as above; false, the state skipped,
// when a run fails.
inline bool faultsInTurn(benchmark::State& state, std::vector<std::string> const& runs, InTurn& out)
{
    std::vector<VLValue> scripts;
    for (std::string const& run : runs)
        scripts.emplace_back(Tcl_NewStringObj(run.c_str(), -1));
    auto run = [&](std::size_t i) {
        Tcl_Obj* script = scripts[i].getObj();
        if (Tcl_EvalObjEx(vltest::interpreter(), script, TCL_EVAL_GLOBAL) == TCL_OK)
            return true;
        state.SkipWithError(Tcl_GetStringResult(vltest::interpreter()));
        return false;
    };
    bool ran = eval(state, "::rec::reset; ::rec::logging 0");
    for (std::size_t i = 0; ran && i < runs.size(); ++i)
        ran = run(i) && run(i);
    out.afterOther.assign(runs.size(), 0);
    out.secondRun.assign(runs.size(), 0);
    for (std::size_t b = 0; ran && b < runs.size(); ++b) {
        for (std::size_t a = 0; ran && a < runs.size(); ++a) {
            if (a == b)
                continue;
            ran = run(a);
            long const faults = minorFaults();
            ran = ran && run(b);
            out.afterOther[b] = std::max(out.afterOther[b], minorFaults() - faults);
        }
        ran = ran && run(b);
        long const faults = minorFaults();
        ran = ran && run(b);
        out.secondRun[b] = minorFaults() - faults;
    }
    eval(state, "::rec::logging 1");
    return ran;
}

// The counters view_us_per_<unit>, calls_us_per_<unit>, calls_per_<unit>
// (units: how many a run draws), view_over_calls, and the faults of the
// second run and per counted run and replay.
inline void reportAgainstCalls(benchmark::State& state, AgainstCalls const& r, double units, std::string const& unit)
{
    double const all = static_cast<double>(state.iterations()) * units;
    state.counters["view_us_per_" + unit] = r.view * 1e6 / all;
    state.counters["calls_us_per_" + unit] = r.calls * 1e6 / all;
    state.counters["calls_per_" + unit] = static_cast<double>(r.recorded) / units;
    state.counters["view_over_calls"] = r.view / r.calls;
    double const runs = static_cast<double>(state.iterations());
    state.counters["second_run_faults"] = static_cast<double>(r.secondRunFaults);
    state.counters["view_faults_per_run"] = static_cast<double>(r.viewFaults) / runs;
    state.counters["calls_faults_per_run"] = static_cast<double>(r.callsFaults) / runs;
}

// Both: against its calls, then the report; what most view benchmarks do.
inline void runAgainstCalls(benchmark::State& state, std::string const& run, double units, std::string const& unit)
{
    AgainstCalls r;
    if (againstItsCalls(state, run, r))
        reportAgainstCalls(state, r, units, unit);
}

}  // namespace bench

#endif
