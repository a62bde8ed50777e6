// The leak checker of the sanitizer build during a run on the view stack:
// what only the suspended caller's frames refer to is reachable (a script's
// "exit" during a run is checked there), and an object that nothing refers
// to is still reported. The normal build has no leak checker, nor these
// tests.
#include "viewcore/tree/view_stack.h"

#include "runtime/address_sanitizer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#if WEBVL_ASAN
#include <sanitizer/lsan_interface.h>

namespace {

std::uintptr_t const MASK = ~std::uintptr_t(0);

// A leak check on the view stack: 1 when it found a leak (and printed its
// report), else 0.
int checkOnViewStack()
{
    int found = -1;
    vt::onViewStack([&] { found = __lsan_do_recoverable_leak_check(); });
    return found;
}

// A new object that nothing the checker scans refers to: its address is
// answered inverted.
__attribute__((noinline)) std::uintptr_t hiddenObject()
{
    return reinterpret_cast<std::uintptr_t>(new char[51]) ^ MASK;
}

// Overwrites the dead frames below the caller, where copies of addresses
// from earlier calls may lie.
__attribute__((noinline)) void scrubStack()
{
    char volatile area[64 << 10];
    std::memset(const_cast<char*>(area), 0, sizeof area);
}

}  // namespace

TEST(ViewStackLeakCheck, WhatTheCallersFramesReferToIsReachable)
{
    char* volatile held = new char[51];
    scrubStack();
    EXPECT_EQ(checkOnViewStack(), 0);
    delete[] held;
}

TEST(ViewStackLeakCheck, AnObjectNothingRefersToIsReported)
{
    std::uintptr_t volatile hidden = hiddenObject();
    scrubStack();
    EXPECT_EQ(checkOnViewStack(), 1);
    delete[] reinterpret_cast<char*>(hidden ^ MASK);
    EXPECT_EQ(checkOnViewStack(), 0);
}

#endif
