// The command-line processor: an empty option table and one parameter, the
// input file, whose text goes to the string memory and whose index is the
// CommandLineValue of its definition-table key; and the set-up of the source
// buffer from it.
#ifndef WEBVL_RUNTIME_COMMAND_LINE_H
#define WEBVL_RUNTIME_COMMAND_LINE_H

#include "runtime/deftable.h"

// The parameter InputFile: null until an input file is given.
extern DefTableKey InputFile;
extern DefTableKey OPX_InputFile;
// Errors found by the option checks.
extern int error_count;

// The faults of the option checks.
enum OpxFault {
    OPX_NO_VALUE,       // "must not have a value"
    OPX_ONCE,           // "can only be given once"
    OPX_VALUE,          // "must have a value"
    OPX_JOINED,         // "must have a joined value"
    OPX_NO_JOINED,      // "must not have a joined value"
};

// Processes the arguments from the second on; ends the process with the
// usage when arguments remain after the input file or errors were counted.
void opx_init(int argc, char** argv);
// Writes the fault after the option name (or alone without one) to the
// standard error stream and counts it.
void opx_error(char const* option, OpxFault fault);
// Writes the usage to the standard error stream; exit status 1.
[[noreturn]] void opx_usage(char const* program);
// Store the text in the string memory; return its index.
int opx_atos(char const* s);
int opx_string(char const* s);
// The message when the input file cannot be opened ("%p" the program,
// "%f" the file, "%%" a percent sign) and whether the usage follows it.
void SetFileErr(char const* msg, int usage);
// opx_init, then opens the source buffer on the input file (on the
// standard input without one); an input file that cannot be opened ends the
// process with exit status 2.
void ParseCommandLine(int argc, char** argv);

#endif
