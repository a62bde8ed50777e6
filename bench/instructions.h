// Instruction counts of a benchmark's measured work and of its floor (the
// replay of its script calls, the writing of its bytes, a bare command).
// A benchmark calls the work through bench::counted and the floor through
// bench::countedFloor. Both go through a function of their own that is
// never inlined, so that under callgrind the inclusive count of each is
// that work's alone; bench/instructions.sh runs benchmarks one at a time
// under callgrind and prints both counts and their ratio. Outside
// callgrind the two cost one indirect call.
#ifndef WEBVL_BENCH_INSTRUCTIONS_H
#define WEBVL_BENCH_INSTRUCTIONS_H

#include <type_traits>

namespace bench {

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
