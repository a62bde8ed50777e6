// Process start-up: the toolkit's argument vector, the application
// initialiser and the exit handler.
#ifndef WEBVL_TCLINTERFACE_STARTUP_H
#define WEBVL_TCLINTERFACE_STARTUP_H

#include <tcl.h>

int InitApplication(Tcl_Interp* interp);
// The exit handler: sets PROG_IS_EXITING, so that the global objects
// destroyed after it release no Tcl object (main registers it first).
void myExitProc();
// Index just after the last '/' or '\' of path, 0 when there is none.
int getFilenameStart(char const* path);
// A new string: the directory part of path followed by newName, with a
// leading "/cygdrive/x" turned into "x:".
char* replaceFilename(char const* path, char const* newName);
// path itself, or a new string in drive-letter form for "/cygdrive/x/...":
// kept for the editor started from a Cygwin shell, whose scripts take a
// drive letter; a Debian path, without the prefix, passes unchanged.
char const* substCygdrive(char const* path);
// The toolkit's vector: program, script path, "--", the user's arguments.
char** buildToolkitArgv(int argc, char** argv);

#endif
