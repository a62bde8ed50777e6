// Padding, alignment and the background rectangle of a drawn element's box:
// the same arithmetic for every box of every drawing view.
#include "viewcore/vp_box.h"

#include "viewcore/callbacks.h"

void VPBox::size(VLPoint const& content)
{
    iPreferedSize = content;
    oPreferedSize = iPreferedSize.add(pad);
}

// Needs iPreferedSize from size(), because the content is aligned by that size inside the space
// left after padding.
void VPBox::place(VLPoint const& position, VLPoint const& actualSize)
{
    oPosition = position;
    oActualSize = actualSize;
    // pad covers both sides together, so half of it goes before the content: position (10, 10)
    // with pad (10, 10) starts the inner area at (15, 15).
    iFullPosition = oPosition.add(pad.div(2));
    iFullActualSize = oActualSize.sub(pad);
    iActualRegion = VLRegion(iFullPosition, iFullActualSize).align(iPreferedSize, alignX, alignY);
    iActualSize = iActualRegion.getSize();
    iPosition = iActualRegion.getPos();
    // The outer box is rebuilt from the aligned region, so the background follows the content and
    // not the whole space given.
    oFinalSize = iActualSize.add(pad);
    oFinalPosition = iPosition.sub(pad.div(2));
}

// Reads oPreferedSize, so size() must have run.
void VPBox::placeTop() { place(VLPoint(10, 10), oPreferedSize); }

void VPBox::placeIn(VisContainerInterface2& interface)
{
    VLPoint size = interface.getSize_point();
    place(interface.getPosition_point(), size);
}

void VPBox::drawBackground(VLObjectPointer const& handle) const
{
    if (bgFillColor.isNull() && bgOutlineColor.isNull())
        return;
    vlCreateObject(handle, VLString("rect"), VLRegion(oFinalPosition, oFinalSize),
                   vlList(VLString("-outline"), bgOutlineColor, VLString("-fill"), bgFillColor, VLString("-stipple"),
                          bgStipple));
}
