// Fitting an element at its preferred size into the place its parent gave
// it, and the interface of a diagram's outermost element.
#include "viewcore/drawing/vis_container_interface.h"

#include "runtime/coordinate.h"
#include "viewcore/drawing/vis_alignment.h"

#include <cassert>

// The static cast does no check of its own and relies on interfaceType, which
// VisContainerInterface2's constructor sets to 2.
VisContainerInterface2* VisContainerInterface::toType2()
{
    assert(interfaceType==2);
    return static_cast<VisContainerInterface2*>(this);
}

VisContainerInterface2::VisContainerInterface2(VisIntVector aPreferedSize, VLObjectPointer aNodePtr)
    : VisContainerInterface(2), preferedSize(aPreferedSize)
{
    nodePtr = aNodePtr;
}

VisContainerInterface2* VisContainerInterface2::topElement()
{
    // With size equal to preferedSize the centred fit has no free space, so a later fit leaves the
    // position at (10, 10).
    size = preferedSize;
    position = VisIntVector(10, 10);
    align = VisIntVector(VisAlignCenter, VisAlignCenter);
    depth = 1;
    return this;
}

// Does not fit first: it uses position and size as they stand.
VLPointArray VisContainerInterface2::getRegion()
{
    return VLPointArray(position.x, position.y, coordFromWide(0LL + position.x + size.x),
                        coordFromWide(0LL + position.y + size.y));
}

// The member pointer picks x or y, so both axes share one set of rules.
void VisContainerInterface2::fitAxis(int VisIntVector::*axis)
{
    long long pos = position.*axis;
    // Free space is negative when the place is smaller than the element. With position 10, size
    // 100 and preferred size 40 it is 60: left stays at 10, centre gives 40, right gives 70.
    long long free = 0LL + size.*axis - preferedSize.*axis;
    switch (align.*axis) {
    case VisAlignLeft:
        break;
    case VisAlignCenter:
    case VisAlignScale:  // the callers never fit a scaled axis
        pos += free / 2;  // truncates toward zero
        break;
    case VisAlignRight:
        pos += free;
        break;
    case VisAlignBuoy:
        // Moves the alignment point onto the buoy: buoy 50 and alignment point 20 shift the
        // element by 30.
        pos += 0LL + buoy.*axis - alignmentPoint.*axis;
        break;
    default:
        assert(0);
    }
    // Overwrites the inputs of the fit, so free space and buoy offset are both 0 next time.
    position.*axis = coordFromWide(pos);
    size.*axis = preferedSize.*axis;
    buoy.*axis = alignmentPoint.*axis;
}

void VisContainerInterface2::xFit() { fitAxis(&VisIntVector::x); }
void VisContainerInterface2::yFit() { fitAxis(&VisIntVector::y); }

void VisContainerInterface2::fitUnscaled()
{
    if (align.x != VisAlignScale)
        xFit();
    if (align.y != VisAlignScale)
        yFit();
}

// Changes the stored layout as well as returning it, unlike getXPosition and getYPosition.
VLPoint VisContainerInterface2::getPosition_point()
{
    fitUnscaled();
    return VLPoint(position.x, position.y);
}

VLPoint VisContainerInterface2::getSize_point()
{
    fitUnscaled();
    return VLPoint(size.x, size.y);
}
