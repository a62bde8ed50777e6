// The indentation operations behind NL, +I and -I; the blanks appear at
// the next line break, printed through the sink with it in one text.
#include "codegen/indent.h"

int curind = 0;
int indstep = 3;

void IndentIncr(ZatFilePtr) { curind += indstep; }

void IndentDecr(ZatFilePtr) { curind -= indstep; }

void IndentNewLineThrough(ZatFilePtr sink)
{
    constexpr int run = sizeof INDENT_LINE - 2;  // the blanks after the line feed
    int left = curind > 0 ? curind : 0;
    int first = left < run ? left : run;
    sink->PrintText(sink, INDENT_LINE, static_cast<std::size_t>(1 + first));
    for (left -= first; left > 0; left -= run)
        sink->PrintText(sink, INDENT_LINE + 1, static_cast<std::size_t>(left < run ? left : run));
}

void IndentSetStep(int step) { indstep = step; }
