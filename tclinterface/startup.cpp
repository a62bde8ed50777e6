// Process start-up: builds the toolkit's argument vector so that Tk runs
// "main.tcl" beside the executable with the user's arguments behind "--",
// and brings up Tcl, Tk, the value layer and the ::c namespace.
#include "tclinterface/startup.h"

#include "runtime/vl_handle.h"
#include "runtime/vl_value.h"
#include "tclinterface/tclinter_init.h"

#include <tk.h>

#include <cstdlib>
#include <cstring>

namespace {
char* newString(std::size_t length)
{
    char* s = static_cast<char*>(std::malloc(length + 1));
    if (!s)
        std::abort();
    return s;
}
}  // namespace

int getFilenameStart(char const* path)
{
    int p = static_cast<int>(std::strlen(path));
    for (;;) {
        if (path[p] == '/' || path[p] == '\\')
            return p + 1;
        if (p == 0)
            return 0;
        --p;
    }
}

char const* substCygdrive(char const* path)
{
    static char const prefix[] = "/cygdrive/";
    std::size_t const n = sizeof prefix - 1;
    if (std::strncmp(path, prefix, n) != 0)
        return path;
    // "/cygdrive/" alone has no drive letter: the rest is then empty.
    char const* rest = path[n] ? path + n + 1 : path + n;
    char* s = newString(2 + std::strlen(rest));
    s[0] = path[n];
    s[1] = ':';
    std::strcpy(s + 2, rest);
    return s;
}

char* replaceFilename(char const* path, char const* newName)
{
    std::size_t k = static_cast<std::size_t>(getFilenameStart(path));
    std::size_t len = std::strlen(newName);
    char* s = newString(k + len);
    std::memcpy(s, path, k);
    std::memcpy(s + k, newName, len + 1);
    char const* result = substCygdrive(s);
    if (result != s)
        std::free(s);
    return const_cast<char*>(result);
}

char** buildToolkitArgv(int argc, char** argv)
{
    char** newArgv = static_cast<char**>(std::malloc(sizeof(char*) * (static_cast<std::size_t>(argc) + 3)));
    if (!newArgv)
        std::abort();
    newArgv[0] = argv[0];
    newArgv[1] = replaceFilename(argv[0], "main.tcl");
    newArgv[2] = const_cast<char*>("--");
    for (int i = 1; i < argc; ++i)
        newArgv[i + 2] = argv[i];
    newArgv[argc + 2] = nullptr;
    return newArgv;
}

void myExitProc()
{
    PROG_IS_EXITING = 1;
}

int InitApplication(Tcl_Interp* interp)
{
    TclVP_registerVoidPointerType();
    if (Tcl_Init(interp) == TCL_ERROR)
        return TCL_ERROR;
    if (Tk_Init(interp) == TCL_ERROR)
        return TCL_ERROR;
    if (Basictypes_Init(interp) == TCL_ERROR)
        return TCL_ERROR;
    if (Tclinter_Init(interp) == TCL_ERROR)
        return TCL_ERROR;
    return TCL_OK;
}
