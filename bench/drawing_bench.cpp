// The drawing engine against the calls it makes: fitting and drawing 10 000
// boxes through the recording stand-in, then replaying the recorded
// createObject calls on the same procedures, alternately in the same run.
#include "bench_support.h"
#include "runtime/vl_handle.h"
#include "test_interp.h"
#include "viewcore/drawing/vis_container_position.h"
#include "viewcore/drawing/vis_vector_drawing.h"
#include "viewcore/drawing/vis_vector_drawing_trafo.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

// A page-like box: an outline, a rule under the title, a title band that
// fits its text, and a list band that stretches with the box.
class BoxDrawing : public VisVectorDrawing {
public:
    void draw() override
    {
        VisAlignmentDefinition center(VisAlignCenter), scale(VisAlignScale), top(VisAlignTop);
        figure(5, "line", "-fill black -width 1");
        point(0, 0);
        point(100, 0);
        point(100, 50);
        point(0, 50);
        point(0, 0);
        figure(2, "line", "-fill gray");
        point(0, 20);
        point(100, 20);
        stretchX(10, 90, 0, 1);
        stretchY(5, 15, 0, 1);
        stretchY(25, 45, 1, 1);
        container("title", 5, 5, 95, 15, center, center);
        container("list", 5, 25, 95, 45, scale, top);
    }
};

BoxDrawing boxDrawing;

void evalOrFail(benchmark::State& state, char const* script)
{
    if (Tcl_EvalEx(vltest::interpreter(), script, -1, TCL_EVAL_GLOBAL) != TCL_OK)
        state.SkipWithError(Tcl_GetStringResult(vltest::interpreter()));
}

// What a view does per box: a transformation with the box's handle, its
// title handed over, expanded, placed side by side, drawn.
void drawBoxes(std::vector<Tclinter_Object> const& nodes)
{
    int x = 10;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        VLObjectPointer node(const_cast<Tclinter_Object*>(&nodes[i]));
        VisContainerInterface2 title(VisIntVector(60 + static_cast<int>(i % 7) * 10, 14), node);
        VisContainerPosition2 inTitle(&title, "title");
        std::unique_ptr<VisDrawingTrafo> trafo = boxDrawing.getDrawingTrafo();
        trafo->nodePtr = node;
        trafo->setSubElements(ConsVisContainerPosition2PtrList(&inTitle, nullptr));
        VisContainerInterface2* box = trafo->expand();
        box->position = VisIntVector(x, 10);
        box->size = box->preferedSize;
        box->align = VisIntVector(VisAlignLeft, VisAlignTop);
        trafo->draw(0, VLObjectPointer(static_cast<Tclinter_Object*>(nullptr)));
        x += box->size.x + 10;
    }
}

void BM_DrawingEngineAgainstItsCalls(benchmark::State& state)
{
    Tcl_Interp* interp = vltest::interpreter();
    evalOrFail(state, "source [file join $::testSupportDir recorder.tcl]; ::rec::reset");
    std::vector<Tclinter_Object> nodes(static_cast<std::size_t>(state.range(0)));

    // The calls to replay: those of one engine run, as the lists it evaluated.
    drawBoxes(nodes);
    std::vector<VLValue> recorded;
    {
        VLList log(Tcl_GetVar2Ex(interp, "::rec::log", nullptr, TCL_GLOBAL_ONLY));
        for (int i = 0; i < log.getLength(); ++i)
            recorded.push_back(log.getIndex(i));
    }
    // Only the recording run logs: the stand-in's procedures are their
    // answers alone in the engine's runs and the replays.
    evalOrFail(state, "::rec::reset; ::rec::logging 0");

    double engine = 0, replay = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        drawBoxes(nodes);
        engine += bench::secondsSince(start);

        start = std::chrono::steady_clock::now();
        for (VLValue const& call : recorded)
            call.eval();
        replay += bench::secondsSince(start);
    }
    evalOrFail(state, "::rec::logging 1");
    double boxes = static_cast<double>(state.iterations()) * static_cast<double>(nodes.size());
    state.counters["engine_ns_per_box"] = engine * 1e9 / boxes;
    state.counters["calls_ns_per_box"] = replay * 1e9 / boxes;
    state.counters["calls_per_box"] = static_cast<double>(recorded.size()) / static_cast<double>(nodes.size());
    // What the engine adds to the cost of the calls themselves.
    state.counters["engine_over_calls"] = engine / replay;
}
BENCHMARK(BM_DrawingEngineAgainstItsCalls)->Arg(10000)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
