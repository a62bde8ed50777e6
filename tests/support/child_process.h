// The tests' servers as children of the test's own, each ended only once
// its exit status is reaped.
#ifndef WEBVL_TESTS_CHILD_PROCESS_H
#define WEBVL_TESTS_CHILD_PROCESS_H

#include <tcl.h>

namespace vltest {
// Adds ::vltest::spawn OUT PROGRAM ?ARG...? (the program in the
// background, both its outputs into the file OUT: its pid),
// ::vltest::ended PID ("" while it runs, else "exit N" or "signal NAME")
// and ::vltest::spawned PID (whether spawn started it).
void addChildProcess(Tcl_Interp* interp);
}  // namespace vltest

#endif
