// How a sub-element sits in its container along one axis: the advice codes
// and the definition that carries a buoy coordinate with them.
#ifndef WEBVL_VIEWCORE_VIS_ALIGNMENT_H
#define WEBVL_VIEWCORE_VIS_ALIGNMENT_H

#include <cassert>

// A code set of its own, never mixed with the ALIGN_... codes of VLRegion.
enum VisAlignmentAdvice : int {
    VisAlignLeft = -1,    // at the container's start, at its preferred size
    VisAlignTop = -1,
    VisAlignCenter = 0,   // centred, at its preferred size
    VisAlignRight = 1,    // at the container's end, at its preferred size
    VisAlignBottom = 1,
    VisAlignScale = 2,    // stretched or shrunk to fill the container
    VisAlignBuoy = 3,     // the element's alignment point on the buoy point
};

struct VisAlignmentDefinition {
    // Any advice but VisAlignBuoy, which needs its coordinate.
    VisAlignmentDefinition(VisAlignmentAdvice t) : type(t), value(0) { assert(t!=VisAlignBuoy); }
    VisAlignmentDefinition(VisAlignmentAdvice t, int aValue) : type(t), value(aValue) {}

    VisAlignmentAdvice type;
    int value;  // the buoy coordinate; used with VisAlignBuoy only
};

#endif
