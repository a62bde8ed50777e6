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

#include <cstddef>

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
    // addresses stay valid. They are made in the run's store, in the order
    // the run makes them, on chunks that the runs after reuse.
    VisContainerInterface2* newInterface(VisIntVector preferedSize, VLObjectPointer const& handle);
    VisContainerPosition2* newPosition(VisContainerInterface2* element, char const* containerName);
    // A new transformation of drawing, one piece with its lists, or made
    // by the drawing when it has no such piece; the run destroys it.
    VisDrawingTrafo* newTrafo(VisDrawing& drawing);

private:
    // A record of the store that has a destructor is preceded by a link to
    // the one before, and the run's end destroys them from the last: the
    // run's one list of what it destroys.
    struct Destroyed {
        Destroyed* before;
        void (*destroy)(Destroyed*);
    };
    void* piece(std::size_t bytes);
    // A piece of bytes after room for a link, and the record made there
    // linked for destruction.
    Destroyed* linkedPiece(std::size_t bytes);
    void link(Destroyed* d, void (*destroy)(Destroyed*));

    struct obstack store;
    bool storeBegun = false;
    Destroyed* last = nullptr;
};

#endif
