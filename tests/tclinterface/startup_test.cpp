// Start-up: the path of "main.tcl" and the toolkit's argument vector.
#include "tclinterface/startup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(Startup, ScriptPathBesideTheExecutable)
{
    struct Case { char const* argv0; char const* script; };
    Case const cases[] = {
        {"C:\\tools\\editor.exe", "C:\\tools\\main.tcl"},
        {"/cygdrive/d/work/bin/editor", "d:/work/bin/main.tcl"},
        {"/cygdrive/c/editor.exe", "c:/main.tcl"},
        {"/usr/local/bin/editor", "/usr/local/bin/main.tcl"},
        {"/CYGDRIVE/c/x/editor", "/CYGDRIVE/c/x/main.tcl"},
        {"editor", "main.tcl"},
        {"C:/a\\b/editor.exe", "C:/a\\b/main.tcl"},
        {"C:\\t\\an-editor-with-a-long-name.exe", "C:\\t\\main.tcl"},
        {"/usr/bin/", "/usr/bin/main.tcl"},
    };
    for (Case const& c : cases) {
        char* s = replaceFilename(c.argv0, "main.tcl");
        EXPECT_STREQ(s, c.script) << c.argv0;
        std::free(s);
    }
    EXPECT_EQ(getFilenameStart("a/b\\"), 4);
    EXPECT_EQ(getFilenameStart(""), 0);
    char const* same = "/usr/x";
    EXPECT_EQ(substCygdrive(same), same);
}

TEST(Startup, ToolkitArgumentVector)
{
    char prog[] = "/opt/editor/webvl";
    char a1[] = "-geometry", a2[] = "100x100", a3[] = "model.xml";
    char* argv[] = {prog, a1, a2, a3, nullptr};
    char** v = buildToolkitArgv(4, argv);
    EXPECT_EQ(v[0], prog);
    EXPECT_STREQ(v[1], "/opt/editor/main.tcl");
    EXPECT_STREQ(v[2], "--");
    EXPECT_EQ(v[3], a1);
    EXPECT_EQ(v[5], a3);
    EXPECT_EQ(v[6], nullptr);
    std::free(v[1]);
    std::free(v);

    char* only[] = {prog, nullptr};
    v = buildToolkitArgv(1, only);
    EXPECT_STREQ(v[2], "--");
    EXPECT_EQ(v[3], nullptr);
    std::free(v[1]);
    std::free(v);
}

}  // namespace
