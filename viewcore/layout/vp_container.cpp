// The optional slot's size, column width, place and insertion point; an
// empty slot stands in for its missing child with a 10 x 10 square.
#include "viewcore/layout/vp_container.h"

#include "viewcore/callbacks/callbacks.h"

namespace {
int const insertionPointSize = 10;
int const insertionPointPad = 0;
}  // namespace

void VPContainer::size(int anElementCount, VLPoint const& childPreferedSize)
{
    elementCount = anElementCount;
    showInsertionPoint = elementCount == 0;
    box.pad = VLPoint(0, 0);
    box.size(showInsertionPoint ? VLPoint(insertionPointSize, insertionPointSize) : childPreferedSize);
}

void VPContainer::recordWidth(VLHashtable& columnWidths, char const* columnName) const
{
    columnWidths.setMax(VLString(columnName), box.oPreferedSize.getX());
}

void VPContainer::place(VLPoint const& oPosition, VLPoint const& oActualSize, VLObjectPointer const& handle)
{
    box.place(oPosition, oActualSize);
    box.drawBackground(handle);
}

void VPContainer::drawInsertionPoint(VLObjectPointer const& attributeHandle) const
{
    if (!showInsertionPoint)
        return;
    VLRegion region = VLRegion(box.iPosition, box.iActualSize).shrink(VLPoint(insertionPointPad, insertionPointPad));
    vlCreateInsertionPoint(attributeHandle, region);
}
