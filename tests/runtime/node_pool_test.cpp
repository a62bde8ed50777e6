// The node pool: a freed node is handed out again before new memory, so a
// container made after another of the same kind lives in the nodes the
// first freed; containers on it behave as on the heap, hash tables (whose
// buckets are arrays from the heap) included.
#include "runtime/node_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>

namespace {

using Map = std::map<long long, int, std::less<long long>, NodePoolAllocator<std::pair<long long const, int>>>;

std::set<void const*> nodeAddresses(Map const& m)
{
    std::set<void const*> out;
    for (auto const& entry : m)
        out.insert(&entry);
    return out;
}

TEST(NodePoolTest, AFreedNodeIsHandedOutAgain)
{
#if WEBVL_PLAIN_ALLOC
    GTEST_SKIP() << "plain allocation keeps no nodes";
#endif
    NodePoolAllocator<std::pair<long long const, int>> pool;
    auto* a = pool.allocate(1);
    pool.deallocate(a, 1);
    auto* b = pool.allocate(1);
    EXPECT_EQ(a, b);
    pool.deallocate(b, 1);
}

TEST(NodePoolTest, AContainerReusesTheNodesOfTheOneBefore)
{
#if WEBVL_PLAIN_ALLOC
    GTEST_SKIP() << "plain allocation keeps no nodes";
#endif
    std::set<void const*> first;
    {
        Map m;
        for (int i = 0; i < 1000; ++i)
            m.emplace(i, i);
        first = nodeAddresses(m);
        for (int i = 0; i < 1000; i += 2)
            m.erase(i);
        ASSERT_EQ(m.size(), 500u);
        EXPECT_EQ(m.begin()->first, 1);
        EXPECT_EQ(m.rbegin()->first, 999);
    }
    // All 1000 nodes of the first map are free again: the second map's 500
    // come from them, none from new memory.
    Map again;
    for (int i = 0; i < 500; ++i)
        again.emplace(-i, i);
    std::size_t reused = 0;
    for (void const* node : nodeAddresses(again))
        reused += first.count(node);
    EXPECT_EQ(reused, 500u);
    EXPECT_EQ(again.begin()->first, -499);
}

TEST(NodePoolTest, HashTablesGrowAndShrinkOnIt)
{
    std::unordered_map<std::uint64_t, Map, std::hash<std::uint64_t>, std::equal_to<std::uint64_t>,
                       NodePoolAllocator<std::pair<std::uint64_t const, Map>>>
        cells;
    for (std::uint64_t k = 0; k < 5000; ++k)
        cells[k * 7919].emplace(static_cast<long long>(k), 1);
    EXPECT_EQ(cells.size(), 5000u);
    for (std::uint64_t k = 0; k < 5000; k += 3)
        cells.erase(k * 7919);
    EXPECT_EQ(cells.size(), 3333u);
    EXPECT_EQ(cells.count(7919), 1u);
    EXPECT_EQ(cells.count(0), 0u);
    EXPECT_EQ(cells.at(7919).begin()->first, 1);
}

}  // namespace
