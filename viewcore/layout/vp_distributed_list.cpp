// The distributed list's arithmetic: numbering, required lengths and cross
// extent, the place of each element, its lines, and the list's end line.
#include "viewcore/layout/vp_distributed_list.h"

#include "runtime/coordinate.h"
#include "viewcore/callbacks/callbacks.h"
#include "viewcore/drawing/vis_alignment.h"

#include <cassert>
#include <cstring>

// Lays out a list along one main axis in two passes. After setUp, the elements' preferred sizes
// run through shared chains into one required size, which finishRequire offers as a container;
// place then takes the size actually given, and placeElement derives each element's place and
// separator ends from it for the drawing functions. Direction 1 sets flip, which makes y the main
// axis, while 2 keeps x. The slot is kept by pointer and read again in place, so it must outlive
// that call.
void VPDistributedList::setUp(VPListSlot const& aSlot, int aDirection, int anAlignX, int anAlignY)
{
    slot = &aSlot;
    direction = aSlot.direction == VP_BY_VIEW ? aDirection : aSlot.direction;
    assert(direction == 1 || direction == 2);
    flip = direction == 1;
    elementDistance = aSlot.elementDistance;
    space.pad = elementDistance;
    minWidth = aSlot.minWidth;
    formElementName = aSlot.formElementName;
    box.alignX = aSlot.alignX == VP_BY_VIEW ? anAlignX : aSlot.alignX;
    box.alignY = aSlot.alignY == VP_BY_VIEW ? anAlignY : aSlot.alignY;
    assert(box.alignX >= ALIGN_CENTER && box.alignX <= ALIGN_SCALE);
    assert(box.alignY >= ALIGN_CENTER && box.alignY <= ALIGN_SCALE);
}

void VPDistributedList::startRequire(VPRun& run)
{
    VPSpaceDistrib::startRequire(chains.reqLength);
    maxCross = 0;
}

void VPDistributedList::require(VPRun& run, VPDistributedListElement& e, VLPoint const& elementPreferedSize)
{
    // Needs numbering.elementCount already set, as isLast comes from it and tells the space step
    // whether another element follows.
    e.numbering.ends(numbering.elementCount);
    e.space.require(elementPreferedSize.getX(flip), e.numbering.isLast, space.pad, chains.reqLength);
    maxCross = vlMax(maxCross, elementPreferedSize.getY(flip));
}

VisContainerPosition2* VPDistributedList::finishRequire(VPRun& run)
{
    space.finishRequire(chains.reqLength);
    box.pad = VLPoint(0, 0);
    // The minimum also holds for an empty list, whose maxCross is still 0: with minWidth 20,
    // extents 12 and 15 give 20.
    preferedWidth = vlMax(maxCross, minWidth);
    box.size(VLPoint(flip, space.required, preferedWidth));
    VLPoint asked = box.oPreferedSize;
    containerSubElement = run.newInterface(VisIntVector(asked.getX(), asked.getY()), visNoNode());
    containerSubElement->align = VisIntVector(VisAlignScale, VisAlignScale);
    containerPosition2Ptr = run.newPosition(containerSubElement, formElementName);
    return containerPosition2Ptr;
}

void VPDistributedList::place(VPRun& run)
{
    // Valid only after finishRequire, which creates the container read here.
    VLPoint size = containerSubElement->getSize_point();
    place(run, containerSubElement->getPosition_point(), size);
}

void VPDistributedList::place(VPRun& run, VLPoint const& oPosition, VLPoint const& oActualSize)
{
    box.place(oPosition, oActualSize);
    separatorStyle = VLList(vlWordOf(slot->separatorStyle));
    // Set before any placeElement call, which uses it as the cross extent of every element and
    // separator.
    actualWidth = box.iActualSize.getY(flip);
    space.startDistribute(box.iActualSize.getX(flip), chains.relPos, chains.availableExtraSpace);
}

// On the main and cross coordinates as integers, clamped as the point
// operations clamp them.
void VPDistributedList::placeElement(VPRun&, VPDistributedListElement& e)
{
    e.space.distribute(e.numbering.number, numbering.elementCount, chains.relPos, chains.availableExtraSpace);
    int at[2];
    box.iPosition.readCoords(at, 2);
    int const main = coordFromWide(0LL + at[flip ? 1 : 0] + e.space.relPos), cross = at[flip ? 0 : 1];
    e.oPosition = VLPoint(flip, main, cross);
    e.oActualSize = VLPoint(flip, e.space.provided, actualWidth);
    // The line sits half the distance before the element, rounded down: main 40 with
    // elementDistance 5 gives 38.
    int const separator = coordFromWide(0LL + main - elementDistance / 2);
    e.separatorPos1 = VLPoint(flip, separator, cross);
    e.separatorPos2 = VLPoint(flip, separator, coordFromWide(0LL + cross + actualWidth));
}

void VPDistributedList::drawElementLines(VPDistributedListElement const& e, VLObjectPointer const& elementHandle) const
{
    // The first element has no predecessor to be separated from, but still gets an insertion line,
    // so something can be inserted before it.
    if (!e.numbering.isFirst && !separatorStyle.isNull())
        vlCreateObject(elementHandle, VL_WORD("line"), VLPointArray(e.separatorPos1, e.separatorPos2), separatorStyle);
    vlCreateInsertionLine(elementHandle, e.separatorPos1, e.separatorPos2);
}

void VPDistributedList::finish(VLObjectPointer const& listHandle)
{
    box.drawBackground(listHandle);
    actualLength = box.iActualSize.getX(flip);
    // With elements the insertion line stands at the list's end; an empty list of length 10 gets
    // it in the middle, at 5.
    VLPoint at = box.iPosition.add(flip, isEmpty() ? actualLength / 2 : actualLength, 0);
    vlCreateInsertionLinePS(listHandle, at, VLPoint(flip, 0, actualWidth));
}

int vpNavigationBarDirection(char const* barAlignment)
{
    // Any other string, even an unknown one, gives 1, so the result always passes setUp's
    // assertion.
    return std::strcmp(barAlignment, "top") == 0 || std::strcmp(barAlignment, "bottom") == 0 ? 2 : 1;
}
