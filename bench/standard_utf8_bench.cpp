// The conversion of a printed file to standard UTF-8 at two sizes: a
// paragraph of n characters above U+FFFF (Tcl's two surrogates each, one
// ASCII letter between them) and of n bytes that are no UTF-8 (a lone FF
// each, the letter between them), printed through the stream entry into
// /dev/null. The time per character is flat where the conversion is
// linear: compare n = 40 000 with n = 160 000 (4x the input).
#include "codegen/zat.h"
#include "codegen/zat_output.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

std::string paragraph(long n, char const* unit)
{
    std::string text = "<p>";
    for (long i = 0; i < n; ++i) {
        text += unit;
        text += 'x';
    }
    return text + "</p>\n";
}

void convert(benchmark::State& state, char const* unit)
{
    long const n = state.range(0);
    std::string const text = paragraph(n, unit);
    std::FILE* sink = std::fopen("/dev/null", "w");
    _SZAT0* root = ZATAsIs(text.c_str());
    for (auto _ : state)
        ZATOutFPtr(sink, root);
    std::fclose(sink);
    state.SetItemsProcessed(state.iterations() * n);
}

// "\xED\xA0\xBD\xED\xB8\x80" is U+1F600 in Tcl's form.
void BM_StandardUtf8Surrogates(benchmark::State& state) { convert(state, "\xED\xA0\xBD\xED\xB8\x80"); }
void BM_StandardUtf8IllFormed(benchmark::State& state) { convert(state, "\xFF"); }

}  // namespace

BENCHMARK(BM_StandardUtf8Surrogates)->ArgName("n")->Arg(40000)->Arg(160000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StandardUtf8IllFormed)->ArgName("n")->Arg(40000)->Arg(160000)->Unit(benchmark::kMicrosecond);
