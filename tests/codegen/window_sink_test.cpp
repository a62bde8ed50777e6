// The code-output window sink: lines sent as they are finished, the rest
// pending; a failing window costs the line and a report.
#include "codegen/zat_output.h"
#include "codegen/zat_window.h"
#include "test_interp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Feeds text to the code-output sink and checks which lines reach the Tcl side. The fixture
// defines recording procs before each test, and the tests compare ::sent and ::logged with literal
// lists.
std::string eval(char const* script) { return vltest::eval(script); }

class WindowSinkTest : public testing::Test {
protected:
    void SetUp() override
    {
        // addline stores a {window line} pair, so a sink opened on a null window shows up as {} in
        // ::sent.
        eval("namespace eval ::codeoutput {}; set ::sent {}; set ::logged {}\n"
             "proc ::codeoutput::addline {w line} { lappend ::sent [list $w $line]; return 7 }\n"
             "proc ::codeoutput::opennew {title root} { return win1 }\n"
             "namespace eval ::log {}; proc ::log::error {m} { lappend ::logged $m }");
    }
};

TEST_F(WindowSinkTest, LinesGoOutAsTheyEnd)
{
    ZatFile_s* sink = NewZatFile(nullptr, &ZatOutPrintString);
    sink->PrintChar = &ZatOutPrintChar;
    // ab ends in a newline and goes out at once; cd stays pending until the newline character
    // printed below.
    ZatOutPrintString(sink, "ab\ncd");
    EXPECT_EQ(eval("set ::sent"), "{{} ab}");
    ZatOutPrintChar(sink, '\n');
    EXPECT_EQ(eval("set ::sent"), "{{} ab} {{} cd}");
    ZatOutPrintChar(sink, '\n');  // no pending line: nothing sent
    EXPECT_EQ(eval("llength $::sent"), "2");
    FreeZatFile(sink);
}

TEST_F(WindowSinkTest, AWindowPrintingSendsEveryLineButTheLast)
{
    // x, the empty line and y each end in a newline and are sent; rest has none and is left out.
    ZATOutWindow_i(ZATAsIs("x\n\ny\nrest"), "Code", VLValue("0x0"));
    EXPECT_EQ(eval("set ::sent"), "{win1 x} {win1 {}} {win1 y}");
}

TEST_F(WindowSinkTest, AFailingWindowCostsTheLine)
{
    // Replaces the recorder for this test only: SetUp defines it again.
    eval("proc ::codeoutput::addline {w line} { error broken }");
    EXPECT_EQ(SendOutput(VLValue("l")), -1);
    EXPECT_EQ(eval("set ::logged"), "{Error in CodeOutputWindow.fw}");
}

}  // namespace
