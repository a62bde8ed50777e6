// The interpreter of the headless tests: Tcl without Tk, with the value
// layer, the model and the ::c commands initialised as in the real process.
#ifndef WEBVL_TESTS_TEST_INTERP_H
#define WEBVL_TESTS_TEST_INTERP_H

#include <tcl.h>

namespace vltest {
// Creates the interpreter once and returns it; it is also TclInterp.
Tcl_Interp* interpreter(char const* argv0 = nullptr);
// The folder of the tests' shared scripts (testlib.tcl, recorder.tcl,
// model.tcl): WEBVL_TEST_SUPPORT_DIR of the environment when it is set, as
// for a copy that a child run as another user reads, the source tree's
// otherwise.
char const* supportDir();
// Evaluates a script at global level; returns its result, or the error
// message prefixed by "ERROR: ".
char const* eval(char const* script);
}  // namespace vltest

#endif
