// The view stack: view runs walk trees as deep as the model nests, so they
// run on a stack of their own, reserved large and committed only as it is
// used, on the same thread (the Tcl interpreter the call-backs reach is
// bound to its thread). The stack is switched, not the thread; a run that
// would still outgrow it fails with a VLString naming the depth.
#ifndef WEBVL_VIEWCORE_VIEW_STACK_H
#define WEBVL_VIEWCORE_VIEW_STACK_H

#include "runtime/address_sanitizer.h"

#include <cstddef>
#include <cstdint>

namespace vt {

// The bytes reserved for the view stack.
std::size_t viewStackReserve();

// Runs fn(arg) on the view stack and returns when it returns; an exception
// it throws is rethrown here. Already on the view stack, fn runs directly.
// When the stack cannot be reserved, fn runs on the caller's stack.
void runOnViewStack(void (*fn)(void*), void* arg);

template <class F>
void onViewStack(F&& f)
{
    runOnViewStack([](void* p) { (*static_cast<F*>(p))(); }, &f);
}

// The lowest stack address at which the deepest visit and its call-backs
// still have their margin: set while a run is on the view stack, else 0
// (no address lies below it).
extern std::uintptr_t viewStackLimit;

// True on the view stack when less than the margin the deepest visit and
// its call-backs need is left.
bool viewStackShort();

// Throws "The model is nested too deeply: the view stack is used up at
// depth <depth>".
[[noreturn]] void viewStackUsedUp(int depth);

// viewStackUsedUp(depth) when viewStackShort(): one comparison on every
// visit, the report out of line. (The sanitizer build also notes the
// deepest frame checked.)
inline void checkViewStack(int depth)
{
#if WEBVL_ASAN
    if (viewStackShort())
        viewStackUsedUp(depth);
#else
    char here;
    if (__builtin_expect(reinterpret_cast<std::uintptr_t>(&here) < viewStackLimit, 0))
        viewStackUsedUp(depth);
#endif
}

}  // namespace vt

#endif
