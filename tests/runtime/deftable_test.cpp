// The definition table: falling selector order, the accessor semantics,
// independent keys, the copy of a key and the snapshot of its storage.
#include "runtime/deftable.h"

#include "runtime/geometry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Checks the property lists behind definition-table keys, both through the typed accessors and by
// walking the list itself. A key leads to elements sorted by falling selector and closed by one
// with selector 0; this walk has no other end condition, so it depends on that terminator. Setting
// a property inserts an element or changes the one present, while reading gives the caller's
// default if there is none. Further tests cover null keys, copies of a key, and a snapshot that
// takes the storage back to an earlier state.
std::vector<int> selectors(DefTableKey key)
{
    std::vector<int> list;
    for (PropElt* e = key->List;; e = e->next) {
        list.push_back(e->selector);
        if (e->selector == 0)
            return list;
    }
}

// Makes distinct non-null addresses that stand for nodes, such as 0x1010 for 1 and 0x1020 for 2.
// No object lies behind them, so they may be stored and compared but never dereferenced.
ZATNode node(int i)
{
    return reinterpret_cast<ZATNode>(static_cast<std::uintptr_t>(0x1000 + 16 * i));
}

TEST(DefTable, NewKeyHoldsOnlyTheTerminator)
{
    DefTableKey key = NewKey();
    EXPECT_EQ(selectors(key), std::vector<int>{0});
    EXPECT_NE(NewKey(), key);
}

TEST(DefTable, SelectorsInFallingOrderWhateverTheOrderOfSetting)
{
    VLRegion region(VLPoint(1, 2), VLPoint(3, 4));
    DefTableKey key = NewKey();
    ResetVLRegionPtr(TargetRegion, key, &region);
    ResetZATNode(TargetFileName, key, node(1));
    Resetint(ColumnRequiredWidth, key, 5);
    // Set in the order 16, 2, 13, yet listed falling, with the terminator last.
    EXPECT_EQ(selectors(key), (std::vector<int>{16, 13, 2, 0}));

    DefTableKey other = NewKey();
    Resetint(1, other, 1);
    Resetint(15, other, 1);
    ResetZATNode(7, other, node(2));
    Resetint(14, other, 1);
    ResetZATNode(12, other, nullptr);
    // Selector 1 is set a second time; the list below still has it once, so the value was replaced
    // in place.
    Resetint(1, other, 2);
    EXPECT_EQ(selectors(other), (std::vector<int>{15, 14, 12, 7, 1, 0}));
    EXPECT_EQ(GetVLRegionPtr(16, key, nullptr), &region);
    EXPECT_EQ(GetZATNode(7, other, nullptr), node(2));
    EXPECT_EQ(GetZATNode(12, other, node(3)), nullptr);  // a stored null is a value
}

TEST(DefTable, GetReadsTheDefaultAndAddsNothing)
{
    DefTableKey key = NewKey();
    EXPECT_EQ(Getint(ColumnRequiredWidth, key, 0), 0);
    EXPECT_EQ(Getint(ColumnRequiredWidth, key, -3), -3);
    PropElt* e = nullptr;
    // With size 0 the search only looks: it reports 0 for "not found" and adds no element. With a
    // real size, as in CloneKeyCopiesTheTypedProperties, a missing element is added.
    EXPECT_EQ(find(key, 13, &e, 0), 0);
    EXPECT_EQ(e->selector, 0);  // where the search stopped
    EXPECT_EQ(selectors(key), std::vector<int>{0});
}

TEST(DefTable, EnlargeintKeepsTheLargerValue)
{
    DefTableKey key = NewKey();
    Enlargeint(13, key, -5);
    // An unset property counts as 0, so the larger of 0 and -5 is stored. The default 99 does not
    // come back, which shows that the element now exists.
    EXPECT_EQ(Getint(13, key, 99), 0);
    Enlargeint(13, key, 40);
    EXPECT_EQ(Getint(13, key, 99), 40);
    Enlargeint(13, key, 30);
    EXPECT_EQ(Getint(13, key, 99), 40);
    EXPECT_EQ(selectors(key), (std::vector<int>{13, 0}));
}

TEST(DefTable, SetintAddsThenReplaces)
{
    DefTableKey key = NewKey();
    // The third argument is stored if the property is missing and the fourth if it is there, so
    // the same call gives 7 the first time and 9 the second.
    Setint(CommandLineValue, key, 7, 9);
    EXPECT_EQ(Getint(CommandLineValue, key, 0), 7);
    Setint(CommandLineValue, key, 7, 9);
    EXPECT_EQ(Getint(CommandLineValue, key, 0), 9);
    Resetint(CommandLineValue, key, 3);
    EXPECT_EQ(Getint(CommandLineValue, key, 0), 3);
    SetZATNode(TargetAction, key, node(1), node(2));
    SetZATNode(TargetAction, key, node(3), node(4));
    // The same rule for nodes: the first call stored node(1), the second found it and stored its
    // last argument, node(4).
    EXPECT_EQ(GetZATNode(TargetAction, key, nullptr), node(4));
}

TEST(DefTable, KeysAreIndependent)
{
    DefTableKey a = NewKey(), b = NewKey();
    Resetint(14, a, 100);
    Resetint(14, b, 200);
    Enlargeint(13, a, 5);
    EXPECT_EQ(Getint(14, a, 0), 100);
    EXPECT_EQ(Getint(14, b, 0), 200);
    EXPECT_EQ(Getint(13, b, -1), -1);
    EXPECT_EQ(selectors(b), (std::vector<int>{14, 0}));
}

TEST(DefTable, NullKeyReadsDefaultsAndWritesNothing)
{
    VLRegion region;
    Resetint(13, nullptr, 1);
    Setint(1, nullptr, 1, 2);
    Enlargeint(13, nullptr, 1);
    ResetZATNode(2, nullptr, node(1));
    ResetVLRegionPtr(16, nullptr, &region);
    EXPECT_EQ(Getint(13, nullptr, 4), 4);
    EXPECT_EQ(GetZATNode(2, nullptr, node(5)), node(5));
    EXPECT_EQ(GetVLRegionPtr(16, nullptr, &region), &region);
    // Starts from a recognisable address rather than null, so that a null written by find would
    // show too.
    PropElt* e = reinterpret_cast<PropElt*>(&region);
    EXPECT_EQ(find(nullptr, 13, &e, sizeof(intElt)), 0);
    EXPECT_EQ(e, reinterpret_cast<PropElt*>(&region));  // nothing stored
    EXPECT_EQ(CloneKey(nullptr), nullptr);
}

TEST(DefTable, CloneKeyCopiesTheTypedProperties)
{
    VLRegion region;
    DefTableKey key = NewKey();
    Resetint(1, key, 11);
    ResetZATNode(6, key, node(6));
    Resetint(15, key, 15);
    ResetVLRegionPtr(16, key, &region);
    PropElt* stray = nullptr;
    find(key, 20, &stray, sizeof(intElt));  // no accessor type: not copied
    DefTableKey copy = CloneKey(key);
    // Selector 20 is in the original's list but missing here; the elements copied are those whose
    // selector has an accessor type.
    EXPECT_EQ(selectors(copy), (std::vector<int>{16, 15, 6, 1, 0}));
    EXPECT_EQ(Getint(1, copy, 0), 11);
    EXPECT_EQ(GetZATNode(6, copy, nullptr), node(6));
    EXPECT_EQ(Getint(15, copy, 0), 15);
    // The address is copied and not the region, so both keys refer to the same object.
    EXPECT_EQ(GetVLRegionPtr(16, copy, nullptr), &region);
    // Changing the copy must leave the original at 11, so the elements themselves may not be
    // shared.
    Resetint(1, copy, 12);
    EXPECT_EQ(Getint(1, key, 0), 11);
}

TEST(DefTable, SnapshotRestoresKeysAndProperties)
{
    DefTableKey key = NewKey();
    Resetint(14, key, 1);
    // Taken while key holds only selector 14 with value 1. The restore has to undo both a value
    // changed in place and an element added later.
    void* snapshot = SaveModuleDeftbl();
    Resetint(14, key, 2);
    Resetint(13, key, 3);
    std::vector<DefTableKey> later;
    for (int i = 0; i < 1000; ++i) {  // several chunks beyond the snapshot
        later.push_back(NewKey());
        Resetint(15, later.back(), i);
    }
    // The keys in later were made after the snapshot, so their storage is given up here and they
    // must not be used any more.
    RestoreModuleDeftbl(snapshot);
    EXPECT_EQ(Getint(14, key, 0), 1);
    EXPECT_EQ(selectors(key), (std::vector<int>{14, 0}));
    // New keys are made from the restored position. Writing to one must work and must not run into
    // the older key's elements, which the reads below check.
    DefTableKey fresh = NewKey();
    Resetint(15, fresh, 7);
    EXPECT_EQ(Getint(15, fresh, 0), 7);
    EXPECT_EQ(Getint(14, key, 0), 1);
    EXPECT_EQ(SaveModuleVekgen(), nullptr);
    RestoreModuleVekgen(nullptr);
}

TEST(DefTableDeathTest, SelectorTypesAreFixed)
{
    DefTableKey key = NewKey();
    // The three calls read a region selector as an int, write a node to an int selector, and use a
    // selector beyond the typed ones. The check applies although the key is empty, so it goes by
    // selector and not by the stored element.
    EXPECT_DEATH(Getint(TargetRegion, key, 0), "selector holds another type");
    EXPECT_DEATH(ResetZATNode(ColumnPosX, key, nullptr), "selector holds another type");
    EXPECT_DEATH(Resetint(17, key, 0), "selector holds another type");
}

}  // namespace
