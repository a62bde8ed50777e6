// The parameters of a distributed list slot, one constant per slot of the
// drawing views (viewcore/layout/distributed_lists.tbl).
#ifndef WEBVL_VIEWCORE_VP_LIST_SLOT_H
#define WEBVL_VIEWCORE_VP_LIST_SLOT_H

// Direction or alignment that the view passes at run time.
constexpr int VP_BY_VIEW = -1;

struct VPListSlot {
    char const* view;             // "dataBaseView"
    char const* owner;            // owner symbol after the view's name
    int direction;                // 1 vertical, 2 horizontal, or VP_BY_VIEW
    int elementDistance;          // gap between consecutive elements
    int minWidth;                 // least cross extent
    char const* formElementName;  // container that receives the list; "" none
    int alignX, alignY;           // VLRegion::align codes, or VP_BY_VIEW
    char const* separatorStyle;   // separator line options; "" none
};

#endif
