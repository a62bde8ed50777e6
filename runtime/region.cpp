// VLRegion: corners, size, compass points, growing, moving, overlap,
// alignment of a sub-region and the border point of a ray.
#include "runtime/geometry.h"

#include "runtime/coordinate.h"

#include <cassert>

VLRegion::VLRegion(VLPoint const& aPos, VLPoint const& aSize)
{
    int c[4], size[2];
    aPos.readCoords(c, 2);
    aSize.readCoords(size, 2);
    c[2] = coordFromWide(static_cast<long long>(c[0]) + size[0]);
    c[3] = coordFromWide(static_cast<long long>(c[1]) + size[1]);
    setObj(newCoords(c, 4));
}

VLRegion VLRegionFromPoints(VLPoint const& a, VLPoint const& b)
{
    VLRegion r;
    r.setXY(0, a);
    r.setXY(1, b);
    return r;
}

void VLRegion::setPos(VLPoint const& aPos) { setXY(0, aPos); }
void VLRegion::setPos2(VLPoint const& pos2) { setXY(1, pos2); }
void VLRegion::setSize(VLPoint const& aSize) { setXY(1, getPos().add(aSize)); }

VLPoint VLRegion::getPos() const { return getPoint(0); }

VLPoint VLRegion::getPos2() const
{
    int c[4];
    readCoords(c, 4);
    return VLPoint(c[2], c[3]);
}

VLPoint VLRegion::getSize() const
{
    int c[4];
    readCoords(c, 4);
    return VLPoint(coordFromWide(static_cast<long long>(c[2]) - c[0]), coordFromWide(static_cast<long long>(c[3]) - c[1]));
}

VLPoint VLRegion::getCenter() const
{
    int c[4];
    readCoords(c, 4);
    int w = coordFromWide(static_cast<long long>(c[2]) - c[0]), h = coordFromWide(static_cast<long long>(c[3]) - c[1]);
    return VLPoint(coordFromWide(static_cast<long long>(c[0]) + w / 2), coordFromWide(static_cast<long long>(c[1]) + h / 2));
}
VLPoint VLRegion::getPosNE() const { return VLPoint(getX(1, 0), getY(0, 0)); }
VLPoint VLRegion::getPosSW() const { return VLPoint(getX(0, 0), getY(1, 0)); }
VLPoint VLRegion::getPosN() const { return VLPoint(getCenter().getX(), getY(0, 0)); }

VLRegion VLRegion::enlarge(VLPoint const& p) const
{
    return VLRegion(getPos().add(p.div(-2)), getSize().add(p));
}

VLRegion VLRegion::shrink(VLPoint const& p) const
{
    return enlarge(p.neg());
}

void VLRegion::doEnlargeR(VLPoint const& p)
{
    setSize(getSize().add(p));
}

void VLRegion::doMove(VLPoint const& direction)
{
    VLPoint pos2 = getPos2();
    setXY(0, getPos().add(direction));
    setXY(1, pos2.add(direction));
}

bool VLRegion::equals(VLRegion const& x) const
{
    return getPos().equals(x.getPos()) && getPos2().equals(x.getPos2());
}

bool VLRegion::intersects(int a1, int a2, int b1, int b2)
{
    return (a1 < b1 && a2 > b1) || (a1 >= b1 && a1 < b2);
}

bool VLRegion::intersects(VLRegion const& other) const
{
    return intersects(getX(0, 0), getX(1, 0), other.getX(0, 0), other.getX(1, 0))
        && intersects(getY(0, 0), getY(1, 0), other.getY(0, 0), other.getY(1, 0));
}

VLRegion VLRegion::align(VLPoint const& reqSize, int alignX, int alignY) const
{
    VLPoint pos = getPos(), size = getSize();
    int x = 0, y = 0, w = 0, h = 0;
    doAlign(pos.getX(), size.getX(), reqSize.getX(), alignX, &x, &w);
    doAlign(pos.getY(), size.getY(), reqSize.getY(), alignY, &y, &h);
    return VLRegion(VLPoint(x, y), VLPoint(w, h));
}

void VLRegion::doAlign(int fullPos, int fullSize, int reqSize, int alignment,
                       int* resPos, int* resSize)
{
    long long pos = fullPos, full = fullSize, req = reqSize;
    switch (alignment) {
    case ALIGN_CENTER:
        *resPos = coordFromWide(pos + (full - req) / 2);
        *resSize = reqSize;
        break;
    case ALIGN_LEFT:
        *resPos = fullPos;
        *resSize = reqSize;
        break;
    case ALIGN_RIGHT:
        *resPos = coordFromWide(pos + full - req);
        *resSize = reqSize;
        break;
    case ALIGN_SCALE:
        *resPos = fullPos;
        *resSize = fullSize;
        break;
    default:
        assert(!"alignment code is one of ALIGN_CENTER ... ALIGN_SCALE");
    }
}

// Integer arithmetic truncating toward zero. A branch whose divisor would
// be 0 (a region of zero or negative width or height) gives way to the other
// one, whose divisor is then not 0, since the direction is never (0, 0):
// a vertical ray from a region of width 0 meets its top or bottom edge, and
// every ray from a region of zero size leaves at the centre.
VLPoint VLRegion::getLineIntersectionPoint(VLPoint const& direction) const
{
    long long dx = direction.getX(), dy = direction.getY();
    if (dx == 0 && dy == 0)
        dx = 10;
    VLPoint size = getSize();
    long long w = size.getX(), h = size.getY();
    long long adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    bool topOrBottom = h * adx < ady * w;
    if (topOrBottom && ady == 0)
        topOrBottom = false;
    else if (!topOrBottom && adx == 0)
        topOrBottom = true;
    long long ox, oy;
    if (topOrBottom) {
        ox = (dx * h) / (2 * ady);
        oy = dy < 0 ? -(h / 2) : h / 2;
    } else {
        ox = dx < 0 ? -(w / 2) : w / 2;
        oy = (dy * w) / (2 * adx);
    }
    return getCenter().add(coordFromWide(ox), coordFromWide(oy));
}
