// Definition-table keys of elements: made once and reused, replaced when the
// stored text names no key of this process, refused when it is no pointer.
#include "viewcore/callbacks/callbacks.h"

#include "tests/viewcore/recorder_fixture.h"

namespace {

class VlKeyTest : public RecorderTest {
protected:
    Tclinter_Object element;
    VLObjectPointer obj{&element};
    std::string E() const { return handle(&element); }
};

TEST_F(VlKeyTest, MadeOnFirstUseAndReused)
{
    DefTableKey key = vlKey(obj);
    ASSERT_NE(key, nullptr);
    std::string k = formatHandle(key);
    EXPECT_EQ(calls(), "{::vlProperty::get " + E() + " KEY 0x0} {::vlProperty::set " + E() + " KEY " + k + "}");
    ASSERT_EQ(run("::rec::reset"), "");
    EXPECT_EQ(vlKey(obj), key);
    EXPECT_EQ(calls(), "{::vlProperty::get " + E() + " KEY 0x0}");
    // Properties stored under the key stay with the element.
    Resetint(ColumnRequiredWidth, key, 42);
    EXPECT_EQ(Getint(ColumnRequiredWidth, vlKey(obj), 0), 42);
}

TEST_F(VlKeyTest, KeysOfOtherElementsDiffer)
{
    Tclinter_Object other;
    EXPECT_NE(vlKey(obj), vlKey(VLObjectPointer(&other)));
}

TEST_F(VlKeyTest, KeyTextNotIssuedHereIsReplaced)
{
    // A key saved by an earlier process, and the element's own handle.
    for (std::string stale : {std::string("0x7f00deadbee0"), E()}) {
        SCOPED_TRACE(stale);
        ASSERT_EQ(run("set ::rec::props(" + E() + ",KEY) " + stale + "; ::rec::reset"), "");
        DefTableKey key = vlKey(obj);
        ASSERT_NE(key, nullptr);
        EXPECT_NE(formatHandle(key), stale);
        EXPECT_EQ(calls(), "{::vlProperty::get " + E() + " KEY 0x0} {::vlProperty::set " + E() + " KEY "
                               + formatHandle(key) + "}");
        EXPECT_EQ(vlKey(obj), key);
    }
}

TEST_F(VlKeyTest, KeyTextThatIsNoPointerThrows)
{
    ASSERT_EQ(run("set ::rec::props(" + E() + ",KEY) {not a key}"), "");
    try {
        vlKey(obj);
        FAIL() << "no exception";
    } catch (VLString const& e) {
        EXPECT_STREQ(e.getStringRep(), "Invalid pointer value: not a key");
    }
    EXPECT_EQ(calls("::vlProperty::set"), "");
}

TEST_F(VlKeyTest, NullElementIsPassedOn)
{
    DefTableKey key = vlKey(VLObjectPointer(static_cast<Tclinter_Object*>(nullptr)));
    EXPECT_EQ(calls(), "{::vlProperty::get 0x0 KEY 0x0} {::vlProperty::set 0x0 KEY " + formatHandle(key) + "}");
}

}  // namespace
