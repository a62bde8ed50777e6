// The working values the layout roles thread through one run of a drawing
// view: the chains that all its lists share and the layout records it makes.
#ifndef WEBVL_VIEWCORE_VP_RUN_H
#define WEBVL_VIEWCORE_VP_RUN_H

#include "runtime/vl_value.h"
#include "viewcore/drawing/vis_container_interface.h"
#include "viewcore/drawing/vis_container_position.h"
#include "viewcore/drawing/vis_drawing.h"
#include "viewcore/drawing/vis_drawing_trafo.h"

#include <obstack.h>

#include <deque>
#include <memory>
#include <vector>

// One per view run, held by the view's run context. A flowed slot sets a
// chain's start value before visiting its list and reads the end value
// after; an element whose own subtree runs a list on the same chain saves
// the incoming value first and resumes from the saved copy. Distributed
// lists keep their running values in the list object.
class VPRun {
public:
    VPRun() = default;
    VPRun(VPRun const&) = delete;
    VPRun& operator=(VPRun const&) = delete;
    ~VPRun();

    int numberChain = 0;               // running element number of a flowed list
    VLList flowChain1;                 // text flow state of the size pass
    VLList flowChain2;                 // text flow state of the place pass
    VLList flowListEnd;                // flow state at the end of a flowed slot's list

    // Records that parents and engine point at until the run ends; the
    // addresses stay valid.
    VisContainerInterface2* newInterface(VisIntVector preferedSize, VLObjectPointer const& handle);
    VisContainerPosition2* newPosition(VisContainerInterface2* element, char const* containerName);
    VisDrawingTrafo* keep(std::unique_ptr<VisDrawingTrafo> trafo);
    // A new transformation of drawing, kept the same way: made in place in
    // the run's store (whose chunks the runs after reuse), one piece with
    // its lists, laid out in the order the run makes them.
    VisDrawingTrafo* newTrafo(VisDrawing& drawing);

private:
    std::deque<VisContainerInterface2> interfaces;
    std::deque<VisContainerPosition2> positions;
    std::vector<std::unique_ptr<VisDrawingTrafo>> trafos;
    struct obstack store;
    bool storeBegun = false;
    std::vector<VisDrawingTrafo*> made;  // in the store
};

#endif
