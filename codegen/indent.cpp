// The indentation operations behind NL, +I and -I; the blanks appear at
// the next line break, printed through the sink with it in one text.
#include "codegen/indent.h"

#include "codegen/zat_output.h"

#include <cstring>

int curind = 0;
int indstep = 3;

void IndentIncr(ZatFilePtr) { curind += indstep; }

void IndentDecr(ZatFilePtr) { curind -= indstep; }

void IndentNewLine(ZatFilePtr sink)
{
    if (sink->PrintText == &ZATTextPrintText) {
        // Into a file's buffer: the line feed and the blanks in place.
        std::size_t blanks = curind > 0 ? static_cast<std::size_t>(curind) : 0;
        ZatText& t = *static_cast<ZatText*>(sink->destinfo);
        if (t.capacity - t.size < 1 + blanks)
            ZATGrowText(t, 1 + blanks);
        char* at = t.data + t.size;
        *at = '\n';
        std::memset(at + 1, ' ', blanks);
        t.size += 1 + blanks;
        return;
    }
    static char const line[] = "\n                                                               "
                               "                                                                 ";
    constexpr int run = sizeof line - 2;  // the blanks after the line feed
    int left = curind > 0 ? curind : 0;
    int first = left < run ? left : run;
    sink->PrintText(sink, line, static_cast<std::size_t>(1 + first));
    for (left -= first; left > 0; left -= run)
        sink->PrintText(sink, line + 1, static_cast<std::size_t>(left < run ? left : run));
}

void IndentSetStep(int step) { indstep = step; }
