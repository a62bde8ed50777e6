// Helpers of the benchmarks.
//
// The yardstick: the time of one bare no-op object command called from a
// compiled Tcl loop, measured by BM_NoopCommand, which runs first. Other
// benchmarks state their figures as multiples of it ("noop calls"), which
// carry over between machines where absolute times do not.
//
// Heap figures: bytes in use and the page faults of first touches. A model
// keeps its memory for the process, so building one touches fresh pages;
// what a first touch costs depends much on the machine (a virtual machine
// may take tens of microseconds a page). The "warm" runs take their memory
// from pages touched beforehand, so that they show the work of the system
// alone; the others include the first touches.
#ifndef WEBVL_BENCH_BENCH_SUPPORT_H
#define WEBVL_BENCH_BENCH_SUPPORT_H

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace bench {

// Seconds on the steady clock since a point taken by the caller.
inline double secondsSince(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Seconds per no-op call; 0 until BM_NoopCommand has run (a filtered run).
inline double& noopSecondsPerCall()
{
    static double seconds = 0;
    return seconds;
}

// Adds the counter name = seconds / noop call, when the no-op was measured.
inline void reportInNoopCalls(benchmark::State& state, std::string const& name, double seconds)
{
    if (noopSecondsPerCall() > 0)
        state.counters[name] = seconds / noopSecondsPerCall();
}

// Heap bytes in use, also those of large blocks mapped on their own.
inline std::size_t heapInUse()
{
    struct mallinfo2 const m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// Page faults of the process so far that needed no reading (first touches).
inline long minorFaults()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

// The process's peak resident memory so far in MB (it never goes down: run
// cases of growing size, or one case per process).
inline double peakResidentMB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// Lets the next `bytes` of small allocations come from pages touched
// already: allocates that much in pieces below the size that the allocator
// maps on its own and writes them; the last piece stays allocated above the
// others, so that freeing them does not give the memory back to the system.
inline void warmHeap(std::size_t bytes)
{
    std::size_t const piece = 64 * 1024;
    std::vector<void*> pieces;
    pieces.reserve(bytes / piece + 2);
    for (std::size_t done = 0; done <= bytes; done += piece) {
        void* p = std::malloc(piece);
        std::memset(p, 1, piece);
        pieces.push_back(p);
    }
    pieces.pop_back();  // the fence, kept for the process
    for (void* p : pieces)
        std::free(p);
}

}  // namespace bench

#endif
