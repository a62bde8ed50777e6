// The style sheet and navigation-bar views against the script calls they
// make: a style sheet of N blocks of 10 pairs and a navigation bar of N
// entries drawn through the recording stand-in, then the run's own recorded
// calls replayed on the same procedures, alternately in the same run.
#include "replay.h"

#include <string>

namespace {

std::string const kHelpers = "source [file join $::testSupportDir .. views style stylib.tcl]\n"
                             "namespace eval ::bench {}\n";

// ::bench::top: a style sheet of n custom blocks, each of 10 pairs with a
// family value.
std::string styleSheet(long n)
{
    return kHelpers + "set ::bench::top [::c::StyleSheet_new]\n"
                      "for {set i 0} {$i < " + std::to_string(n) + "} {incr i} {\n"
                      "  set b [::sv::add $::bench::top custom [::sv::new CustomStyleSheetBlock name b$i]]\n"
                      "  for {set j 0} {$j < 10} {incr j} {\n"
                      "    set p [::sv::add $b pairs [::sv::new StyleSheetPair category Font attribute font-family]]\n"
                      "    ::sv::add $p value [::sv::new FamilyValue family Arial]\n"
                      "  }\n"
                      "}\n";
}

// ::bench::top: a navigation bar at the top with n entries, each leading
// to a page of its own.
std::string navigationBar(long n)
{
    return kHelpers + "set ::bench::top [::sv::new NavigationBar alignment top]\n"
                      "for {set i 0} {$i < " + std::to_string(n) + "} {incr i} {\n"
                      "  set page [::sv::new WebPage title p$i]\n"
                      "  ::sv::name $page p$i\n"
                      "  ::sv::add $::bench::top elements [::sv::new NavigationBarElement target $page]\n"
                      "}\n";
}

void againstItsCalls(benchmark::State& state, std::string const& model, char const* view, char const* unit)
{
    if (bench::eval(state, model))
        bench::runAgainstCalls(state, std::string("::c::startProcessor_") + view + " $::bench::top",
                               static_cast<double>(state.range(0)), unit);
}

void BM_StyleSheetAgainstItsCalls(benchmark::State& state)
{
    againstItsCalls(state, styleSheet(state.range(0)), "stylesheetView", "block");
}
BENCHMARK(BM_StyleSheetAgainstItsCalls)->Arg(100)->Arg(1000)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_NavigationBarAgainstItsCalls(benchmark::State& state)
{
    againstItsCalls(state, navigationBar(state.range(0)), "navigationBarView", "entry");
}
BENCHMARK(BM_NavigationBarAgainstItsCalls)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
