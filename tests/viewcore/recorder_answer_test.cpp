// The recording stand-in's answers: an answer is its procedure's own body,
// but where the name's last part names a global command other than the
// procedure itself (::vlProperty::set: ::set), where it runs as a lambda
// of the global namespace so that a bare "set" in it is Tcl's.
#include "tests/viewcore/recorder_fixture.h"

#include <string>

namespace {

class RecorderAnswerTest : public RecorderTest {};

TEST_F(RecorderAnswerTest, AnAnswerRunsAsItsProcedureUnlessItsLastPartIsAnotherGlobalCommand)
{
    struct Case {
        char const* name;
        char const* runsAs;  // the first word of the answer's own call
    };
    Case const cases[] = {
        {"getAttributeList", "getAttributeList"},      // a global procedure is its answer
        {"::getAttributeList", "::getAttributeList"},  // named fully, the same
        {"::c::getRole", "::c::getRole"},              // no global getRole
        {"::vlProperty::set", "apply"},                // ::set: Tcl's set stays reachable
        {"log::error", "apply"},                       // ::error
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(run(std::string("::rec::answer ") + c.name + " { set first [lindex [info level 0] 0] }"), "");
        EXPECT_EQ(eval(std::string(c.name) + " a b"), c.runsAs);
    }
}

}  // namespace
