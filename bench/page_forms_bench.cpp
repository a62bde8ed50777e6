// The page view's forms against the script calls they make: a page of N
// forms of ten elements each, every kind among them (a select with its
// three sources of options, radio groups of two buttons, one checked),
// drawn through the recording stand-in, then its own recorded calls
// replayed on the same procedures, alternately in the same run.
#include "replay.h"

#include <string>

namespace {

// ::bench::page: a page whose frame holds n forms.
std::string formsModel(long n)
{
    return "source [file join $::testSupportDir .. views page fmlib.tcl]\n"
           "::rec::answer ::vlDraw::getSimpleName { return name }\n"
           "lassign [::fm::onPage] page frame form\n"
           "set ::bench::page $page\n"
           "for {set i 0} {$i < " + std::to_string(n) + "} {incr i} {\n"
           "  if {$i} { set form [::fm::form $frame] }\n"
           "  ::c::setValue_internal [::pg::attr $form action] $page\n"
           "  foreach kind {Text Password TextArea Checkbox Select RadioGroup Text Checkbox Select RadioGroup} {\n"
           "    set e [::fm::element $form $kind label $kind$i description d]\n"
           "    if {$kind eq {Select}} { foreach o {Constant DataSource PHPScript} { ::fm::option $e $o } }\n"
           "    if {$kind eq {RadioGroup}} {\n"
           "      ::fm::button $e\n"
           "      ::c::setValue_internal [::pg::attr $e checked] [::fm::button $e]\n"
           "    }\n"
           "  }\n"
           "}\n";
}

void BM_PageViewFormsAgainstTheirCalls(benchmark::State& state)
{
    if (bench::eval(state, "namespace eval ::bench {}; " + formsModel(state.range(0))))
        bench::runAgainstCalls(state, "::c::startProcessor_webPageView $::bench::page",
                               static_cast<double>(state.range(0)), "form");
}
BENCHMARK(BM_PageViewFormsAgainstTheirCalls)->Arg(100)->Arg(1000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
