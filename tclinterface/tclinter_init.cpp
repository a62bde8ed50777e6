// Creates the namespace ::c and registers its commands in their fixed order.
#include "tclinterface/tclinter_init.h"

#include "tclinterface/command_registry.h"

int Tclinter_Init(Tcl_Interp* interp)
{
    if (Tcl_Eval(interp, "namespace eval ::c {}") != TCL_OK) {
        Tcl_SetResult(interp, const_cast<char*>("Could not create ::c namespace"), TCL_STATIC);
        return TCL_ERROR;
    }
    registerCommands(interp);
    return TCL_OK;
}
