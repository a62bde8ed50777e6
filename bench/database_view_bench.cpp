// The database view against the script calls it makes: a generated
// database of N data sources (tables of three typed columns; every fourth
// a filter of the table before it, with a parameter, a projected column and
// a condition) and N / 4 updates of tables, each with a value and a
// condition, drawn through the recording stand-in; then its own recorded
// calls replayed on the same procedures, alternately in the same run. And
// the overlap solver on N tables that all start at one position, against
// the run that follows it. Times are the thread's CPU time.
#include "replay.h"

#include <string>

namespace {

// ::bench::db: a database of n data sources on a grid at the given
// spacing (0: all at one position) and n / 4 updates.
std::string dataBaseModel(long n, int spacing)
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
    if (bench::eval(state, "namespace eval ::bench {}; " + dataBaseModel(state.range(0), 150)))
        bench::runAgainstCalls(state, "::c::startProcessor_dataBaseView $::bench::db",
                               static_cast<double>(state.range(0) + state.range(0) / 4), "box");
}
BENCHMARK(BM_DataBaseViewAgainstItsCalls)->Arg(200)->Arg(2000)->Iterations(5)->Unit(benchmark::kMillisecond);

// Every box at (0, 0): the first run's solver pushes them apart and writes
// the positions back; the next run draws the same boxes with nothing left
// to push. Their ratio is the cost of the pushes.
void BM_DataBaseViewSolver(benchmark::State& state)
{
    if (!bench::eval(state, "namespace eval ::bench {}; " + dataBaseModel(state.range(0), 0)))
        return;
    VLValue run(Tcl_NewStringObj("::c::startProcessor_dataBaseView $::bench::db", -1));
    double pushing = 0, placed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::eval(state, "foreach b [concat [::c::getSubElements [::db::attr $::bench::db dataSources]]"
                    " [::c::getSubElements [::db::attr $::bench::db dataSourceModifications]]] {"
                    " ::c::setValue_internal [::db::attr $b position] {0 0} }"
                    "; ::rec::reset");
        state.ResumeTiming();
        double start = bench::cpuNow();
        run.eval();
        pushing += bench::cpuNow() - start;
        state.PauseTiming();
        bench::eval(state, "::rec::reset");
        state.ResumeTiming();
        start = bench::cpuNow();
        run.eval();
        placed += bench::cpuNow() - start;
    }
    state.counters["solving_over_placed"] = pushing / placed;
    state.counters["placed_us_per_box"] =
        placed * 1e6 / static_cast<double>(state.range(0) + state.range(0) / 4) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DataBaseViewSolver)->Arg(200)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
