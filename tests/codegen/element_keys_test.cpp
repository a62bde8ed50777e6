// The run's element-key table: every element keeps the key it was given
// while the table grows, and a new run starts with none.
#include "codegen/element_keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Addresses of elements as the model's objects lie: 8-aligned, close
// together, or a page apart (the hash's worst neighbours).
std::vector<Tclinter_Object const*> elements(std::uintptr_t base, std::uintptr_t step, int n)
{
    std::vector<Tclinter_Object const*> out;
    for (int i = 0; i < n; ++i)
        out.push_back(reinterpret_cast<Tclinter_Object const*>(base + step * static_cast<std::uintptr_t>(i)));
    return out;
}

DefTableKey keyOf(int i) { return reinterpret_cast<DefTableKey>(static_cast<std::uintptr_t>(i + 1) * 16); }

TEST(ElementKeysTest, EveryElementKeepsItsKeyWhileTheTableGrows)
{
    for (std::uintptr_t step : {std::uintptr_t(8), std::uintptr_t(48), std::uintptr_t(4096)}) {
        cg::ElementKeys& keys = cg::ElementKeys::forNewRun();
        auto const all = elements(0x100000, step, 5000);
        for (int i = 0; i < static_cast<int>(all.size()); ++i) {
            DefTableKey k = nullptr;
            ASSERT_FALSE(keys.find(all[i], k)) << step << " " << i;
            keys.insert(all[i], keyOf(i));
        }
        for (int i = 0; i < static_cast<int>(all.size()); ++i) {
            DefTableKey k = nullptr;
            ASSERT_TRUE(keys.find(all[i], k)) << step << " " << i;
            EXPECT_EQ(k, keyOf(i)) << step << " " << i;
        }
        DefTableKey k = nullptr;
        EXPECT_FALSE(keys.find(reinterpret_cast<Tclinter_Object const*>(0x100000 + step * 5000), k));
    }
}

TEST(ElementKeysTest, ANewRunFindsNoKeyOfTheRunBefore)
{
    auto const all = elements(0x200000, 56, 3000);
    cg::ElementKeys* keys = &cg::ElementKeys::forNewRun();
    for (int i = 0; i < 3000; ++i)
        keys->insert(all[i], keyOf(i));
    keys = &cg::ElementKeys::forNewRun();
    for (int i = 0; i < 3000; i += 2) {
        DefTableKey k = nullptr;
        ASSERT_FALSE(keys->find(all[i], k)) << i;
        keys->insert(all[i], keyOf(i + 7));
    }
    for (int i = 0; i < 3000; ++i) {
        DefTableKey k = nullptr;
        ASSERT_EQ(keys->find(all[i], k), i % 2 == 0) << i;
        if (i % 2 == 0) {
            EXPECT_EQ(k, keyOf(i + 7)) << i;
        }
    }
}

}  // namespace
