// Registration of the generated ::c command procedures.
#ifndef WEBVL_TCLINTERFACE_COMMAND_REGISTRY_H
#define WEBVL_TCLINTERFACE_COMMAND_REGISTRY_H

#include <tcl.h>

// Number of commands that registerCommands creates.
extern int const COMMAND_COUNT;
// Creates every ::c command in its fixed order.
void registerCommands(Tcl_Interp* interp);

#endif
