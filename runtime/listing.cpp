// The listing of the queued reports against their source file: each report
// under its line with a caret at its column, or plain lines when the file
// cannot be read.
#include "runtime/message.h"

#include "runtime/message_queue.h"
#include "runtime/source_buffer.h"

#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

// The next report at or after r of severity cutoff and above.
msg* nextShown(msg* r, int cutoff)
{
    while (r != &reports && r->severity < cutoff)
        r = r->forward;
    return r;
}

// The report's text with a caret under its column.
void writeWithCaret(FILE* stream, msg const* r, int erronly)
{
    std::string text = std::string("*** ") + key[r->severity] + ": " + r->Msgtext;
    long n = erronly ? r->loc.col + 7L : r->loc.col - 1L;
    long len = static_cast<long>(text.size());
    if (n < len) {
        for (long i = 0; i < n; ++i)
            std::fputc(' ', stream);
        std::fprintf(stream, "^\n%s\n", text.c_str());
    } else {
        std::fputs(text.c_str(), stream);
        for (long i = 0; i < n - len; ++i)
            std::fputc('-', stream);
        std::fputs("^\n", stream);
    }
}

// Writes the reports on line LineNum; returns the first report after them.
msg* writeReportsOfLine(FILE* stream, msg* r, int cutoff, int erronly)
{
    for (r = nextShown(r, cutoff); r != &reports && r->loc.line == LineNum;
         r = nextShown(r->forward, cutoff))
        writeWithCaret(stream, r, erronly);
    return r;
}

}  // namespace

void lisedit(char const* name, FILE* stream, int cutoff, int erronly)
{
    msg* r = nextShown(reports.forward, cutoff);
    int fd = -1;
    if (name && *name) {
        fd = open(name, O_RDONLY);
        if (fd < 0)
            std::perror(name);
    }
    if (fd < 0) {
        for (; r != &reports; r = nextShown(r->forward, cutoff))
            std::fprintf(stream, "line %d:%d %s: %s\n", r->loc.line, r->loc.col, key[r->severity],
                         r->Msgtext);
        return;
    }

    for (; r != &reports && r->loc.line < 1; r = nextShown(r->forward, cutoff))
        std::fprintf(stream, "*** %s: %s\n", key[r->severity], r->Msgtext);

    initBuf(name, fd);
    LineNum = 1;
    char* p = SrcBuffer->TextStart;
    bool atEnd = false;
    while (!(erronly && r == &reports)) {
        char* visibleEnd = SrcBuffer->TextStart + SrcBuffer->count;
        char* eol = static_cast<char*>(std::memchr(p, '\n', static_cast<std::size_t>(visibleEnd - p)));
        if (!eol && !SrcBuffer->EndOfFile) {
            refillBuf(p);
            p = SrcBuffer->TextStart;
            continue;
        }
        if (!eol && p == visibleEnd) {
            atEnd = true;
            break;
        }
        char* next = eol ? eol + 1 : visibleEnd;  // a last line may lack its line feed
        bool hasReports = r != &reports && r->loc.line == LineNum;
        if (!erronly || hasReports) {
            if (erronly)
                std::fprintf(stream, "%6d |", LineNum);
            std::fwrite(p, 1, static_cast<std::size_t>(next - p), stream);
            if (!eol)
                std::fputc('\n', stream);
        }
        r = writeReportsOfLine(stream, r, cutoff, erronly);
        ++LineNum;
        p = next;
    }
    if (atEnd) {
        std::fputs("(End-of-file)\n", stream);
        for (; r != &reports; r = nextShown(r->forward, cutoff))
            writeWithCaret(stream, r, erronly);
    }
    finlBuf();
    close(fd);
}
