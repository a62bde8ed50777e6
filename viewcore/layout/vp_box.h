// The box of a drawn element: its size with padding, bottom-up, and its
// content's aligned place inside the place its parent gives, top-down.
#ifndef WEBVL_VIEWCORE_VP_BOX_H
#define WEBVL_VIEWCORE_VP_BOX_H

#include "runtime/geometry.h"
#include "runtime/vl_handle.h"
#include "viewcore/drawing/vis_container_interface.h"

// Points left empty read as (0, 0). Alignment codes are those of
// VLRegion::align; most boxes scale their content on both axes.
struct VPBox {
    VLPoint pad;                    // total padding, half on each side
    VLPoint iPreferedSize;          // what the content wants
    VLPoint oPreferedSize;          // iPreferedSize + pad, asked of the parent
    VLPoint oPosition, oActualSize; // the place the parent gives
    int alignX = ALIGN_SCALE;
    int alignY = ALIGN_SCALE;
    VLPoint iFullPosition, iFullActualSize;  // the place inside the padding
    VLRegion iActualRegion;                  // the content's aligned region
    VLPoint iActualSize, iPosition;          // its size and position
    VLPoint oFinalPosition, oFinalSize;      // that region grown back by the padding
    VLString bgOutlineColor, bgFillColor, bgStipple;  // background; empty for none

    // Sizes, bottom-up: the content's size and the padded size.
    void size(VLPoint const& content);
    // Places, top-down: the content's region inside the given place.
    void place(VLPoint const& position, VLPoint const& actualSize);
    // A view's root element: at (10, 10) with the size it asks for.
    void placeTop();
    // The background rectangle "rect" around the final region, when a fill
    // or an outline colour is set.
    void drawBackground(VLObjectPointer const& handle) const;
};

#endif
