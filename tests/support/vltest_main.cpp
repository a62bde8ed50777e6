// Headless test driver: runs a Tcl test script in the system's interpreter
// without Tk. The script reports through testlib.tcl, whose ::t::finish
// prints "N passed, N failed" and sets the exit status. Both are read as
// UTF-8, as they are written, whatever the locale's encoding.
#include "test_interp.h"

#include <cstdio>
#include <string>

namespace {

int evalUtf8File(Tcl_Interp* interp, std::string const& path)
{
    Tcl_Obj* name = Tcl_NewStringObj(path.c_str(), -1);
    Tcl_IncrRefCount(name);
    int const code = Tcl_FSEvalFileEx(interp, name, "utf-8");
    Tcl_DecrRefCount(name);
    return code;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: vltest SCRIPT.tcl [ARG...]\n");
        return 2;
    }
    Tcl_Interp* interp = vltest::interpreter(argv[0]);
    Tcl_Obj* args = Tcl_NewListObj(0, nullptr);
    for (int i = 2; i < argc; ++i)
        Tcl_ListObjAppendElement(nullptr, args, Tcl_NewStringObj(argv[i], -1));
    Tcl_SetVar2Ex(interp, "argv", nullptr, args, TCL_GLOBAL_ONLY);
    Tcl_SetVar(interp, "argv0", argv[1], TCL_GLOBAL_ONLY);
    std::string lib = std::string(vltest::supportDir()) + "/testlib.tcl";
    if (evalUtf8File(interp, lib) != TCL_OK || evalUtf8File(interp, argv[1]) != TCL_OK) {
        std::fprintf(stderr, "%s\n", Tcl_GetVar(interp, "errorInfo", TCL_GLOBAL_ONLY));
        std::printf("0 passed, 1 failed\n");
        return 1;
    }
    Tcl_Obj* failed = Tcl_GetVar2Ex(interp, "::t::failed", nullptr, TCL_GLOBAL_ONLY);
    int n = 1;
    if (!failed || Tcl_GetIntFromObj(nullptr, failed, &n) != TCL_OK) {
        std::fprintf(stderr, "%s: no test ran\n", argv[1]);
        return 1;
    }
    return Tcl_EvalEx(interp, "::t::finish", -1, TCL_EVAL_GLOBAL) == TCL_OK ? (n ? 1 : 0) : 1;
}
