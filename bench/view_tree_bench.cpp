// Building and walking the rootView and codeGen trees of a generated model
// with 1 000 and 10 000 pages (each page with a formal parameter and a frame
// holding a heading and a paragraph of two fragments): time and store bytes
// per node, and the growth from the smaller to the larger model in the same
// run (1.0 = linear). A run is the start method: release the previous tree,
// build, put the view root on top, walk every visit of every node, calling
// the scripts' procedures of the recording stand-in (without a log); the
// previous tree is released before the clock starts. Times are the thread's
// CPU time; the first run of each model (where the root view pushes the
// boxes apart and writes their positions back) is not counted.
#include "model/model.h"
#include "replay.h"
#include "test_interp.h"
#include "tests/viewcore/model_fixture.h"
#include "viewcore/tree/grammar.h"
#include "viewcore/tree/tree_store.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace {

using viewtest::add;

MERoot* makeModel(long pages)
{
    Model_Init();
    auto* root = new MERoot();
    auto* app = add(root->getAttr_webApp(), new MEWebApplication());
    auto* zone = add(app->getAttr_webZone(), new MERootWebZone());
    add(app->getAttr_navigationBar(), new MENavigationBar());
    add(app->getAttr_styleSheet(), new MEStyleSheet());
    add(app->getAttr_meta(), new MEMetaInformation());
    add(app->getAttr_database(), new MEDataBase());
    for (long i = 0; i < pages; ++i) {
        auto* page = add(zone->getAttr_webTargets(), new MEWebPage());
        auto* param = add(page->getAttr_formalParameter(), new MEWebNodeFormalParam());
        add(param->getAttr_type(), new MEDBInteger());
        auto* frame = add(page->getAttr_frame(), new MEFrame());
        add(frame->getAttr_components(), new MEHeading());
        auto* para = add(frame->getAttr_components(), new MEParagraph());
        add(para->getAttr_fragments(), new METextFragment());
        add(para->getAttr_fragments(), new METextFragment());
    }
    return root;
}

MERoot* treeModel(long pages)
{
    static std::map<long, MERoot*> models;
    MERoot*& m = models[pages];
    if (!m)
        m = makeModel(pages);
    return m;
}

long countNodes(NODEPTR n)
{
    if (!n)
        return 0;
    vt::RuleInfo const& info = vt::RULES[n->_prod];
    long count = 1;
    if (info.children && info.kind != vt::RuleKind::end) {
        NODEPTR children[16];
        int k = info.children(n, children);
        for (int i = 0; i < k; ++i)
            count += countNodes(children[i]);
    }
    return count;
}

struct Run {
    double seconds;
    long nodes;
    double bytes;
};

// The scripts that both walks call (the root view's drawing procedures, the
// code generator's questions): the recording stand-in, loaded afresh by
// each benchmark so that it measures the same alone as after another one,
// answering without a log and naming no output directory, so that the code
// generator writes no file. False, the state skipped, when it fails.
bool loadStandIn(benchmark::State& state)
{
    std::string const error = vltest::eval(
        "source [file join $::testSupportDir recorder.tcl]\n"
        "::rec::logging 0\n"
        "set ::rec::outputDirectory {}");
    if (error.empty())
        return true;
    state.SkipWithError(error.c_str());
    return false;
}

Run run(bool codeGen, long pages)
{
    MERoot* root = treeModel(pages);
    FreeTree();  // the previous tree is released outside the timed part
    double const start = bench::cpuNow();
    if (codeGen)
        root->startProcessor_codeGen();
    else
        root->startProcessor_rootView();
    double const end = bench::cpuNow();
    double bytes = static_cast<double>(vt::treeStoreBytes());
    // Count the tree's nodes outside the timed part.
    NODEPTR tree = codeGen ? root->getTreeNode_codeGen() : root->getTreeNode_rootView();
    return {end - start, countNodes(tree), bytes};
}

void BM_ViewTreeBuildAndWalk(benchmark::State& state)
{
    bool const codeGen = state.range(0) != 0;
    long const pages = state.range(1);
    if (!loadStandIn(state))
        return;
    run(codeGen, pages);  // uncounted: the root view's first run places the boxes
    double seconds = 0, nodes = 0, bytes = 0;
    for (auto _ : state) {
        Run r = run(codeGen, pages);
        seconds += r.seconds;
        nodes += r.nodes;
        bytes += r.bytes;
    }
    state.SetLabel(codeGen ? "codeGen" : "rootView");
    state.counters["ns_per_node"] = seconds * 1e9 / nodes;
    state.counters["bytes_per_node"] = bytes / nodes;
    state.counters["nodes"] = nodes / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ViewTreeBuildAndWalk)
    ->Args({0, 1000})
    ->Args({0, 10000})
    ->Args({1, 1000})
    ->Args({1, 10000})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// Per-node time of the 10 000-page run over that of the 1 000-page run.
void BM_ViewTreeGrowth(benchmark::State& state)
{
    bool const codeGen = state.range(0) != 0;
    if (!loadStandIn(state))
        return;
    run(codeGen, 1000);  // uncounted, as above
    run(codeGen, 10000);
    double small = 0, large = 0;
    for (auto _ : state) {
        Run s = run(codeGen, 1000);
        Run l = run(codeGen, 10000);
        small += s.seconds / s.nodes;
        large += l.seconds / l.nodes;
    }
    state.SetLabel(codeGen ? "codeGen" : "rootView");
    state.counters["time_ratio_per_node"] = large / small;
}
BENCHMARK(BM_ViewTreeGrowth)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
