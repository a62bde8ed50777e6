// The indentation operations behind NL, +I and -I, and the templates'
// fixed stretches made for an indentation; the blanks appear at the next
// line break, printed through the sink with it in one text.
#include "codegen/indent.h"

int curind = 0;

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

void ZATRunAtDepth(ZatRun& run, int depth)
{
    run.depth = depth;
    run.atDepth.clear();
    std::size_t at = 0;
    for (int i = 0; i < run.count; ++i) {
        ZatBreak const& b = run.breaks[i];
        run.atDepth.append(run.text + at, b.at - at);
        int const blanks = depth + b.steps * indstep;
        run.atDepth.append(1, '\n').append(static_cast<std::size_t>(blanks > 0 ? blanks : 0), ' ');
        at = b.at + 1 + static_cast<std::size_t>(b.steps > 0 ? b.steps * indstep : 0);
    }
    run.atDepth.append(run.text + at, run.size - at);
}
