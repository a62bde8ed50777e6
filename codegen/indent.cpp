// The indentation operations behind NL, +I and -I; the blanks appear at
// the next line break, printed one character at a time through the sink.
#include "codegen/indent.h"

#include "codegen/zat_output.h"

int curind = 0;
int indstep = 3;

void IndentIncr(ZatFilePtr) { curind += indstep; }

void IndentDecr(ZatFilePtr) { curind -= indstep; }

void IndentNewLine(ZatFilePtr sink)
{
    sink->PrintChar(sink, '\n');
    for (int i = 0; i < curind; ++i)
        sink->PrintChar(sink, ' ');
}

void IndentSetStep(int step) { indstep = step; }
