// The interpreter of the headless tests.
#include "test_interp.h"

#include "child_process.h"
#include "client_socket.h"

#include "model/model.h"
#include "runtime/address_sanitizer.h"
#include "runtime/vl_value.h"
#include "tclinterface/tclinter_init.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vltest {

char const* supportDir()
{
    char const* dir = std::getenv("WEBVL_TEST_SUPPORT_DIR");
    return dir && *dir ? dir : WEBVL_TEST_SUPPORT_DIR;
}

Tcl_Interp* interpreter(char const* argv0)
{
    static Tcl_Interp* interp = nullptr;
    if (interp)
        return interp;
    Model_Init();
    Tcl_FindExecutable(argv0);
    interp = Tcl_CreateInterp();
    if (Tcl_Init(interp) != TCL_OK || Basictypes_Init(interp) != TCL_OK
        || Tclinter_Init(interp) != TCL_OK) {
        std::fprintf(stderr, "test interpreter: %s\n", Tcl_GetStringResult(interp));
        std::exit(2);
    }
    addClientSocket(interp);
    addChildProcess(interp);
    Tcl_SetVar(interp, "::testSupportDir", supportDir(), TCL_GLOBAL_ONLY);
    // Whether the system runs under AddressSanitizer, as the system itself
    // tells it: gcc links the sanitizer's library, clang links it in.
    Tcl_SetVar(interp, "::testSanitized", WEBVL_ASAN ? "1" : "0", TCL_GLOBAL_ONLY);
    return interp;
}

char const* eval(char const* script)
{
    static std::string text;
    Tcl_Interp* interp = interpreter();
    int code = Tcl_EvalEx(interp, script, -1, TCL_EVAL_GLOBAL);
    text = code == TCL_OK ? "" : "ERROR: ";
    text += Tcl_GetStringResult(interp);
    return text.c_str();
}

}  // namespace vltest
