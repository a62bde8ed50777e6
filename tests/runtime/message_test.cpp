// Diagnostic reports: the exact line on the standard error stream, the end
// of the process, the error limit, the queue order and the listing.
#include "runtime/message.h"

#include "test_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using testing::ExitedWithCode;

TEST(MessageDeathTest, DeadlyWritesOneLineAndExits)
{
    // The statement runs in a child process, so neither its exit nor its counts reach this one.
    // The pattern is anchored at both ends and thus covers the whole error output. A null position
    // prints as 0:0, and a grammar line of 0 adds no AG part.
    EXPECT_EXIT(message(DEADLY, "T", 0, nullptr), ExitedWithCode(1), "^\"\\.\", line 0:0 DEADLY: T\n$");
    EXPECT_EXIT(message(3, "find: malloc failure", 0, nullptr), ExitedWithCode(1),
                "^\"\\.\", line 0:0 DEADLY: find: malloc failure\n$");
}

TEST(MessageDeathTest, DeadlyWithPositionAndGrammarLine)
{
    POSITION pos = {7, 3};
    EXPECT_EXIT(message(DEADLY, "T", 4, &pos), ExitedWithCode(1), "^\"\\.\", line 7:3 DEADLY: T AG=4\n$");
}

TEST(MessageDeathTest, InvalidSeverityIsDeadly)
{
    // Codes above and below the valid range each produce two lines: the complaint about the code,
    // then the report itself raised to DEADLY.
    EXPECT_EXIT(message(7, "T", 0, nullptr), ExitedWithCode(1),
                "^Invalid severity code 7 for \"T\"\n\"\\.\", line 0:0 DEADLY: T\n$");
    EXPECT_EXIT(message(-1, "U", 0, nullptr), ExitedWithCode(1),
                "^Invalid severity code -1 for \"U\"\n\"\\.\", line 0:0 DEADLY: U\n$");
}

// Run in a death test's child. The marker lines show which calls came back: the first is expected
// in the output, the last must be missing because the eleventh call ends the process.
void elevenErrors()
{
    POSITION pos = {4, 2};
    for (int i = 0; i < 10; ++i)
        message(ERROR, "e", 0, &pos);
    std::fputs("ten returned\n", stderr);
    message(ERROR, "e", 0, &pos);
    std::fputs("eleventh returned\n", stderr);
}

TEST(MessageDeathTest, EleventhErrorEndsTheProcess)
{
    // This becomes part of a regular expression, so the dot is escaped.
    std::string line = "\"\\.\", line 4:2 ERROR: e\n";
    std::string ten;
    for (int i = 0; i < 10; ++i)
        ten += line;
    // The eleventh error still gets its own line before the DEADLY one, which reuses its position
    // 4:2. The count of ten holds only if no ERROR was counted before the child starts.
    EXPECT_EXIT(elevenErrors(), ExitedWithCode(1),
                "^" + ten + "ten returned\n" + line + "\"\\.\", line 4:2 DEADLY: Too many ERRORs\n$");
}

TEST(Message, NotesAndWarningsReturn)
{
    // The counts run on across tests in one process, so the test compares increases, not totals.
    int notes = ErrorCount[NOTE], warnings = ErrorCount[WARNING];
    testing::internal::CaptureStderr();
    message(NOTE, "n", 12, nullptr);
    POSITION pos = {2, 5};
    message(WARNING, "w", 0, &pos);
    message(NOTE, "g", 0, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "\".\", line 0:0 NOTE: n AG=12\n\".\", line 2:5 WARNING: w\n\".\", line 0:0 NOTE: g\n");
    EXPECT_EQ(ErrorCount[NOTE], notes + 2);
    EXPECT_EQ(ErrorCount[WARNING], warnings + 1);
}

TEST(Message, GrammarLineOnlyWhenAsked)
{
    // A zero second argument leaves out " AG=12" even though the report passes a grammar line.
    ErrorInit(1, 0, 1);
    testing::internal::CaptureStderr();
    message(NOTE, "n", 12, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "\".\", line 0:0 NOTE: n\n");
    // These settings are global; later tests expect immediate output with grammar lines.
    ErrorInit(1, 1, 1);
}

TEST(Message, Earlier)
{
    POSITION a = {3, 9}, b = {5, 1}, c = {5, 2};
    // Lines are compared first, then columns: 3:9 comes before 5:1 despite its larger column. The
    // order is strict, so a position is not earlier than itself.
    EXPECT_TRUE(earlier(&a, &b));
    EXPECT_TRUE(earlier(&b, &c));
    EXPECT_FALSE(earlier(&c, &b));
    EXPECT_FALSE(earlier(&b, &b));
}

// Reports queued without immediate output, listed without a source file.
TEST(Message, QueueIsOrderedByPosition)
{
    // With a zero first argument reports are only queued, and nothing reaches standard error until
    // a listing is asked for.
    ErrorInit(0, 1, 1);
    POSITION five = {5, 1}, three = {3, 2};
    testing::internal::CaptureStderr();
    message(NOTE, "a", 0, &five);
    message(NOTE, "b", 0, &three);
    message(WARNING, "c", 0, &three);
    // Without a position the report sorts as 0:0, so it is listed first although queued last. "b"
    // and "c" share 3:2 and keep their order of arrival.
    message(NOTE, "d", 0, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    lisedit("", out, 0, 0);
    EXPECT_EQ(rttest::contents(out),
              "line 0:0 NOTE: d\nline 3:2 NOTE: b\nline 3:2 WARNING: c\nline 5:1 NOTE: a\n");
    std::fclose(out);

    out = std::tmpfile();
    // Listing does not empty the queue: the same reports are still there, and the cutoff now drops
    // the notes. A null name works like the empty one.
    lisedit(nullptr, out, WARNING, 0);
    EXPECT_EQ(rttest::contents(out), "line 3:2 WARNING: c\n");
    std::fclose(out);
    ErrorInit(1, 1, 1);
}

class Listing : public testing::Test {
protected:
    void SetUp() override
    {
        ErrorInit(0, 1, 1);
        // Chosen for the edges of a four-line source: 0:0 lies before the text, 2:3 is queued
        // ahead of 2:1, 3:30 is beyond the end of "gamma", and 9:1 is past the last line.
        POSITION p0 = {0, 0}, p21 = {2, 1}, p23 = {2, 3}, p330 = {3, 30}, p91 = {9, 1};
        message(NOTE, "start", 0, &p0);
        message(WARNING, "w", 0, &p23);
        message(NOTE, "n", 0, &p21);
        message(NOTE, "x", 0, &p330);
        message(NOTE, "late", 0, &p91);
    }
    void TearDown() override
    {
        ErrorInit(1, 1, 1);
        // LineNum is global as well and goes back to 1 for the next test.
        LineNum = 1;
    }
    std::string list(char const* name, int cutoff, int erronly)
    {
        FILE* out = std::tmpfile();
        lisedit(name, out, cutoff, erronly);
        // Read before closing, since a tmpfile disappears when it is closed.
        std::string text = rttest::contents(out);
        std::fclose(out);
        return text;
    }
    // The last line has no newline, yet the listing must end it with one.
    rttest::TempFile source{"alpha\nbeta\ngamma\ndelta"};
};

TEST_F(Listing, WholeFile)
{
    // A caret stands under its column, so 2:3 gets two spaces before it. Where the text fits to
    // the left, it shares the caret's line: "*** NOTE: x" takes 11 characters and 18 dashes
    // follow, putting the caret in column 30. The report at 0:0 has no caret, and the one at 9:1
    // follows the end-of-file line.
    EXPECT_EQ(list(source.path(), 0, 0),
              "*** NOTE: start\n"
              "alpha\n"
              "beta\n"
              "^\n*** NOTE: n\n"
              "  ^\n*** WARNING: w\n"
              "gamma\n"
              "*** NOTE: x------------------^\n"
              "delta\n"
              "(End-of-file)\n"
              "^\n*** NOTE: late\n");
}

TEST_F(Listing, OnlyLinesWithReports)
{
    // The number prefix is 8 characters wide, and carets shift with it: column 3 now has 8 + 2 =
    // 10 spaces before it, and the dashes grow from 18 to 26.
    EXPECT_EQ(list(source.path(), 0, 1),
              "*** NOTE: start\n"
              "     2 |beta\n"
              "        ^\n*** NOTE: n\n"
              "          ^\n*** WARNING: w\n"
              "     3 |gamma\n"
              "*** NOTE: x--------------------------^\n"
              "(End-of-file)\n"
              "        ^\n*** NOTE: late\n");
}

TEST_F(Listing, CutoffSkipsLowerSeverities)
{
    EXPECT_EQ(list(source.path(), WARNING, 1), "     2 |beta\n          ^\n*** WARNING: w\n");
}

TEST_F(Listing, UnreadableFileListsPlainLines)
{
    testing::internal::CaptureStderr();
    std::string text = list("/nonexistent/webvl.src", WARNING, 0);
    // Only the start is compared, as the rest of the line is the reason for the failure.
    EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("/nonexistent/webvl.src: ", 0), 0u);
    EXPECT_EQ(text, "line 2:3 WARNING: w\n");
}

TEST_F(Listing, DeadlyReportWithoutImmediateOutputListsBeforeExit)
{
    POSITION pos = {1, 2};
    // The child has the fixture's queue, so the deadly report is sorted in at 1:2 and the complete
    // list goes to standard error before the exit.
    EXPECT_EXIT(message(DEADLY, "d", 0, &pos), ExitedWithCode(1),
                "^line 0:0 NOTE: start\nline 1:2 DEADLY: d\nline 2:1 NOTE: n\nline 2:3 WARNING: w\n"
                "line 3:30 NOTE: x\nline 9:1 NOTE: late\n$");
}

}  // namespace
