// Handles: texts both ways, the live-object registry, temporaries.
#include "runtime/temporaries.h"
#include "runtime/vl_handle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Turns both outcomes of the constructor into one comparable text: the thrown VLString's text on
// refusal, "accepted" otherwise. The handler takes only VLString, so an exception of another type
// escapes and fails the calling test.
std::string thrownText(VLValue const& v)
{
    try {
        VLObjectPointer p(v);
        return "accepted";
    } catch (VLString const& e) {
        return e.getStringRep();
    }
}

TEST(Handles, TextsAreWrittenByOurselves)
{
    EXPECT_EQ(formatHandle(nullptr), "0x0");
    EXPECT_EQ(formatHandle(reinterpret_cast<void*>(0xabc)), "0xabc");
    // Sixteen digits for the largest address, so the expected text presumes 64-bit pointers.
    EXPECT_EQ(formatHandle(reinterpret_cast<void*>(UINTPTR_MAX)), "0xffffffffffffffff");
    // The cast gives the null a pointer type, which selects the constructor taking an object.
    VLObjectPointer null(static_cast<Tclinter_Object*>(nullptr));
    EXPECT_STREQ(null.getStringRep(), "0x0");
}

TEST(Handles, TextsAreReadByTheHandleRule)
{
    struct Case { char const* text; bool ok; std::uintptr_t value; };
    // Leading white space is skipped, a 0x or 0X prefix is optional, and hex digits are read up to
    // the first other character, so "1fz" gives 0x1f. "0x" and "0x 1" still give 0 through their
    // leading zero, while "X1" has no digit to start with. The limit is on the value, not the
    // digit count: leading zeros may run past sixteen digits. The literal "\xa0" is split from
    // "0x1" because the escape would otherwise swallow the following 0.
    Case const cases[] = {
        {"0x0", true, 0},           {"0", true, 0},              {"abc", true, 0xabc},
        {"0XABC", true, 0xabc},     {"  0x1f rest", true, 0x1f}, {"1fz", true, 0x1f},
        {"0x", true, 0},            {"", false, 0},              {"xyz", false, 0},
        {"(nil)", false, 0},        {"-5", false, 0},            {" ", false, 0},
        {"0x00000000000000000000ff", true, 0xff},
        {"0x10000000000000000", false, 0},  // does not fit in a pointer
        {"\t\n\v\f\r 0xFfE", true, 0xffe},  {"0xffffffffffffffff", true, UINTPTR_MAX},
        {"0x0ffffffffffffffffg", true, UINTPTR_MAX}, {"\xa0" "0x1", false, 0},
        {"0x 1", true, 0},          {"0xg", true, 0},            {"X1", false, 0},
    };
    for (Case const& c : cases) {
        // Starts at a value no row expects, so a success that forgot to store its result shows
        // even in the rows expecting 0.
        void* p = reinterpret_cast<void*>(1);
        bool ok = parseHandle(c.text, &p);
        EXPECT_EQ(ok, c.ok) << c.text;
        if (ok && c.ok) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p), c.value) << c.text;
        }
    }
}

TEST(Handles, AcceptingAHandleFromAScript)
{
    Tclinter_Object live;
    std::string liveText = formatHandle(&live);
    struct Case { std::string text; std::string expected; };
    // There are two distinct refusals: text that does not parse as a number, and a number that is
    // no live object's address. Both quote the text as it was given, so "abc" comes back without a
    // prefix. Null passes although no object lives there.
    Case const cases[] = {
        {"0x0", "accepted"},
        {liveText, "accepted"},
        {liveText.substr(2), "accepted"},  // without the prefix
        {"", "Invalid pointer value: "},
        {"xyz", "Invalid pointer value: xyz"},
        {"abc", "Not a valid object pointer: abc"},
        {"0x12345678", "Not a valid object pointer: 0x12345678"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(thrownText(VLString(c.text.c_str())), c.expected) << c.text;

    VLObjectPointer handle(&live);
    EXPECT_STREQ(handle.getStringRep(), liveText.c_str());
    // The cast picks the constructor that reads an arbitrary value, where a plain copy would
    // bypass the check.
    VLObjectPointer back(static_cast<VLValue const&>(handle));
    EXPECT_EQ(back.getValue(), &live);
    EXPECT_EQ(back.getObj()->typePtr, TclVP_voidPointerType());
}

TEST(Handles, DestroyedObjectsAreRefused)
{
    // Declared outside the block because only the text may outlive the object; the address in it
    // is stale once the block ends.
    std::string text;
    {
        Tclinter_Object gone;
        text = formatHandle(&gone);
        EXPECT_TRUE(Tclinter_Object::exists(&gone));
    }
    EXPECT_EQ(thrownText(VLString(text.c_str())), "Not a valid object pointer: " + text);
    Tclinter_Object a;
    // Copy construction has to register the new address too, otherwise handles to copied objects
    // would be refused.
    Tclinter_Object b(a);
    EXPECT_TRUE(Tclinter_Object::exists(&b));
}

// Every handle made of an object is its one handle object; changing one
// value changes a copy, a script's reading of it as another type changes no
// answer, and a copy of the object has a handle of its own.
TEST(Handles, AnObjectKeepsOneHandle)
{
    Tclinter_Object a;
    Tclinter_Object other;
    VLObjectPointer first(&a);
    VLObjectPointer second(&a);
    EXPECT_TRUE(second.holds(first.getObj()));
    // The handle object is shared with first at this point, so setPtr must not write into it;
    // first would then designate other.
    second.setPtr(&other);
    EXPECT_EQ(first.getValue(), &a);
    EXPECT_EQ(VLObjectPointer(&a).getValue(), &a);
    EXPECT_EQ(second.getValue(), &other);
    int length = 0;
    // Asking for a length makes Tcl replace the internal representation of the shared handle
    // object with a list. Handles made of the object afterwards must still give its address and
    // text.
    ASSERT_EQ(Tcl_ListObjLength(nullptr, first.getObj(), &length), TCL_OK);  // now a list of one word
    EXPECT_EQ(VLObjectPointer(&a).getValue(), &a);
    EXPECT_STREQ(VLObjectPointer(&a).getStringRep(), formatHandle(&a).c_str());
    Tclinter_Object copy(a);
    EXPECT_EQ(VLObjectPointer(&copy).getValue(), &copy);
    // A handle copied along with the object's other state would lead back to a instead of the
    // copy.
    EXPECT_FALSE(VLObjectPointer(&copy).holds(first.getObj()));
}

// Null handles are one object; changing one changes a copy, and a script's
// reading of it as another type changes no later null handle's answer.
TEST(Handles, NullHandlesShareOneObject)
{
    Tclinter_Object* const none = nullptr;
    VLObjectPointer a(none);
    VLObjectPointer b(none);
    EXPECT_TRUE(b.holds(a.getObj()));
    Tclinter_Object o;
    // Writing into the shared null object here would turn the other null handles into handles of
    // o.
    b.setPtr(&o);
    EXPECT_EQ(b.getValue(), &o);
    EXPECT_EQ(a.getValue(), nullptr);
    EXPECT_EQ(VLObjectPointer(none).getValue(), nullptr);
    int length = 0;
    ASSERT_EQ(Tcl_ListObjLength(nullptr, a.getObj(), &length), TCL_OK);
    EXPECT_EQ(VLObjectPointer(none).getValue(), nullptr);
    EXPECT_STREQ(VLObjectPointer(none).getStringRep(), "0x0");
}

TEST(Handles, ConversionKeepsTextAndReportsFailure)
{
    Tcl_Obj* o = Tcl_NewStringObj("0x1f", -1);
    // A new Tcl object starts with a reference count of zero; this takes the test's own reference,
    // which the final decrement gives up.
    Tcl_IncrRefCount(o);
    void* p = nullptr;
    EXPECT_EQ(TclVP_GetVoidPointerFromObj(nullptr, o, &p), TCL_OK);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p), 0x1fu);
    EXPECT_STREQ(Tcl_GetString(o), "0x1f");

    // Long enough to show that the error message carries the whole text rather than a cut one.
    std::string longText(5000, 'z');
    // Tcl allows setting the string only on an unshared object, which holds here with the single
    // reference taken above.
    Tcl_SetStringObj(o, longText.c_str(), -1);
    // A marker: a failed conversion must leave the caller's pointer untouched, so 7 has to
    // survive.
    p = reinterpret_cast<void*>(7);
    EXPECT_EQ(TclVP_GetVoidPointerFromObj(TclInterp, o, &p), TCL_ERROR);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p), 7u);
    EXPECT_EQ(std::string(Tcl_GetStringResult(TclInterp)),
              "conversion to voidpointer type failed for '" + longText + "'");
    Tcl_DecrRefCount(o);
}

TEST(Handles, VoidPointerValues)
{
    // The braces matter: with parentheses the line would declare a function instead of a variable.
    VLVoidPointer none{VLValue()};
    EXPECT_EQ(none.getPtr(), nullptr);
    EXPECT_TRUE(none.isNull());
    int x = 0;
    VLVoidPointer vp(static_cast<void*>(&x));
    VLVoidPointer shared = vp;
    shared.setPtr(nullptr);  // private copy first
    EXPECT_EQ(vp.getPtr(), &x);
    EXPECT_STREQ(shared.getStringRep(), "0x0");
    VLList l;
    l.append("ptr", static_cast<void*>(&x));
    // List indexes start at 0, so 1 is the pointer appended after the word "ptr".
    EXPECT_EQ(VLVoidPointer(l.getIndex(1)).getPtr(), &x);
}

// Logs its own deletion. The destructor writes through the pointer, so the string must outlive
// each registered probe.
struct Probe : VLObject {
    explicit Probe(std::string* log, char const* name) : log(log), name(name) {}
    ~Probe() override { *log += name; }
    std::string* log;
    char const* name;
};

TEST(Handles, CleanupTempDeletesInRegistrationOrder)
{
    // Empties what earlier tests in this process may have registered, so the output and log below
    // come from these three entries alone.
    cleanupTemp();
    std::string log;
    registerTemp(new Probe(&log, "a"));
    registerTemp(new Probe(&log, "b"));
    testing::internal::CaptureStdout();
    // The list takes ownership of the heap string as well; cleanup reports it on standard output,
    // hence the capture.
    registerTemp(strdup("text"));
    cleanupTemp();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Deleting string: text\n");
    EXPECT_EQ(log, "ab");
    EXPECT_EQ(cleanupListSize(), 0u);
    // The list is empty now; a second call must not delete the same entries twice.
    cleanupTemp();
}

}  // namespace
