// The source buffer: one open input text at a time, read in blocks and
// handed out in whole lines. The visible text runs from TextStart for count
// characters and ends after a line feed (or at the end of the input); a
// terminator stands behind it, the character it covers is kept in
// sentinelSav.
#ifndef WEBVL_RUNTIME_SOURCE_BUFFER_H
#define WEBVL_RUNTIME_SOURCE_BUFFER_H

struct SrcBuf {
    int fd;            // the input, not owned
    int EndOfFile;     // the input has been read to its end
    char sentinelSav;  // character under the terminator
    int maxline;       // longest unfinished line the block keeps ahead of a read
    int readsiz;       // bytes per read
    char* memblock;    // the block: maxline + readsiz + 1 bytes
    char* charend;     // end of the text read so far
    char* TextStart;   // first visible character
    int count;         // visible characters
    char* name;        // the input's name (a copy)
};

// The open buffer, null when none is open.
extern SrcBuf* SrcBuffer;

// Opens the buffer on fd (a block of 4353 bytes to start with) and reads the
// first text.
void initBuf(char const* name, int fd);
// Keeps the text from p (within the visible text) on, moved to the start of
// the block, and reads on behind it; TextStart then points at p's text.
void refillBuf(char* p);
// Releases the buffer (not the descriptor).
void finlBuf();
// The open buffer's name, null when none is open.
char const* SrcBufName();

#endif
