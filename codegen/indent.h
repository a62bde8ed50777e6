// The indentation of generated text: one process-wide depth that NL, +I and
// -I of the templates read and change; every file of the site starts at 0.
#ifndef WEBVL_CODEGEN_INDENT_H
#define WEBVL_CODEGEN_INDENT_H

#include "codegen/zat.h"
#include "codegen/zat_output.h"

#include <cstring>

// The current indentation in blanks (may go negative) and the step.
extern int curind;
extern int indstep;

void IndentIncr(ZatFilePtr sink);
void IndentDecr(ZatFilePtr sink);
// IndentNewLine through the sink's PrintText, for any depth.
void IndentNewLineThrough(ZatFilePtr sink);

// A line feed and 63 blanks: a line break of up to that depth is copied
// from here in one piece.
inline constexpr char INDENT_LINE[65] = "\n                                                               ";

// A line feed, then curind blanks (none when it is 0 or less). Into a
// file's buffer a line break of up to 63 blanks is copied in place: always
// the 64 bytes of INDENT_LINE (one fixed copy), of which the text keeps
// the line feed and its blanks.
inline void IndentNewLine(ZatFilePtr sink)
{
    int const blanks = curind > 0 ? curind : 0;
    if (sink->PrintText != &ZATTextPrintText || blanks > 63) {
        IndentNewLineThrough(sink);
        return;
    }
    ZatText& t = *static_cast<ZatText*>(sink->destinfo);
    if (t.capacity - t.size < sizeof INDENT_LINE - 1)
        ZATGrowText(t, sizeof INDENT_LINE - 1);
    std::memcpy(t.data + t.size, INDENT_LINE, sizeof INDENT_LINE - 1);
    t.size += 1 + static_cast<std::size_t>(blanks);
}

void IndentSetStep(int step);

#endif
