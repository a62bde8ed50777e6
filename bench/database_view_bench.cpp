// The database view against the script calls it makes: a generated
// database of N data sources (tables of three typed columns; every fourth
// a filter of the table before it, with a parameter, a projected column and
// a condition) and N / 4 updates of tables, each with a value and a
// condition, drawn through the recording stand-in; then its own recorded
// calls replayed on the same procedures, alternately in the same run. And
// the overlap solver on N tables that all start at one position, against
// the run that follows it. Times are the thread's CPU time.
#include "runtime/vl_value.h"
#include "test_interp.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

// The thread's CPU time in seconds: the machine's other work does not count.
double cpuNow()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
double seconds(double from) { return cpuNow() - from; }

bool eval(benchmark::State& state, std::string const& script)
{
    if (Tcl_EvalEx(vltest::interpreter(), script.c_str(), -1, TCL_EVAL_GLOBAL) == TCL_OK)
        return true;
    state.SkipWithError(Tcl_GetStringResult(vltest::interpreter()));
    return false;
}

// ::bench::db: a database of n data sources on a grid at the given
// spacing (0: all at one position) and n / 4 updates.
std::string model(long n, int spacing)
{
    return "source [file join $::testSupportDir .. views database dblib.tcl]\n"
           "set ::bench::db [::db::database userName u hostName h port 3306]\n"
           "set s " + std::to_string(spacing) + "\n"
           "set tables {}\n"
           "for {set i 0} {$i < " + std::to_string(n) + "} {incr i} {\n"
           "  set pos [list [expr {$s * 2 * ($i % 40)}] [expr {$s * ($i / 40)}]]\n"
           "  if {$i % 4 == 3} {\n"
           "    set f [::db::add $::bench::db dataSources [::db::new DataSourceProjectionFilter name f$i position $pos"
           "      sourceDataSource [lindex $tables end]]]\n"
           "    set p [::db::add $f formalParameters [::db::new DataSourceFormalParam name p]]\n"
           "    ::db::add $p type [::c::DBInteger_new]\n"
           "    ::db::add $f projectionColumns [::db::new ColumnProjection column $c]\n"
           "    set b [::db::add $f condition [::db::new BinaryExpression operator =]]\n"
           "    ::db::add $b leftOperand [::db::new ColumnValueExpression column $c]\n"
           "    ::db::add $b rightOperand [::db::new ParameterValueExpression parameter $p]\n"
           "    continue\n"
           "  }\n"
           "  set t [::db::add $::bench::db dataSources [::db::new DataSourceDB name t$i position $pos]]\n"
           "  lappend tables $t\n"
           "  foreach {name type} {id DBInteger name DBString born DBDate} {\n"
           "    set c [::db::add $t columns [::db::new DBColumn name $name]]\n"
           "    ::db::add $c type [::c::${type}_new]\n"
           "  }\n"
           "}\n"
           "for {set i 0} {$i < " + std::to_string(n / 4) + "} {incr i} {\n"
           "  set pos [list [expr {$s * 3 * ($i % 40)}] [expr {$s * 2 * ($i / 40)}]]\n"
           "  set u [::db::add $::bench::db dataSourceModifications [::db::new DataSourceUpdate name u$i position $pos"
           "    targetDataSource [lindex $tables $i]]]\n"
           "  set v [::db::add $u values [::db::new DataSourceValue column $c]]\n"
           "  ::db::add $v expression [::db::new ConstantExpression value 1]\n"
           "  ::db::add $u conditions [::db::new ConstantExpression value 0]\n"
           "}\n";
}

void BM_DataBaseViewAgainstItsCalls(benchmark::State& state)
{
    Tcl_Interp* interp = vltest::interpreter();
    if (!eval(state, "namespace eval ::bench {}; " + model(state.range(0), 150)))
        return;
    if (!eval(state, "::c::startProcessor_dataBaseView $::bench::db; ::rec::reset"))
        return;
    if (!eval(state, "::c::startProcessor_dataBaseView $::bench::db"))
        return;
    std::vector<VLValue> recorded;
    {
        VLList log(Tcl_GetVar2Ex(interp, "::rec::log", nullptr, TCL_GLOBAL_ONLY));
        for (int i = 0; i < log.getLength(); ++i)
            recorded.push_back(log.getIndex(i));
    }
    eval(state, "::rec::reset");
    VLValue run(Tcl_NewStringObj("::c::startProcessor_dataBaseView $::bench::db", -1));
    double view = 0, replay = 0;
    for (auto _ : state) {
        double start = cpuNow();
        run.eval();
        view += seconds(start);
        eval(state, "::rec::reset");
        start = cpuNow();
        for (VLValue const& call : recorded)
            call.eval();
        replay += seconds(start);
        eval(state, "::rec::reset");
    }
    double boxes = static_cast<double>(state.iterations()) * static_cast<double>(state.range(0) + state.range(0) / 4);
    state.counters["view_us_per_box"] = view * 1e6 / boxes;
    state.counters["calls_us_per_box"] = replay * 1e6 / boxes;
    state.counters["calls_per_box"] =
        static_cast<double>(recorded.size()) / static_cast<double>(state.range(0) + state.range(0) / 4);
    state.counters["view_over_calls"] = view / replay;
}
BENCHMARK(BM_DataBaseViewAgainstItsCalls)->Arg(200)->Arg(2000)->Iterations(5)->Unit(benchmark::kMillisecond);

// Every box at (0, 0): the first run's solver pushes them apart and writes
// the positions back; the next run draws the same boxes with nothing left
// to push. Their ratio is the cost of the pushes.
void BM_DataBaseViewSolver(benchmark::State& state)
{
    if (!eval(state, "namespace eval ::bench {}; " + model(state.range(0), 0)))
        return;
    VLValue run(Tcl_NewStringObj("::c::startProcessor_dataBaseView $::bench::db", -1));
    double pushing = 0, placed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        eval(state, "foreach b [concat [::c::getSubElements [::db::attr $::bench::db dataSources]]"
                    " [::c::getSubElements [::db::attr $::bench::db dataSourceModifications]]] {"
                    " ::c::setValue_internal [::db::attr $b position] {0 0} }"
                    "; ::rec::reset");
        state.ResumeTiming();
        double start = cpuNow();
        run.eval();
        pushing += seconds(start);
        state.PauseTiming();
        eval(state, "::rec::reset");
        state.ResumeTiming();
        start = cpuNow();
        run.eval();
        placed += seconds(start);
    }
    state.counters["solving_over_placed"] = pushing / placed;
    state.counters["placed_us_per_box"] =
        placed * 1e6 / static_cast<double>(state.range(0) + state.range(0) / 4) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DataBaseViewSolver)->Arg(200)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
