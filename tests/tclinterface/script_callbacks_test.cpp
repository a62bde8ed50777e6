// Output-directory, path and dialog call-backs against the recording stand-in.
#include "viewcore/callbacks/callbacks.h"

#include "test_interp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ScriptCallbacks : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_STREQ(vltest::eval("source [file join $::testSupportDir recorder.tcl]; ::rec::reset"), "");
    }
};

TEST_F(ScriptCallbacks, OutputDirectoryAsksTheScripts)
{
    vltest::eval("set ::rec::outputDirectory {/tmp/out dir}");
    EXPECT_STREQ(getOutputDirectory().getStringRep(), "/tmp/out dir");
    EXPECT_STREQ(vltest::eval("::rec::calls"), "::outputDirectory::getOutputDirectory");
}

TEST_F(ScriptCallbacks, JoinPathPassesExactlyTwoWords)
{
    vltest::eval("rename ::file ::realFile; proc ::file args {"
                 " lappend ::rec::log [linsert $args 0 file]; ::realFile {*}$args }");
    VLString joined = joinPath(VLString("/my dir [x]"), VLString("page.php"));
    vltest::eval("rename ::file {}; rename ::realFile ::file");
    EXPECT_STREQ(joined.getStringRep(), "/my dir [x]/page.php");
    EXPECT_STREQ(vltest::eval("::rec::calls file"), "{file join {/my dir [x]} page.php}");
}

TEST_F(ScriptCallbacks, DialogFieldKeepsTheOptionListOneWord)
{
    Tclinter_Object node;
    VLObjectPointer handle(&node);
    sdCreate(handle, VLString("entry"), VLList());
    sdCreate(handle, VLString("combo box"), VLList("-label {A b} -value 1"));
    std::string h = handle.getStringRep();
    EXPECT_EQ(std::string(vltest::eval("::rec::calls")),
              "{::specialDialogView::renewCreate " + h + " entry {}} "
              "{::specialDialogView::renewCreate " + h + " {combo box} {-label {A b} -value 1}}");
}

TEST_F(ScriptCallbacks, FailingOrMissingScriptThrows)
{
    vltest::eval("rename ::outputDirectory::getOutputDirectory {}");
    try {
        getOutputDirectory();
        FAIL() << "no exception";
    } catch (VLString const& e) {
        EXPECT_STREQ(e.getStringRep(), "Error while executing command: "
                     "invalid command name \"::outputDirectory::getOutputDirectory\"");
    }
}

}  // namespace
