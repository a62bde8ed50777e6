// Process entry: hands control to the toolkit, which runs "main.tcl"
// beside the executable and then its event loop.
#include "model/model.h"
#include "tclinterface/startup.h"

#include <tk.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    std::atexit(myExitProc);
    Model_Init();
    char** newArgv = buildToolkitArgv(argc, argv);
    // Sets Tcl's executable name and with it the system encoding, which
    // follows the locale as in any Tcl program (UTF-8 in a UTF-8 locale).
    Tcl_FindExecutable(argv[0]);
    Tcl_Interp* interp = Tcl_CreateInterp();
    Tk_MainEx(argc + 2, newArgv, InitApplication, interp);
    return 0;
}
