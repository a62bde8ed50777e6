// The page view and the global-frame view against the script calls they
// make (bench/replay.h): a page whose frame holds N components, and a global
// frame that holds the same directly: paragraphs (a plain and a linked text
// fragment, an output element and an image), headings, frame references
// and tables of two by two cells, each cell a frame, in turn.
#include "replay.h"

namespace {

// ::bench::page and ::bench::frame, each with n components.
std::string pageModel(long n)
{
    return "namespace eval ::bench {}\n"
           "source [file join $::testSupportDir .. views page pglib.tcl]\n"
           "::rec::answer ::vlDraw::getRelativeName { return target }\n"
           "proc ::bench::fill {owner n target} {\n"
           "  for {set i 0} {$i < $n} {incr i} {\n"
           "    switch [expr {$i % 4}] {\n"
           "      0 {\n"
           "        set p [::pg::add $owner components [::c::Paragraph_new]]\n"
           "        ::pg::add $p fragments [::pg::new TextFragment value \"text $i\"]\n"
           "        set t [::pg::add $p fragments [::pg::new TextFragment value link]]\n"
           "        ::c::setValue_internal [::pg::attr $t link] $target\n"
           "        ::pg::add $p fragments [::c::OutputElement_new]\n"
           "        ::pg::add $p fragments [::c::ImageFragment_new]\n"
           "      }\n"
           "      1 { ::pg::heading $owner [expr {$i % 6}] \"heading $i\" }\n"
           "      2 {\n"
           "        set r [::pg::add $owner components [::c::FrameRef_new]]\n"
           "        ::c::setValue_internal [::pg::attr $r frame] $target\n"
           "      }\n"
           "      3 {\n"
           "        set t [::pg::add $owner components [::c::Table_new]]\n"
           "        set columns [list [::pg::add $t columns [::c::TableColumn_new]]"
           " [::pg::add $t columns [::c::TableColumn_new]]]\n"
           "        foreach row {0 1} {\n"
           "          set r [::pg::add $t rows [::c::TableRow_new]]\n"
           "          foreach k $columns {\n"
           "            set c [::pg::add $r cells [::c::TableCell_new]]\n"
           "            ::c::setValue_internal [::pg::attr $c columnRef] $k\n"
           "            ::pg::add $c content [::c::Frame_new]\n"
           "          }\n"
           "        }\n"
           "      }\n"
           "    }\n"
           "  }\n"
           "}\n"
           "set target [::pg::globalFrame]\n"
           "set ::bench::page [::pg::page title Home]\n"
           "::bench::fill [::pg::frameOf $::bench::page] " + std::to_string(n) + " $target\n"
           "set ::bench::frame [::pg::globalFrame]\n"
           "::bench::fill $::bench::frame " + std::to_string(n) + " $target\n";
}

void BM_PageViewAgainstItsCalls(benchmark::State& state)
{
    if (bench::eval(state, pageModel(state.range(0))))
        bench::runAgainstCalls(state, "::c::startProcessor_webPageView $::bench::page",
                               static_cast<double>(state.range(0)), "component");
}
BENCHMARK(BM_PageViewAgainstItsCalls)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_GlobalFrameViewAgainstItsCalls(benchmark::State& state)
{
    if (bench::eval(state, pageModel(state.range(0))))
        bench::runAgainstCalls(state, "::c::startProcessor_globalFrameView $::bench::frame",
                               static_cast<double>(state.range(0)), "component");
}
BENCHMARK(BM_GlobalFrameViewAgainstItsCalls)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
