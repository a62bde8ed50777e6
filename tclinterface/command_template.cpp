// Failure texts shared by all ::c command procedures.
#include "tclinterface/command_template.h"

namespace cmd {

int countError(Tcl_Interp* interp, char const* text)
{
    Tcl_SetResult(interp, const_cast<char*>(text), TCL_STATIC);
    return TCL_ERROR;
}

int failure(Tcl_Interp* interp, int errorpos, char const* message)
{
    Tcl_Obj* text = Tcl_NewObj();
    if (errorpos != 0)
        Tcl_AppendPrintfToObj(text, "Parameter %d is invalid: ", errorpos);
    else
        Tcl_AppendToObj(text, "Error during function execution: ", -1);
    Tcl_AppendToObj(text, message, -1);
    Tcl_SetObjResult(interp, text);
    return TCL_ERROR;
}

void invalidType(Tcl_Obj* arg)
{
    throw VLString(VLString("Object pointer has invalid type: "), VLString(arg));
}

}  // namespace cmd
