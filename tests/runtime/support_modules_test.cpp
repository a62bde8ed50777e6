// The node stack and the second registry of live objects.
#include "runtime/node_stack.h"
#include "runtime/tclinter_object_base.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Made-up addresses, distinct for each i (0x100, 0x108 and so on). They are stored and compared
// but must never be dereferenced.
NODEPTR stackNode(int i)
{
    return reinterpret_cast<NODEPTR>(static_cast<std::uintptr_t>(0x100 + 8 * i));
}

TEST(NodeStack, GrowsBy255AndKeepsItsEntries)
{
    // _nsp is the index of the top entry, -1 when empty. A push first calls _incrnodestack, which
    // raises _nsp and makes room, and then stores at _nsp.
    EXPECT_EQ(_nsp, -1);
    for (int i = 0; i < 300; ++i) {
        _incrnodestack();
        _nodestack[_nsp] = stackNode(i);
        if (i == 0) {
            EXPECT_EQ(_nodestacksize, 255);
        }
    }
    EXPECT_EQ(_nsp, 299);
    // The 256th push no longer fits into 255 places, so entries 0 and 254 must survive the growth.
    EXPECT_EQ(_nodestacksize, 510);
    EXPECT_EQ(_nodestack[0], stackNode(0));
    EXPECT_EQ(_nodestack[254], stackNode(254));
    EXPECT_EQ(_nodestack[299], stackNode(299));
    // Resets index and pointer, so the next push starts a new stack.
    FreeNodestack();
    EXPECT_EQ(_nsp, -1);
    EXPECT_EQ(_nodestack, nullptr);
    _incrnodestack();
    EXPECT_EQ(_nsp, 0);
    FreeNodestack();
}

TEST(ObjectBase, RegistersWhileAlive)
{
    std::size_t before = Tclinter_ObjectBase::registeredSet().size();
    void const* address = nullptr;
    {
        Tclinter_ObjectBase a;
        // A copy is an object of its own and must register too, hence before + 2.
        Tclinter_ObjectBase b(a);
        address = &a;
        EXPECT_TRUE(Tclinter_ObjectBase::exists(&a));
        EXPECT_TRUE(Tclinter_ObjectBase::exists(&b));
        EXPECT_EQ(Tclinter_ObjectBase::registeredSet().size(), before + 2);
    }
    // The object is gone, so the answer must come from the address alone.
    EXPECT_FALSE(Tclinter_ObjectBase::exists(address));
    EXPECT_FALSE(Tclinter_ObjectBase::exists(nullptr));
    EXPECT_EQ(Tclinter_ObjectBase::registeredSet().size(), before);
}

}  // namespace
