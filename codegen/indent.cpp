// The indentation operations behind NL, +I and -I; the blanks appear at
// the next line break, printed through the sink in runs of blanks.
#include "codegen/indent.h"

#include "codegen/zat_output.h"

int curind = 0;
int indstep = 3;

void IndentIncr(ZatFilePtr) { curind += indstep; }

void IndentDecr(ZatFilePtr) { curind -= indstep; }

void IndentNewLine(ZatFilePtr sink)
{
    static char const blanks[] = "                                                                "
                                 "                                                                ";
    constexpr int run = sizeof blanks - 1;
    sink->PrintChar(sink, '\n');
    for (int left = curind; left > 0; left -= run)
        sink->PrintString(sink, left >= run ? blanks : blanks + run - left);
}

void IndentSetStep(int step) { indstep = step; }
