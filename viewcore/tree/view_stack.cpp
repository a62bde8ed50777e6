// The view stack on an anonymous mapping that is never reserved in swap
// (pages are committed when first touched), below it a guard page; the run
// is entered with swapcontext. After each run the used pages below its top
// 16 MiB go back to the system, so a deep run leaves at most 16 MiB of
// resident stack behind and the runs of ordinary models reuse theirs. A
// run 100000 deep leaves 16 MiB resident where keeping every touched page
// leaves 127 MiB (build/tests/vltest bench/view_stack_pages.tcl); a second
// run of an ordinary model takes no fresh pages where releasing all takes
// 4-5 (the second_run_* counters of BM_ViewsInTurn/1000, second_run_faults
// of BM_RootViewAgainstItsCalls/1000 and BM_PageViewAgainstItsCalls/1000).
// In the sanitizer build the suspended caller's frames are a root region
// of the leak checker while a run lasts: a process that exits during a run
// (a script's "exit") is checked on the view stack, where what only the
// caller's frames refer to would look unreachable. With WEBVL_PLAIN_ALLOC
// every touched page goes back after a run.
#include "viewcore/tree/view_stack.h"

#include "runtime/address_sanitizer.h"
#include "runtime/vl_value.h"

#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>

#if WEBVL_ASAN
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#define VL_ASAN_FIBERS 1
#endif

namespace vt {

namespace {

#if defined(VL_ASAN_FIBERS)
// Sanitizer frames are several times larger.
constexpr std::size_t RESERVE = std::size_t(16) << 30;
constexpr std::size_t MARGIN = std::size_t(32) << 20;
#else
constexpr std::size_t RESERVE = std::size_t(4) << 30;
constexpr std::size_t MARGIN = std::size_t(8) << 20;
#endif

struct ViewStack {
    char* base = nullptr;  // the guard page
    char* low = nullptr;   // the lowest usable byte
    std::size_t size = 0;  // usable bytes above low
    bool tried = false;
    bool active = false;
    ucontext_t caller{};
    ucontext_t run{};
    char* deepest = nullptr;  // the lowest address a check saw in this run
    void (*fn)(void*) = nullptr;
    void* arg = nullptr;
    std::exception_ptr failure;
#if defined(VL_ASAN_FIBERS)
    void* fakeStack = nullptr;
    void const* callerBottom = nullptr;
    std::size_t callerSize = 0;
    char const* callerLow = nullptr;  // below every frame of the suspended caller
    char const* rootBegin = nullptr;  // the registered root region, if any
    std::size_t rootSize = 0;
#endif
};

ViewStack stack;

}  // namespace

std::uintptr_t viewStackLimit = 0;

namespace {

std::size_t pageSize() { return static_cast<std::size_t>(sysconf(_SC_PAGESIZE)); }

// Reserves the mapping once; halves the size while the system refuses it.
bool reserve()
{
    if (stack.tried)
        return stack.base != nullptr;
    stack.tried = true;
    std::size_t page = pageSize();
    for (std::size_t size = RESERVE; size >= (std::size_t(64) << 20); size /= 2) {
        void* p = mmap(nullptr, size + page, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p == MAP_FAILED)
            continue;
        stack.base = static_cast<char*>(p);
        mprotect(stack.base, page, PROT_NONE);
        stack.low = stack.base + page;
        stack.size = size;
        return true;
    }
    return false;
}

#if defined(VL_ASAN_FIBERS)
// The frame of a callee lies below the whole frame of its caller.
__attribute__((noinline)) char const* belowCaller()
{
    return static_cast<char const*>(__builtin_frame_address(0));
}

// The caller's live frames, from below its frame up to its stack's top,
// are scanned as the leak checker scans the stack of a running thread
// (its registers are in stack.caller, which is scanned with the globals).
// Frames that use-after-return checking keeps on its fake stack
// (detect_stack_use_after_return=1) are not covered.
void rootCaller()
{
    char const* top = static_cast<char const*>(stack.callerBottom) + stack.callerSize;
    if (stack.callerLow < static_cast<char const*>(stack.callerBottom) || stack.callerLow >= top)
        return;
    stack.rootBegin = stack.callerLow;
    stack.rootSize = static_cast<std::size_t>(top - stack.callerLow);
    __lsan_register_root_region(stack.rootBegin, stack.rootSize);
}

void unrootCaller()
{
    if (!stack.rootBegin)
        return;
    __lsan_unregister_root_region(stack.rootBegin, stack.rootSize);
    stack.rootBegin = nullptr;
    stack.rootSize = 0;
}
#endif

void entry()
{
#if defined(VL_ASAN_FIBERS)
    __sanitizer_finish_switch_fiber(nullptr, &stack.callerBottom, &stack.callerSize);
    rootCaller();
#endif
    try {
        stack.fn(stack.arg);
    } catch (...) {
        stack.failure = std::current_exception();
    }
#if defined(VL_ASAN_FIBERS)
    // This stack's frames end here: its fake frames are released.
    __sanitizer_start_switch_fiber(nullptr, stack.callerBottom, stack.callerSize);
#endif
    swapcontext(&stack.run, &stack.caller);
}

// Returns the touched pages of the stack but its top 16 MiB (which the
// next run reuses without touching fresh pages) to the system. The
// sanitizer's marks of the frames of the run (left behind where an
// exception unwound them) are cleared down to the deepest frame checked.
void release()
{
#if WEBVL_PLAIN_ALLOC
    std::size_t keep = 0;
#else
    std::size_t keep = std::min(stack.size, std::size_t(16) << 20);
#endif
    madvise(stack.low, stack.size - keep, MADV_DONTNEED);
#if defined(VL_ASAN_FIBERS)
    if (stack.deepest) {
        char* from = stack.deepest - std::min<std::size_t>(stack.deepest - stack.low, std::size_t(1) << 20);
        __asan_unpoison_memory_region(from, stack.low + stack.size - from);
    }
#endif
    stack.deepest = nullptr;
}

}  // namespace

std::size_t viewStackReserve() { return reserve() ? stack.size : 0; }

void runOnViewStack(void (*fn)(void*), void* arg)
{
    if (stack.active || !reserve()) {
        fn(arg);
        return;
    }
    stack.fn = fn;
    stack.arg = arg;
    stack.failure = nullptr;
    getcontext(&stack.run);
    stack.run.uc_stack.ss_sp = stack.low;
    stack.run.uc_stack.ss_size = stack.size;
    stack.run.uc_link = nullptr;
    makecontext(&stack.run, &entry, 0);
    stack.active = true;
    viewStackLimit = reinterpret_cast<std::uintptr_t>(stack.low + MARGIN);
#if defined(VL_ASAN_FIBERS)
    stack.callerLow = belowCaller();
    __sanitizer_start_switch_fiber(&stack.fakeStack, stack.low, stack.size);
#endif
    swapcontext(&stack.caller, &stack.run);
#if defined(VL_ASAN_FIBERS)
    __sanitizer_finish_switch_fiber(stack.fakeStack, nullptr, nullptr);
    unrootCaller();
#endif
    stack.active = false;
    viewStackLimit = 0;
    release();
    if (stack.failure) {
        std::exception_ptr failure = stack.failure;
        stack.failure = nullptr;
        std::rethrow_exception(failure);
    }
}

bool viewStackShort()
{
    if (!stack.active)
        return false;
    char here;
    char* sp = &here;
    if (!stack.deepest || sp < stack.deepest)
        stack.deepest = sp;
    return static_cast<std::size_t>(sp - stack.low) < MARGIN;
}

void viewStackUsedUp(int depth)
{
    throw VLString(("The model is nested too deeply: the view stack is used up at depth " + std::to_string(depth))
                       .c_str());
}

}  // namespace vt
