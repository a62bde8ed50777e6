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
    int alignX = ALIGN_SCALE;
    int alignY = ALIGN_SCALE;
    VLPoint iFullPosition;                   // the place inside the padding
    VLPoint iActualSize, iPosition;          // the content's aligned size and position
    VLString bgOutlineColor, bgFillColor, bgStipple;  // background; empty for none

    // Made from the place when asked, as few users ask (after place()):
    // the place given, the size of the place inside the padding, the
    // content's aligned region, and that region grown back by the padding.
    VLPoint oPosition() const { return VLPoint(given[0], given[1]); }  // the place the parent gives
    VLPoint oActualSize() const { return VLPoint(given[2], given[3]); }
    VLPoint iFullActualSize() const { return VLPoint(fullSize[0], fullSize[1]); }
    VLRegion iActualRegion() const { return VLRegion(region[0], region[1], region[2], region[3]); }
    VLPoint oFinalPosition() const;
    VLPoint oFinalSize() const;

    // Sizes, bottom-up: the content's size and the padded size.
    void size(VLPoint const& content);
    // Places, top-down: the content's region inside the given place.
    void place(VLPoint const& position, VLPoint const& actualSize);
    // A view's root element: at (10, 10) with the size it asks for.
    void placeTop();
    // The background rectangle "rect" around the final region, when a fill
    // or an outline colour is set.
    void drawBackground(VLObjectPointer const& handle) const;

private:
    // The outer place: position x, y, then width, height.
    void outer(int* o) const;
    // What place() was given (position, size) and worked out: the padding,
    // the size inside it and the corners of the aligned region.
    int given[4] = {0, 0, 0, 0}, padding[2] = {0, 0}, fullSize[2] = {0, 0}, region[4] = {0, 0, 0, 0};
};

#endif
