// Creates the namespace ::c and registers its commands.
#ifndef WEBVL_TCLINTERFACE_TCLINTER_INIT_H
#define WEBVL_TCLINTERFACE_TCLINTER_INIT_H

#include <tcl.h>

int Tclinter_Init(Tcl_Interp* interp);

#endif
