// The command-line processor and the opening of its input file.
#include "runtime/command_line.h"

#include "runtime/source_buffer.h"
#include "runtime/string_memory.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>

// Takes at most one argument, the input file, and begins the source buffer on it, or on descriptor
// 0 when there is none. ParseCommandLine runs opx_init, which stores the name in the string memory
// and its index under a new key in InputFile; the name is then read back through that key and
// opened. Faults counted by opx_error end the process only at the check that closes opx_init.
DefTableKey InputFile = nullptr;
DefTableKey OPX_InputFile = nullptr;
int error_count = 0;

namespace {

// Indexed by OpxFault, so the order must follow the enum's.
char const* const faultTexts[] = {
    "must not have a value",
    "can only be given once",
    "must have a value",
    "must have a joined value",
    "must not have a joined value",
};

// Only the pointer is kept: a text given to SetFileErr must outlive its last use in fileErrorText.
char const* fileErr = "%p: cannot open %f for reading";
int fileErrUsage = 0;

// Returns to its caller, so that ParseCommandLine can show the usage and still exit with 2, where
// opx_usage exits with 1.
void writeUsage(char const* program)
{
    std::fprintf(stderr, "Usage: %s [options] parameters\n", program ? program : "");
    std::fputs("  Items marked with * may be repeated.\n", stderr);
    std::fputs("  Options:\n", stderr);
    std::fputs("  Parameters:\n", stderr);
    std::fputs("    InputFile File to be processed\n", stderr);
}

std::string fileErrorText(char const* program, char const* file)
{
    std::string text;
    // Reading p[1] is in bounds even at the last character, where it meets the terminator; a lone
    // % or a pair such as %x is copied as it stands.
    for (char const* p = fileErr; *p; ++p) {
        if (p[0] == '%' && p[1] == 'p') {
            text += program;
            ++p;
        } else if (p[0] == '%' && p[1] == 'f') {
            text += file;
            ++p;
        } else if (p[0] == '%' && p[1] == '%') {
            text += '%';
            ++p;
        } else {
            text += *p;
        }
    }
    return text;
}

}  // namespace

void opx_error(char const* option, OpxFault fault)
{
    assert(fault >= OPX_NO_VALUE && fault <= OPX_NO_JOINED);
    char const* text = faultTexts[fault];
    if (option)
        std::fprintf(stderr, "%s %s\n", option, text);
    else
        std::fprintf(stderr, "%s\n", text);
    ++error_count;
}

void opx_usage(char const* program)
{
    writeUsage(program);
    std::exit(1);
}

int opx_atos(char const* s)
{
    return stostr(s, static_cast<int>(std::strlen(s)));
}

int opx_string(char const* s)
{
    return stostr(s, static_cast<int>(std::strlen(s)));
}

void SetFileErr(char const* msg, int usage)
{
    fileErr = msg ? msg : "";
    fileErrUsage = usage;
}

void opx_init(int argc, char** argv)
{
    SetFileErr("%p: cannot open %f for reading", 0);
    char const* program = argc > 0 && argv[0] ? argv[0] : "";
    int i = 1;
    // The option table is empty: the first argument is the input file.
    if (i < argc) {
        int index = opx_string(argv[i]);
        InputFile = OPX_InputFile = NewKey();
        Setint(CommandLineValue, InputFile, index, index);
        ++i;
    }
    // With argc 2, i has reached 2 and the run goes on; with argc 3 one argument is left over.
    if (i < argc || error_count)
        opx_usage(program);
}

void ParseCommandLine(int argc, char** argv)
{
    opx_init(argc, argv);
    if (!InputFile) {
        initBuf("stdin", 0);
        return;
    }
    char const* program = argc > 0 && argv[0] ? argv[0] : "";
    char const* name = StringTable(Getint(CommandLineValue, InputFile, 0));
    int fd = open(name, O_RDONLY);
    if (fd < 0) {
        std::fprintf(stderr, "%s\n", fileErrorText(program, name).c_str());
        if (fileErrUsage)
            writeUsage(program);
        std::exit(2);
    }
    initBuf(name, fd);
}
