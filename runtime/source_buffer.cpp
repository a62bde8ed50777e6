// The source buffer: block reads, whole lines, growth for long lines.
#include "runtime/source_buffer.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

// Holds the single open input and hands it out as text that ends at a line boundary. initBuf
// allocates the block and does the first read; the reader then consumes the visible text and calls
// refillBuf with the first character it still needs, until EndOfFile is set and the text is used
// up, and finlBuf frees everything. Calling refillBuf or finlBuf without an open buffer ends the
// process.
SrcBuf* SrcBuffer = nullptr;

namespace {

int const INITIAL_MAXLINE = 256;
int const READ_SIZE = 4096;

[[noreturn]] void failed(char const* what)
{
    std::perror(what);
    std::exit(1);
}

[[noreturn]] void misused(char const* text)
{
    std::fputs(text, stderr);
    std::exit(1);
}

// Shows the complete lines of the text read so far (all of it at the end
// of the input) and puts the terminator behind them.
void FullLine(SrcBuf* b)
{
    char* end = b->charend;
    // Steps back to just behind the last line feed: "ab\ncd" shows 3 characters and saves 'c'.
    // With no line feed at all the count is 0, and another refill is needed to see the line.
    if (!b->EndOfFile)
        while (end > b->TextStart && end[-1] != '\n')
            --end;
    b->count = static_cast<int>(end - b->TextStart);
    b->sentinelSav = end < b->charend ? *end : '\0';
    *end = '\0';
}

// One read behind the text, then the visible lines.
void readOn(SrcBuf* b)
{
    if (!b->EndOfFile) {
        ssize_t n;
        // A read interrupted by a signal is not a failure and is tried again.
        do
            n = read(b->fd, b->charend, static_cast<std::size_t>(b->readsiz));
        while (n < 0 && errno == EINTR);
        if (n < 0)
            failed("refillBuf");
        if (n == 0)
            b->EndOfFile = 1;
        else
            b->charend += n;
    }
    FullLine(b);
}

void release(SrcBuf* b)
{
    std::free(b->memblock);
    std::free(b->name);
    std::free(b);
}

}  // namespace

void initBuf(char const* name, int fd)
{
    if (SrcBuffer) {
        release(SrcBuffer);
        SrcBuffer = nullptr;
    }
    SrcBuf* b = static_cast<SrcBuf*>(std::malloc(sizeof(SrcBuf)));
    if (!b)
        failed("initBuf (SrcBuffer)");
    b->name = strdup(name ? name : "");
    if (!b->name)
        failed("initBuf (SrcBuffer)");
    b->maxline = INITIAL_MAXLINE;
    b->readsiz = READ_SIZE;
    b->memblock = static_cast<char*>(std::malloc(static_cast<std::size_t>(b->maxline + b->readsiz + 1)));
    if (!b->memblock)
        failed("initBuf (memblock)");
    b->fd = fd;
    b->EndOfFile = 0;
    b->charend = b->TextStart = b->memblock;
    b->count = 0;
    b->sentinelSav = '\0';
    SrcBuffer = b;
    readOn(b);
}

void refillBuf(char* p)
{
    SrcBuf* b = SrcBuffer;
    if (!b)
        misused("refillBuf: module never initialized\n");
    // The position of the terminator itself is allowed: it means that all the visible text has
    // been used.
    if (!p || p < b->TextStart || p > b->TextStart + b->count)
        misused("refillBuf: invalid argument\n");
    // The covered character belongs to the unfinished line, so it must be put back before the text
    // is moved.
    b->TextStart[b->count] = b->sentinelSav;
    std::size_t keep = static_cast<std::size_t>(b->charend - p);
    std::memmove(b->memblock, p, keep);
    // At most maxline kept bytes leave room for a full read and the terminator.
    if (keep > static_cast<std::size_t>(b->maxline)) {
        // The unfinished line outgrows the block: widen it.
        std::size_t size = keep + static_cast<std::size_t>(b->readsiz) + 1;
        char* block = static_cast<char*>(std::realloc(b->memblock, size));
        if (!block)
            failed("refillBuf (Text buffer)");
        b->memblock = block;
        b->maxline = static_cast<int>(keep);
    }
    // realloc may have moved the block, so both pointers are set anew; pointers the caller held
    // into the old text no longer fit.
    b->TextStart = b->memblock;
    b->charend = b->memblock + keep;
    readOn(b);
}

void finlBuf()
{
    if (!SrcBuffer)
        misused("finlBuf: module never initialized\n");
    release(SrcBuffer);
    SrcBuffer = nullptr;
}

char const* SrcBufName()
{
    return SrcBuffer ? SrcBuffer->name : nullptr;
}
