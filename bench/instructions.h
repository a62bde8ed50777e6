// Instruction counts of a benchmark's measured work and of its floor (the
// replay of its script calls, the writing of its bytes, a bare command).
// A benchmark calls the work through bench::counted and the floor through
// bench::countedFloor. Both go through a function of their own that is
// never inlined, so that under callgrind the inclusive count of each is
// that work's alone; bench/instructions.sh runs benchmarks one at a time
// under callgrind and prints both counts and their ratio. Outside
// callgrind the two cost one indirect call.
// A benchmark with a line not to cross reports it as the counter
// "instructions_line", the most its work may count against its floor;
// bench/instructions.sh says whether the ratio it counted holds it.
#ifndef WEBVL_BENCH_INSTRUCTIONS_H
#define WEBVL_BENCH_INSTRUCTIONS_H

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <type_traits>

namespace bench {

// The line not to cross: at most `line` times the floor's instructions.
inline void lineNotToCross(benchmark::State& state, double line)
{
    state.counters["instructions_line"] = line;
}

// A ratio in instructions measured for the case of one size (the
// benchmark's first argument).
struct Measured {
    long size;
    double ratio;
};

// The line 2 % above the ratio measured for this case's size, if any.
inline void lineAbove(benchmark::State& state, std::initializer_list<Measured> measured)
{
    for (Measured const& m : measured)
        if (m.size == state.range(0))
            lineNotToCross(state, m.ratio * 1.02);
}

// The two counted frames; their names are what bench/instructions.sh reads.
[[gnu::noinline]] inline void countedRun(void (*work)(void*), void* data)
{
    work(data);
    asm volatile("");
}
[[gnu::noinline]] inline void countedFloorRun(void (*work)(void*), void* data)
{
    work(data);
    asm volatile("");
}

// Runs f() as the measured work.
template <class F>
void counted(F&& f)
{
    countedRun([](void* p) { (*static_cast<std::remove_reference_t<F>*>(p))(); }, &f);
}

// Runs f() as the floor that the measured work is compared with.
template <class F>
void countedFloor(F&& f)
{
    countedFloorRun([](void* p) { (*static_cast<std::remove_reference_t<F>*>(p))(); }, &f);
}

}  // namespace bench

#endif
