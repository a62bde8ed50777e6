// Handles found live are not looked up again until an object ends: a
// handle checked while its object lived fails cleanly once it has ended,
// also when the same Tcl object is asked again.
#include "runtime/vl_handle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct Thing : Tclinter_Object {};

// liveObject's object, or the text it throws.
std::string asked(Tcl_Obj* handle, Tclinter_Object* expected)
{
    try {
        return VLObjectPointer::liveObject(handle) == expected ? "live" : "another object";
    } catch (VLString const& e) {
        return e.getStringRep();
    }
}

struct HandleStamps : ::testing::Test {
    Tcl_Obj* handle = nullptr;
    void TearDown() override
    {
        if (handle)
            Tcl_DecrRefCount(handle);
    }
    Tcl_Obj* handleOf(void* p)
    {
        handle = TclVP_NewVoidPointerObj(p);
        Tcl_IncrRefCount(handle);
        return handle;
    }
};

TEST_F(HandleStamps, AnEndedObjectFailsThroughTheHandleCheckedBefore)
{
    auto thing = std::make_unique<Thing>();
    Tclinter_Object* object = thing.get();
    Tcl_Obj* h = handleOf(object);
    std::string const text = Tcl_GetString(h);
    EXPECT_EQ(asked(h, object), "live");
    EXPECT_EQ(asked(h, object), "live");  // the stamped handle
    thing.reset();
    EXPECT_EQ(asked(h, nullptr), "Not a valid object pointer: " + text);
}

TEST_F(HandleStamps, AnotherObjectEndingDoesNotChangeTheAnswer)
{
    Thing kept;
    Tcl_Obj* h = handleOf(&kept);
    EXPECT_EQ(asked(h, &kept), "live");
    delete new Thing;
    EXPECT_EQ(asked(h, &kept), "live");
}

TEST_F(HandleStamps, AHandleSetToAnotherAddressIsCheckedAgain)
{
    Thing kept;
    Tcl_Obj* h = handleOf(&kept);
    EXPECT_EQ(asked(h, &kept), "live");
    alignas(8) static char notAnObject[64];
    auto* elsewhere = reinterpret_cast<Tclinter_Object*>(notAnObject);
    TclVP_SetVoidPointerObj(h, elsewhere);
    EXPECT_EQ(asked(h, nullptr), "Not a valid object pointer: " + formatHandle(elsewhere));
}

TEST_F(HandleStamps, ACopyOfACheckedHandleHoldsTheSameAnswer)
{
    auto thing = std::make_unique<Thing>();
    Tcl_Obj* h = handleOf(thing.get());
    EXPECT_EQ(asked(h, thing.get()), "live");
    Tcl_Obj* copy = Tcl_DuplicateObj(h);
    Tcl_IncrRefCount(copy);
    EXPECT_EQ(asked(copy, thing.get()), "live");
    std::string const text = Tcl_GetString(copy);
    thing.reset();
    EXPECT_EQ(asked(copy, nullptr), "Not a valid object pointer: " + text);
    Tcl_DecrRefCount(copy);
}

}  // namespace
