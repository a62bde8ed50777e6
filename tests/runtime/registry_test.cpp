// The address set behind the two live-object registries, and the
// registries across the death of an object and the reuse of its address.
#include "runtime/address_set.h"
#include "runtime/tclinter_object_base.h"
#include "runtime/vl_handle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

void const* at(std::uintptr_t a) { return reinterpret_cast<void const*>(a); }

// Every operation answers as on an ordered set of the same addresses, and
// the listing comes in its order. The addresses come in the patterns the
// table must bear: objects packed one after the other, neighbours in one
// 512-byte block, one object on each of many pages, far apart; removals
// empty whole blocks (entries move up behind them) and growth rehashes.
TEST(AddressSet, AnswersAsAnOrderedSet)
{
    struct Pattern {
        char const* name;
        std::uintptr_t base;
        std::uintptr_t step;
        int count;
    };
    Pattern const patterns[] = {
        {"packed", 0x7f0000001000, 8, 3000},
        {"one block", 0x7f1000000000, 8, 64},
        {"one a page", 0x560000000000, 4096 + 24, 3000},
        {"far apart", 0x10000, 0x10000000 + 8, 3000},
        {"objects", 0x55d000000010, 368, 3000},
    };
    std::mt19937_64 random(20240516);
    AddressSet set;
    std::set<void const*> model;
    std::vector<void const*> made;
    for (Pattern const& p : patterns) {
        for (int i = 0; i < p.count; ++i)
            made.push_back(at(p.base + p.step * static_cast<std::uintptr_t>(i)));
        for (int round = 0; round < 20000; ++round) {
            void const* a = made[random() % made.size()];
            switch (random() % 3) {
            case 0:
                ASSERT_EQ(set.insert(a), model.insert(a).second) << p.name;
                break;
            case 1:
                ASSERT_EQ(set.erase(a), model.erase(a) == 1) << p.name;
                break;
            default:
                ASSERT_EQ(set.contains(a), model.count(a) == 1) << p.name;
            }
            ASSERT_EQ(set.size(), model.size()) << p.name;
        }
        for (void const* a : made)
            ASSERT_EQ(set.contains(a), model.count(a) == 1) << p.name;
        EXPECT_EQ(set.sorted(), std::vector<void const*>(model.begin(), model.end())) << p.name;
    }
    // Addresses of no object are never members.
    for (std::uintptr_t a : {std::uintptr_t(0), std::uintptr_t(8), std::uintptr_t(0x7f0000001004),
                             std::uintptr_t(0x7f0000001001), UINTPTR_MAX})
        EXPECT_FALSE(set.contains(at(a))) << a;
    for (void const* a : made)
        set.erase(a);
    EXPECT_TRUE(set.empty());
    EXPECT_TRUE(set.sorted().empty());
}

// The inline state of zero and one address, and the move to a table.
TEST(AddressSet, SmallSets)
{
    AddressSet set;
    void const* a = at(0x7f0000002000);
    void const* b = at(0x7f0000001008);
    EXPECT_TRUE(set.empty());
    EXPECT_FALSE(set.contains(nullptr));
    EXPECT_FALSE(set.erase(a));
    EXPECT_TRUE(set.insert(a));
    EXPECT_FALSE(set.insert(a));
    EXPECT_TRUE(set.contains(a));
    EXPECT_FALSE(set.contains(b));
    EXPECT_FALSE(set.contains(nullptr));
    EXPECT_EQ(set.size(), 1u);
    EXPECT_TRUE(set.insert(b));
    EXPECT_EQ(set.sorted(), (std::vector<void const*>{b, a}));
    EXPECT_TRUE(set.erase(a));
    EXPECT_TRUE(set.erase(b));
    EXPECT_TRUE(set.empty());
    EXPECT_TRUE(set.insert(a));
    EXPECT_EQ(set.sorted(), std::vector<void const*>{a});
}

// The live/dead answer of both registries, through the death of objects
// and a new object at the very same address (which is live again, and its
// handle accepted again), and after many other objects came and went.
template <class Object>
void checkRegistryLifecycle(char const* name, bool (*exists)(Object const*))
{
    alignas(Object) unsigned char storage[sizeof(Object)];
    Object const* const place = reinterpret_cast<Object const*>(storage);
    std::size_t const before = Object::registeredSet().size();
    EXPECT_FALSE(exists(place)) << name;
    for (int life = 0; life < 3; ++life) {
        Object* o = new (storage) Object();
        EXPECT_EQ(static_cast<void const*>(o), static_cast<void const*>(place)) << name;
        EXPECT_TRUE(exists(place)) << name << " life " << life;
        EXPECT_EQ(Object::registeredSet().size(), before + 1) << name;
        {
            std::vector<Object> others(5000);  // neighbours that come and go
            EXPECT_TRUE(exists(&others.back())) << name;
            EXPECT_TRUE(exists(place)) << name;
        }
        EXPECT_TRUE(exists(place)) << name;
        o->~Object();
        EXPECT_FALSE(exists(place)) << name << " life " << life;
        EXPECT_EQ(Object::registeredSet().size(), before) << name;
    }
    EXPECT_FALSE(exists(nullptr)) << name;
}

bool objectExists(Tclinter_Object const* p) { return Tclinter_Object::exists(p); }
bool baseExists(Tclinter_ObjectBase const* p) { return Tclinter_ObjectBase::exists(p); }

TEST(Registries, DeathAndReuseOfAnAddress)
{
    checkRegistryLifecycle<Tclinter_Object>("Tclinter_Object", objectExists);
    checkRegistryLifecycle<Tclinter_ObjectBase>("Tclinter_ObjectBase", baseExists);

    // A script's handle follows the object at its address.
    alignas(Tclinter_Object) unsigned char storage[sizeof(Tclinter_Object)];
    std::string const text = formatHandle(storage);
    auto accepted = [&text, &storage] {
        try {
            VLObjectPointer p(VLString(text.c_str()));
            return p.getValue() == reinterpret_cast<Tclinter_Object*>(storage);
        } catch (VLString const&) {
            return false;
        }
    };
    EXPECT_FALSE(accepted());
    auto* o = new (storage) Tclinter_Object();
    EXPECT_TRUE(accepted());
    o->~Tclinter_Object();
    EXPECT_FALSE(accepted());
    o = new (storage) Tclinter_Object();
    EXPECT_TRUE(accepted());
    o->~Tclinter_Object();
}

}  // namespace
