// Tests against the recording stand-in of the editor's scripts: every test
// starts with the recorder freshly loaded and an empty log.
#ifndef WEBVL_TESTS_VIEWCORE_RECORDER_FIXTURE_H
#define WEBVL_TESTS_VIEWCORE_RECORDER_FIXTURE_H

#include "runtime/vl_handle.h"
#include "test_interp.h"

#include <gtest/gtest.h>

#include <string>

class RecorderTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(loadRecorder()); }
    // Loads the recorder afresh: default answers, empty log.
    static void loadRecorder()
    {
        ASSERT_EQ(run("source [file join $::testSupportDir recorder.tcl]; ::rec::reset;"
                      " array unset ::rec::props"), "");
        // The system's own commands that wrappers reach: recorded here,
        // answered by each test.
        for (char const* name : {"c::getValue", "c::getSuccessor", "c::getFirst", "::c::getRole"})
            ASSERT_EQ(run(std::string("::rec::spy ") + name + "; ::rec::answer " + name + " {return {}}"), "");
        // Measuring by the text, the first argument.
        ASSERT_EQ(run("::rec::answer ::vlDraw::measure {"
                      " list [expr {[string length [lindex $args 0]] * 7}] 14 }"), "");
    }
    void TearDown() override
    {
        for (char const* name : {"c::getValue", "c::getSuccessor", "c::getFirst", "::c::getRole"})
            eval(std::string("::rec::unspy ") + name);
    }

    static std::string eval(std::string const& script) { return vltest::eval(script.c_str()); }
    // Runs a script for its effect: "" on success, else "ERROR: " and the message.
    static std::string run(std::string const& script) { return eval(script + "\nlist"); }
    // The recorded calls as one Tcl list.
    static std::string calls(std::string const& pattern = "*") { return eval("::rec::calls " + pattern); }
    static std::string handle(Tclinter_Object const* p) { return formatHandle(p); }
};

#endif
