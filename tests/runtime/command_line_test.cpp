// The command-line processor: the input file as a definition-table key,
// the usage, the option-check texts, and opening the input.
#include "runtime/command_line.h"

#include "runtime/source_buffer.h"
#include "runtime/string_memory.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

using testing::ExitedWithCode;

// Runs the command-line processor with hand-made argument vectors and checks what it leaves behind
// or prints. An accepted argument ends up as the CommandLineValue property of the InputFile key,
// held as a string-table index, and ParseCommandLine then opens the source buffer on it. Failures
// end the process, so those tests run as death tests that match the exit status and the whole
// error output. This usage text is a pattern for those matches, hence the escaped brackets and
// star.
std::string const usage =
    "Usage: prog \\[options\\] parameters\n"
    "  Items marked with \\* may be repeated.\n"
    "  Options:\n"
    "  Parameters:\n"
    "    InputFile File to be processed\n";

TEST(CommandLine, FirstArgumentIsTheInputFile)
{
    // The leading dash shows that the argument is taken as a file name and not as an option.
    char prog[] = "prog", file[] = "-model.xml";
    char* argv[] = {prog, file, nullptr};
    opx_init(2, argv);
    ASSERT_NE(InputFile, nullptr);
    EXPECT_EQ(OPX_InputFile, InputFile);
    EXPECT_STREQ(StringTable(Getint(CommandLineValue, InputFile, -1)), "-model.xml");
    EXPECT_STREQ(StringTable(opx_atos("t")), "t");
    EXPECT_STREQ(StringTable(opx_string("u")), "u");
}

TEST(CommandLineDeathTest, ExtraArgumentsGiveTheUsage)
{
    char prog[] = "prog", a[] = "a", b[] = "b";
    char* argv[] = {prog, a, b, nullptr};
    EXPECT_EXIT(opx_init(3, argv), ExitedWithCode(1), "^" + usage + "$");
}

// Runs in the child process of a death test. The five recorded faults make opx_init print the
// usage and exit, although a missing input file is no error by itself, as parseFromStandardInput
// shows.
void checkFaultsThenInit()
{
    opx_error("-x", OPX_VALUE);
    // Without an option name the message stands alone, with nothing before it.
    opx_error(nullptr, OPX_ONCE);
    opx_error("-y", OPX_NO_VALUE);
    opx_error("-z", OPX_JOINED);
    opx_error("-w", OPX_NO_JOINED);
    std::fprintf(stderr, "%d\n", error_count);
    char prog[] = "prog";
    char* argv[] = {prog, nullptr};
    opx_init(1, argv);
}

TEST(CommandLineDeathTest, OptionFaultsAreCountedAndGiveTheUsage)
{
    EXPECT_EXIT(checkFaultsThenInit(), ExitedWithCode(1),
                "^-x must have a value\ncan only be given once\n-y must not have a value\n"
                "-z must have a joined value\n-w must not have a joined value\n5\n" + usage + "$");
}

TEST(CommandLineDeathTest, UnreadableInputFile)
{
    char prog[] = "prog", file[] = "/nonexistent/input.txt";
    char* argv[] = {prog, file, nullptr};
    // Status 2 tells an unreadable file from a usage error, which exits with 1.
    EXPECT_EXIT(ParseCommandLine(2, argv), ExitedWithCode(2),
                "^prog: cannot open /nonexistent/input.txt for reading\n$");
}

void parseFromStandardInput()
{
    int fd = open("/dev/null", O_RDONLY);
    // Puts the empty device in place of descriptor 0, so the result does not depend on the input
    // the tests were started with.
    dup2(fd, 0);
    // An earlier test in the same process may have set the key, and the child inherits it.
    InputFile = nullptr;
    char prog[] = "prog";
    char* argv[] = {prog, nullptr};
    ParseCommandLine(1, argv);
    // The child's variables are out of the parent's reach, so they are passed on through the error
    // output for the pattern to check: name, descriptor and end-of-file flag.
    std::fprintf(stderr, "%s %d %d", SrcBufName(), SrcBuffer->fd, SrcBuffer->EndOfFile);
    std::exit(0);
}

TEST(CommandLineDeathTest, WithoutInputFileTheStandardInputIsRead)
{
    EXPECT_EXIT(parseFromStandardInput(), ExitedWithCode(0), "^stdin 0 1$");
}

TEST(CommandLine, InputFileOpensTheSourceBuffer)
{
    rttest::TempFile file("content\n");
    std::string path = file.path();
    char prog[] = "prog";
    char* argv[] = {prog, &path[0], nullptr};
    ParseCommandLine(2, argv);
    ASSERT_NE(SrcBuffer, nullptr);
    EXPECT_EQ(SrcBufName(), path);
    EXPECT_STREQ(SrcBuffer->TextStart, "content\n");
    // The descriptor is read from SrcBuffer, so it has to be closed before finlBuf ends the
    // buffer.
    close(SrcBuffer->fd);
    finlBuf();
}

}  // namespace
