// Tclinter_Init: the namespace and its commands, or nothing at all.
#include "tclinterface/command_registry.h"
#include "tclinterface/tclinter_init.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int countCommands(Tcl_Interp* interp)
{
    Tcl_Eval(interp, "llength [info commands ::c::*]");
    return std::stoi(Tcl_GetStringResult(interp));
}

TEST(TclinterInit, RegistersEveryCommand)
{
    Tcl_Interp* interp = Tcl_CreateInterp();
    ASSERT_EQ(Tclinter_Init(interp), TCL_OK);
    EXPECT_EQ(countCommands(interp), COMMAND_COUNT);
    EXPECT_EQ(COMMAND_COUNT, 41 + 2 * 109 + 11);
    Tcl_DeleteInterp(interp);
}

TEST(TclinterInit, NamespaceFailureRegistersNothing)
{
    Tcl_Interp* interp = Tcl_CreateInterp();
    ASSERT_EQ(Tcl_Eval(interp, "rename namespace hiddenNamespace"), TCL_OK);
    EXPECT_EQ(Tclinter_Init(interp), TCL_ERROR);
    EXPECT_STREQ(Tcl_GetStringResult(interp), "Could not create ::c namespace");
    ASSERT_EQ(Tcl_Eval(interp, "rename hiddenNamespace namespace"), TCL_OK);
    EXPECT_EQ(countCommands(interp), 0);
    Tcl_DeleteInterp(interp);
}

}  // namespace
