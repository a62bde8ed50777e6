// Padding, alignment and the background rectangle of a drawn element's box:
// the same arithmetic for every box of every drawing view.
#include "viewcore/layout/vp_box.h"

#include "runtime/coordinate.h"
#include "viewcore/callbacks/callbacks.h"

namespace {

int sum(int a, int b) { return coordFromWide(static_cast<long long>(a) + b); }
int diff(int a, int b) { return coordFromWide(static_cast<long long>(a) - b); }

}  // namespace

void VPBox::size(VLPoint const& content)
{
    iPreferedSize = content;
    int c[2], p[2];
    content.readCoords(c, 2);
    pad.readCoords(p, 2);
    oPreferedSize = VLPoint(sum(c[0], p[0]), sum(c[1], p[1]));
}

// On plain ints, with the clamping of the VLPoint operations; only the
// points the box keeps are built.
void VPBox::place(VLPoint const& position, VLPoint const& actualSize)
{
    int* p = padding;
    int* pos = given;
    int* size = given + 2;
    int req[2];
    pad.readCoords(p, 2);
    position.readCoords(pos, 2);
    actualSize.readCoords(size, 2);
    iPreferedSize.readCoords(req, 2);
    int const half[2] = {p[0] / 2, p[1] / 2};
    int const fullPos[2] = {sum(pos[0], half[0]), sum(pos[1], half[1])};
    fullSize[0] = diff(size[0], p[0]);
    fullSize[1] = diff(size[1], p[1]);
    iFullPosition = VLPoint(fullPos[0], fullPos[1]);
    // The region at iFullPosition of size iFullActualSize, its size read
    // back from its corners, aligned.
    int* r = region;
    int w = 0, h = 0;
    VLRegion::doAlign(fullPos[0], diff(sum(fullPos[0], fullSize[0]), fullPos[0]), req[0], alignX, &r[0], &w);
    VLRegion::doAlign(fullPos[1], diff(sum(fullPos[1], fullSize[1]), fullPos[1]), req[1], alignY, &r[1], &h);
    r[2] = sum(r[0], w);
    r[3] = sum(r[1], h);
    iActualSize = VLPoint(diff(r[2], r[0]), diff(r[3], r[1]));
    iPosition = VLPoint(r[0], r[1]);
}

void VPBox::outer(int* o) const
{
    o[0] = diff(region[0], padding[0] / 2);
    o[1] = diff(region[1], padding[1] / 2);
    o[2] = sum(diff(region[2], region[0]), padding[0]);
    o[3] = sum(diff(region[3], region[1]), padding[1]);
}

VLPoint VPBox::oFinalPosition() const
{
    int o[4];
    outer(o);
    return VLPoint(o[0], o[1]);
}

VLPoint VPBox::oFinalSize() const
{
    int o[4];
    outer(o);
    return VLPoint(o[2], o[3]);
}

void VPBox::placeTop() { place(VLPoint(10, 10), oPreferedSize); }

void VPBox::drawBackground(VLObjectPointer const& handle) const
{
    if (bgFillColor.isNull() && bgOutlineColor.isNull())
        return;
    int o[4];
    outer(o);
    vlCreateObject(handle, VL_WORD("rect"), VLRegion(o[0], o[1], sum(o[0], o[2]), sum(o[1], o[3])),
                   vlList(VL_WORD("-outline"), bgOutlineColor, VL_WORD("-fill"), bgFillColor, VL_WORD("-stipple"),
                          bgStipple));
}
