// An optional slot holding at most one child (the select element's options
// cell): an empty slot asks for a small square and shows an insertion point.
#ifndef WEBVL_VIEWCORE_VP_CONTAINER_H
#define WEBVL_VIEWCORE_VP_CONTAINER_H

#include "runtime/vl_value.h"
#include "viewcore/layout/vp_box.h"

// Form conditions are no such slot: each form element holds exactly one
// condition, drawn in its grid cell without an insertion point.
struct VPContainer {
    VPBox box;  // pad (0, 0); the caller sets the alignment
    int elementCount = 0;
    int showInsertionPoint = 0;

    // Sizes: the slot's element count (from its numbering) and its child's
    // outer size, not read when the slot is empty.
    void size(int anElementCount, VLPoint const& childPreferedSize);
    // Raises the slot's column in the form's table of column widths.
    void recordWidth(VLHashtable& columnWidths, char const* columnName) const;
    // Places: the box's steps inside the place the form's columns give; the
    // child's place is then the box's iPosition and iActualSize.
    void place(VLPoint const& oPosition, VLPoint const& oActualSize, VLObjectPointer const& handle);
    // When the slot is empty: an insertion point over its region for the
    // element's model attribute.
    void drawInsertionPoint(VLObjectPointer const& attributeHandle) const;
};

#endif
