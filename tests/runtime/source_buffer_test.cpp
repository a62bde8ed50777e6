// The source buffer: whole lines across block reads, long lines, the name
// query used by the reports, and the misuse messages.
#include "runtime/source_buffer.h"

#include "runtime/message.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using testing::ExitedWithCode;

// Reads the whole input line by line as a client of the buffer does.
std::vector<std::string> readLines(char const* path)
{
    // The order of calls a client keeps: initBuf reads the first block, refillBuf(p) carries the
    // unread text from p over and reads on, finlBuf ends the use. The descriptor stays with the
    // caller, who closes it afterwards.
    std::vector<std::string> lines;
    int fd = open(path, O_RDONLY);
    initBuf(path, fd);
    char* p = SrcBuffer->TextStart;
    for (;;) {
        // The text ends in a null byte after initBuf and after each refill.
        EXPECT_EQ(SrcBuffer->TextStart[SrcBuffer->count], '\0');
        // Computed anew on each pass, since a refill changes both TextStart and count.
        char* end = SrcBuffer->TextStart + SrcBuffer->count;
        char* eol = static_cast<char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        if (eol) {
            lines.emplace_back(p, eol);
            p = eol + 1;
        } else if (!SrcBuffer->EndOfFile) {
            // No line feed is left from p on. The unread rest moves to the new TextStart, so p
            // must be set again. p may equal end here, when the block ended with a whole line.
            refillBuf(p);
            p = SrcBuffer->TextStart;
        } else {
            // A last line without a line feed still counts. If the input ended with one, p equals
            // end and no empty line is added.
            if (p != end)
                lines.emplace_back(p, end);
            break;
        }
    }
    finlBuf();
    close(fd);
    return lines;
}

TEST(SourceBuffer, WholeLinesAcrossBlocks)
{
    // Longer than a whole buffer of 4353 bytes, so it cannot arrive in one block. The 2000 short
    // lines after it let block borders fall at differing places within a line.
    std::string longLine(10000, 'a');
    std::vector<std::string> expected = {"first", longLine, ""};
    for (int i = 0; i < 2000; ++i)
        expected.push_back("line " + std::to_string(i));
    expected.push_back("last without line feed");
    std::string content;
    for (size_t i = 0; i < expected.size(); ++i)
        content += expected[i] + (i + 1 < expected.size() ? "\n" : "");
    rttest::TempFile file(content);
    EXPECT_EQ(readLines(file.path()), expected);
    EXPECT_EQ(SrcBuffer, nullptr);
}

TEST(SourceBuffer, FirstBlockAndName)
{
    rttest::TempFile file("one\ntwo\nthree");
    EXPECT_EQ(SrcBufName(), nullptr);
    int fd = open(file.path(), O_RDONLY);
    initBuf("input.src", fd);
    EXPECT_STREQ(SrcBufName(), "input.src");
    EXPECT_EQ(SrcBuffer->maxline + SrcBuffer->readsiz + 1, 4353);
    // The file holds "three" as well, but count stops behind the last line feed, so an unfinished
    // line is not handed out yet.
    EXPECT_EQ(std::string(SrcBuffer->TextStart, static_cast<size_t>(SrcBuffer->count)), "one\ntwo\n");
    // Four characters skip "one\n". The kept "two\n" moves to the front, and "three" follows
    // although it has no line feed, because the input has ended.
    refillBuf(SrcBuffer->TextStart + 4);  // keep "two\n" on
    EXPECT_TRUE(SrcBuffer->EndOfFile);
    EXPECT_STREQ(SrcBuffer->TextStart, "two\nthree");

    // Reports name the open source.
    testing::internal::CaptureStderr();
    message(NOTE, "n", 0, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "\"input.src\", line 0:0 NOTE: n\n");
    finlBuf();
    close(fd);
    EXPECT_EQ(SrcBufName(), nullptr);
}

TEST(SourceBufferDeathTest, Misuse)
{
    // Needs the buffer closed, as the tests above leave it.
    EXPECT_EXIT(refillBuf(nullptr), ExitedWithCode(1), "^refillBuf: module never initialized\n$");
    EXPECT_EXIT(finlBuf(), ExitedWithCode(1), "^finlBuf: module never initialized\n$");
    rttest::TempFile file("x\n");
    int fd = open(file.path(), O_RDONLY);
    initBuf(file.path(), fd);
    // One past the end of the text is refused, while TextStart + count itself is valid: readLines
    // passes it when all lines are used up.
    EXPECT_EXIT(refillBuf(SrcBuffer->TextStart + SrcBuffer->count + 1), ExitedWithCode(1),
                "^refillBuf: invalid argument\n$");
    finlBuf();
    close(fd);
}

TEST(SourceBufferDeathTest, ReadFailure)
{
    // A descriptor open for writing only cannot be read.
    rttest::TempFile file("x\n");
    int fd = open(file.path(), O_WRONLY);
    // initBuf fills the first block through refillBuf, hence the name in the message. It runs in
    // the child alone, so there is no buffer to close here.
    EXPECT_EXIT(initBuf("w", fd), ExitedWithCode(1), "^refillBuf: ");
    close(fd);
}

}  // namespace
