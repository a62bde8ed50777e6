// The indentation operations behind NL, +I and -I, and the templates'
// fixed stretches made for an indentation; the blanks appear at the next
// line break, printed through the sink with it in one text.
#include "codegen/indent.h"

#include "codegen/standard_utf8.h"

#include <limits>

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

namespace {

// The text of a stretch at an indentation that no template reaches.
std::string otherDepth;

// The stretch's text at indentation depth.
void makeAtDepth(ZatRun const& run, int depth, std::string& out)
{
    out.clear();
    std::size_t at = 0;
    for (int i = 0; i < run.count; ++i) {
        ZatBreak const& b = run.breaks[i];
        out.append(run.text + at, b.at - at);
        int const blanks = depth + b.steps * indstep;
        out.append(1, '\n').append(static_cast<std::size_t>(blanks > 0 ? blanks : 0), ' ');
        at = b.at + 1 + static_cast<std::size_t>(b.steps > 0 ? b.steps * indstep : 0);
    }
    out.append(run.text + at, run.size - at);
}

// The stretches that hold texts made for an indentation.
std::vector<ZatRun*>& indented()
{
    static std::vector<ZatRun*> runs;
    return runs;
}

}  // namespace

void ZATRunToDepth(ZatRun& run)
{
    int const depth = curind;
    run.depth = depth;
    if (depth == 0) {
        run.at = run.text;
        run.atSize = run.size;
        return;
    }
    std::string* text;
    if (depth < 0 || depth % indstep != 0) {
        // Indentations that no template reaches: made anew each time.
        text = &otherDepth;
        makeAtDepth(run, depth, otherDepth);
        run.depth = std::numeric_limits<int>::min();  // an indentation never reached: made again next time
    } else {
        std::size_t const d = static_cast<std::size_t>(depth / indstep);
        if (run.atDepth.empty())
            indented().push_back(&run);
        if (run.atDepth.size() < d)
            run.atDepth.resize(d);
        text = &run.atDepth[d - 1];
        if (text->empty())
            makeAtDepth(run, depth, *text);
    }
    run.at = text->data();
    run.atSize = text->size();
}

bool ZATRunNonstandard(ZatRun& run)
{
    if (run.nonstandard < 0) {
        std::string converted;
        run.nonstandard = standardUtf8(run.text, run.size, converted) ? 1 : 0;
    }
    return run.nonstandard != 0;
}

void ZATForgetIndentedTexts()
{
    for (ZatRun* run : indented()) {
        std::vector<std::string>().swap(run->atDepth);
        run->depth = 0;
        run->at = run->text;
        run->atSize = run->size;
    }
    std::vector<ZatRun*>().swap(indented());
    std::string().swap(otherDepth);
}
