// The pools of run chunks: each store gets back the chunks it freed, in the
// order it used them, whatever other stores freed meanwhile; a chunk that
// cannot be had calls the store's failure.
#include "runtime/address_sanitizer.h"
#include "runtime/chunk_pool.h"

#include <gtest/gtest.h>
#include <obstack.h>

#include <vector>

namespace {

// One store: its obstack and the chunks it has used, in order.
struct Store {
    RunChunks chunks;
    struct obstack obs;
    std::vector<void*> used;

    void begin()
    {
        used.clear();
        beginRunObstack(&obs, &chunks);
        note();
    }
    void alloc(int bytes)
    {
        obstack_alloc(&obs, bytes);
        note();
    }
    void note()
    {
        if (used.empty() || used.back() != obs.chunk)
            used.push_back(obs.chunk);
    }
};

// Three runs of two stores filled in turn, freed in either order.
TEST(RunChunks, EachStoreReusesItsOwnChunksInOrder)
{
#if WEBVL_PLAIN_ALLOC
    GTEST_SKIP() << "plain allocation keeps no chunks";
#endif
    for (bool aFirst : {true, false}) {
        SCOPED_TRACE(aFirst ? "a freed first" : "b freed first");
        // Kept for the process, as the system's stores are: their free
        // chunks stay reachable.
        static Store stores[2][2];
        Store& a = stores[aFirst][0];
        Store& b = stores[aFirst][1];
        std::vector<void*> firstA, firstB;
        for (int run = 0; run < 3; ++run) {
            a.begin();
            b.begin();
            for (int i = 0; i < 120; ++i) {
                a.alloc(900);
                if (i % 2)
                    b.alloc(1100);
            }
            if (run == 0) {
                firstA = a.used;
                firstB = b.used;
                ASSERT_GT(firstA.size(), 2u);
                ASSERT_GT(firstB.size(), 1u);
            } else {
                EXPECT_EQ(a.used, firstA);
                EXPECT_EQ(b.used, firstB);
            }
            obstack_free(aFirst ? &a.obs : &b.obs, nullptr);
            obstack_free(aFirst ? &b.obs : &a.obs, nullptr);
        }
    }
}

// The obstack asks its store for a chunk larger than the heap can give:
// the store's failure is called, or with none the obstack gets no chunk
// (and calls its own handler); the store goes on.
TEST(RunChunks, AChunkThatCannotBeHadCallsTheFailure)
{
    static int failures = 0;
    RunChunkFailure const failure{[](void* count) { ++*static_cast<int*>(count); }, &failures};
    for (bool withFailure : {true, false}) {
        SCOPED_TRACE(withFailure ? "with a failure" : "without");
        static Store stores[2];
        Store& s = stores[withFailure];
        s.chunks.failure = withFailure ? &failure : nullptr;
        s.begin();
        failures = 0;
        EXPECT_EQ(s.obs.chunkfun(s.obs.extra_arg, long(1) << 62), nullptr);
        EXPECT_EQ(failures, withFailure ? 1 : 0);
        s.alloc(100000);
        EXPECT_EQ(s.used.size(), 2u);
        obstack_free(&s.obs, nullptr);
    }
}

}  // namespace

#if WEBVL_ASAN
// An allocation that cannot be had returns null in the sanitizer build too,
// as the heap's does, instead of ending the tests with a report.
extern "C" char const* __asan_default_options() { return "allocator_may_return_null=1"; }
#endif
