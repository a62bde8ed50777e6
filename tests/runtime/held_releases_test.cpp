// Releases held back: an object whose last value goes while releases are
// held stays until a script call frees it, one per call, or until all are
// freed; shared objects and releases outside the hold are not held.
#include "runtime/vl_value.h"
#include "test_interp.h"

#include <gtest/gtest.h>

namespace {

// Objects that count their frees: Tcl frees an object's internal
// representation when it frees the object.
int freed = 0;
void countFree(Tcl_Obj*) { ++freed; }
Tcl_ObjType const probeType = {"heldProbe", countFree, nullptr, nullptr, nullptr};

Tcl_Obj* probe()
{
    Tcl_Obj* obj = Tcl_NewStringObj("probe", -1);
    obj->typePtr = &probeType;
    return obj;
}

class HeldReleasesTest : public testing::Test {
protected:
    void SetUp() override
    {
        vltest::interpreter();
        vlReleaseHeld();
        freed = 0;
    }
    void TearDown() override { vlReleaseHeld(); }
};

TEST_F(HeldReleasesTest, LastReferencesWaitSharedOnesDropAtOnce)
{
    VLString kept(probe());
    {
        VLString copy = kept;
        VLHeldReleases held;
        {
            VLString a(probe()), b(probe()), c(probe());
        }
        copy = VLString();
        EXPECT_EQ(vlHeldCount(), 3u);
        EXPECT_EQ(freed, 0);
        EXPECT_EQ(kept.getObj()->refCount, 1);  // the copy's reference went at once
    }
    {
        VLString d(probe());  // after the hold: freed at once
    }
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(vlHeldCount(), 3u);
    vlReleaseHeld();
    EXPECT_EQ(freed, 4);
    EXPECT_EQ(vlHeldCount(), 0u);
}

TEST_F(HeldReleasesTest, EachScriptCallFreesOne)
{
    {
        VLHeldReleases held;
        VLString a(probe()), b(probe()), c(probe());
    }
    ASSERT_EQ(vlHeldCount(), 3u);
    vlCall(VL_WORD("set"), VLString("::heldReleases"), VLString("1"));
    EXPECT_EQ(freed, 1);
    VLString("set ::heldReleases 2").eval();
    EXPECT_EQ(freed, 2);
    EXPECT_STREQ(vltest::eval("set ::heldReleases"), "2");
    EXPECT_EQ(vlHeldCount(), 1u);
}

}  // namespace
