// The indentation of generated text: one process-wide depth that NL, +I and
// -I of the templates read and change; every file of the site starts at 0.
#ifndef WEBVL_CODEGEN_INDENT_H
#define WEBVL_CODEGEN_INDENT_H

#include "codegen/zat.h"
#include "codegen/zat_output.h"

#include <cstring>
#include <string>
#include <vector>

// The current indentation in blanks (may go negative) and the step (the
// template generator writes its stretches' texts with the same step).
extern int curind;
constexpr int indstep = 3;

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

// A fixed stretch of a template that holds line breaks: its text as it
// prints at indentation 0 (each break's line feed followed by the blanks of
// its depth there), where each break's line feed is and its depth in steps
// from the stretch's start, and the steps the stretch leaves behind. A
// stretch keeps its text for each indentation it printed at (a template
// prints at a few depths over and over, often in turn), made at its first
// print there and dropped when the run ends (ZATForgetIndentedTexts): at
// 1 000 pages with data the texts of one depth only were made 13 000
// times a run, 18.6M of 668M instructions. The text of the
// depth it printed at last is at hand without a look-up, and the print is
// inlined (83 a page with data: 647.0M -> 635.2M at 1 000 pages).
struct ZatBreak {
    unsigned at;
    int steps;
};
struct ZatRun {
    char const* text;
    unsigned size;
    int count;
    ZatBreak const* breaks;
    int steps;
    int depth = 0;           // the indentation it printed at last
    char const* at = text;   // its text there
    std::size_t atSize = size;
    signed char nonstandard = -1;        // whether the text is no standard UTF-8; -1 until first printed
    std::vector<std::string> atDepth{};  // [d - 1]: the text at indentation d steps, empty until made
};

// Makes run.at the stretch's text at the current indentation.
void ZATRunToDepth(ZatRun& run);
// Drops every stretch's texts made for an indentation, so that none is
// kept after a run (they are made again at their first print in the next).
void ZATForgetIndentedTexts();
// Whether the stretch's text is no standard UTF-8 (looked at once).
bool ZATRunNonstandard(ZatRun& run);

// Prints the stretch at the current indentation with one PrintText (into a
// file's buffer, one copy) and leaves its steps behind.
[[gnu::always_inline]] inline void ZATPrintRun(ZatFilePtr sink, ZatRun& run)
{
    if (curind != run.depth)
        ZATRunToDepth(run);
    curind += run.steps * indstep;
    if (sink->PrintText != &ZATTextPrintText) {
        sink->PrintText(sink, run.at, run.atSize);
        return;
    }
    ZatText& t = *static_cast<ZatText*>(sink->destinfo);
    if (t.capacity - t.size < run.atSize)
        ZATGrowText(t, run.atSize);
    std::memcpy(t.data + t.size, run.at, run.atSize);
    t.size += run.atSize;
    if (run.nonstandard != 0 && ZATRunNonstandard(run))  // its indented texts only add blanks
        t.unknown = true;
}

#endif
