// An element drawn with a drawing specification: its transformation sized
// around its sub-elements, then fitted into its box and drawn.
#ifndef WEBVL_VIEWCORE_VP_DRAWN_ELEMENT_H
#define WEBVL_VIEWCORE_VP_DRAWN_ELEMENT_H

#include "viewcore/drawing/vis_drawing.h"
#include "viewcore/drawing/vis_ptr_lists.h"
#include "viewcore/layout/vp_box.h"
#include "viewcore/layout/vp_run.h"

class VisVectorDrawing;

// A frame drawing (VisDrawing::isFrame) makes no transformation: trafo
// stays null and interface is its kept sub-element (null for none), placed
// by draw as the transformation would (a pair's value cell: the style sheet
// at 100 blocks 380.2M -> 375.2M instructions).
struct VPDrawnElement {
    VisDrawingTrafo* trafo = nullptr;           // kept by the run
    VisContainerInterface2* interface = nullptr;  // inside the transformation

    // Sizes: a new transformation of drawing whose figures name handle,
    // holding the sub-elements, expanded; returns the preferred size, the
    // content size of the element's box.
    VLPoint expand(VPRun& run, VisDrawing& drawing, VLObjectPointer const& handle,
                   VisContainerPosition2PtrList subElements);
    // Places: the box's content region becomes the drawing's place (the x of
    // the full place, the y of the aligned one; scaled on both axes), and
    // the drawing is drawn; its sub-elements find their places in their
    // interfaces.
    void draw(VPBox const& box);

private:
    VLPoint expandFrame(VisVectorDrawing& drawing, VisContainerPosition2PtrList subElements);
};

#endif
