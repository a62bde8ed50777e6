// VLRegion: corners, size, compass points, growing, moving, overlap,
// alignment of a sub-region and the border point of a ray.
#include "runtime/geometry.h"

#include "runtime/coordinate.h"

#include <cassert>

// Keeps a rectangle as four coordinates, x and y of corner 0 followed by x and y of corner 1;
// width and height are not stored but are the differences of the two. Methods that do arithmetic
// read the corners into a local array, compute in long long so that a sum of two ints cannot
// overflow, and bring the result back through coordFromWide. The set and do methods change the
// region in place, while enlarge, shrink and align return a new one.
VLRegion::VLRegion(VLPoint const& aPos, VLPoint const& aSize)
{
    int c[4], size[2];
    aPos.readCoords(c, 2);
    aSize.readCoords(size, 2);
    c[2] = coordFromWide(static_cast<long long>(c[0]) + size[0]);
    c[3] = coordFromWide(static_cast<long long>(c[1]) + size[1]);
    setObj(newCoords(c, 4));
}

// Takes the corners as given, without sorting them: if b lies to the left of a, the region has a
// negative width.
VLRegion VLRegionFromPoints(VLPoint const& a, VLPoint const& b)
{
    VLRegion r;
    r.setXY(0, a);
    r.setXY(1, b);
    return r;
}

// Replaces corner 0 alone, so the size changes with it; doMove shifts both corners and keeps the
// size.
void VLRegion::setPos(VLPoint const& aPos) { setXY(0, aPos); }
void VLRegion::setPos2(VLPoint const& pos2) { setXY(1, pos2); }
// Corner 0 stays where it is and corner 1 is placed at corner 0 plus aSize.
void VLRegion::setSize(VLPoint const& aSize)
{
    int c[2], d[2];
    readCoords(c, 2);
    aSize.readCoords(d, 2);
    setXY(1, coordFromWide(static_cast<long long>(c[0]) + d[0]), coordFromWide(static_cast<long long>(c[1]) + d[1]));
}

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

// The halves truncate toward zero: x from 0 to 5 gives 0 + 2 = 2, and the reversed corners 5 and 0
// give 5 - 2 = 3.
VLPoint VLRegion::getCenter() const
{
    int c[4];
    readCoords(c, 4);
    int w = coordFromWide(static_cast<long long>(c[2]) - c[0]), h = coordFromWide(static_cast<long long>(c[3]) - c[1]);
    return VLPoint(coordFromWide(static_cast<long long>(c[0]) + w / 2), coordFromWide(static_cast<long long>(c[1]) + h / 2));
}
// North is the y of corner 0 and east the x of corner 1, so NE and SW each mix the two corners.
VLPoint VLRegion::getPosNE() const { return VLPoint(getX(1, 0), getY(0, 0)); }
VLPoint VLRegion::getPosSW() const { return VLPoint(getX(0, 0), getY(1, 0)); }
VLPoint VLRegion::getPosN() const { return VLPoint(getCenter().getX(), getY(0, 0)); }

// Grows by p in total, not by p on each side. With x from 0 to 10 and an amount of 5, the start
// moves by 5 / -2 = -2 and the width becomes 15, so the result runs from -2 to 13: the odd unit
// goes to the far side.
VLRegion VLRegion::enlarge(VLPoint const& p) const
{
    int c[4], d[2];
    readCoords(c, 4);
    p.readCoords(d, 2);
    int x = coordFromWide(static_cast<long long>(c[0]) + d[0] / -2);
    int y = coordFromWide(static_cast<long long>(c[1]) + d[1] / -2);
    int w = coordFromWide(static_cast<long long>(coordFromWide(static_cast<long long>(c[2]) - c[0])) + d[0]);
    int h = coordFromWide(static_cast<long long>(coordFromWide(static_cast<long long>(c[3]) - c[1])) + d[1]);
    return VLRegion(x, y, coordFromWide(static_cast<long long>(x) + w), coordFromWide(static_cast<long long>(y) + h));
}

// Runs enlarge with negative amounts: 0 to 10 shrunk by 5 starts at 2 with width 5, so it ends at
// 7.
VLRegion VLRegion::shrink(VLPoint const& p) const
{
    return enlarge(p.neg());
}

// Unlike enlarge, keeps corner 0 and adds the whole amount at corner 1.
void VLRegion::doEnlargeR(VLPoint const& p)
{
    int c[4], d[2];
    readCoords(c, 4);
    p.readCoords(d, 2);
    int w = coordFromWide(static_cast<long long>(coordFromWide(static_cast<long long>(c[2]) - c[0])) + d[0]);
    int h = coordFromWide(static_cast<long long>(coordFromWide(static_cast<long long>(c[3]) - c[1])) + d[1]);
    setXY(1, coordFromWide(static_cast<long long>(c[0]) + w), coordFromWide(static_cast<long long>(c[1]) + h));
}

void VLRegion::doMove(VLPoint const& direction)
{
    int c[4], d[2];
    readCoords(c, 4);
    direction.readCoords(d, 2);
    setXY(0, coordFromWide(static_cast<long long>(c[0]) + d[0]), coordFromWide(static_cast<long long>(c[1]) + d[1]));
    setXY(1, coordFromWide(static_cast<long long>(c[2]) + d[0]), coordFromWide(static_cast<long long>(c[3]) + d[1]));
}

bool VLRegion::equals(VLRegion const& x) const
{
    int a[4], b[4];
    readCoords(a, 4);
    x.readCoords(b, 4);
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3];
}

// Compares two spans of one axis. Spans that merely touch do not intersect: for 0 to 10 and 10 to
// 20 both conditions fail, since 10 > 10 is false and 0 >= 10 is false. Both spans are expected
// with their lower end first.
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
    int c[4], req[2];
    readCoords(c, 4);
    reqSize.readCoords(req, 2);
    int x = 0, y = 0, w = 0, h = 0;
    doAlign(c[0], coordFromWide(static_cast<long long>(c[2]) - c[0]), req[0], alignX, &x, &w);
    doAlign(c[1], coordFromWide(static_cast<long long>(c[3]) - c[1]), req[1], alignY, &y, &h);
    return VLRegion(x, y, coordFromWide(static_cast<long long>(x) + w), coordFromWide(static_cast<long long>(y) + h));
}

// Handles one axis; LEFT and RIGHT mean top and bottom when align passes the y values. For
// position 10, size 20 and a request of 6, CENTER gives 17, LEFT 10 and RIGHT 24, each with size
// 6, while SCALE ignores the request and gives 10 with size 20.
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
    // With assertions compiled out nothing is stored here, and align goes on with the zeros it set
    // beforehand.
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
    int c[4], d[2];
    readCoords(c, 4);
    direction.readCoords(d, 2);
    long long dx = d[0], dy = d[1];
    // A zero direction counts as pointing right, which keeps adx from being 0 in the divisions
    // below.
    if (dx == 0 && dy == 0)
        dx = 10;
    int const width = coordFromWide(static_cast<long long>(c[2]) - c[0]);
    int const height = coordFromWide(static_cast<long long>(c[3]) - c[1]);
    long long w = width, h = height;
    long long adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    // Compares the slope of the ray with that of the diagonal by cross-multiplying, which needs no
    // division. For a 40 by 20 region, direction (10, 10) gives 200 < 400, so the ray meets the
    // top or bottom; (30, 10) gives 600 < 400, which is false, so it meets a side. A tie goes to
    // the side and yields the corner.
    bool topOrBottom = h * adx < ady * w;
    if (topOrBottom && ady == 0)
        topOrBottom = false;
    else if (!topOrBottom && adx == 0)
        topOrBottom = true;
    long long ox, oy;
    if (topOrBottom) {
        // Offsets are relative to the centre. In the 40 by 20 region, (10, 10) gives ox = 200 / 20
        // = 10 and oy = 10.
        ox = (dx * h) / (2 * ady);
        oy = dy < 0 ? -(h / 2) : h / 2;
    } else {
        // For (30, 10) in the same region, ox is 20 and oy = 400 / 60 = 6 after truncation.
        ox = dx < 0 ? -(w / 2) : w / 2;
        oy = (dy * w) / (2 * adx);
    }
    int cx = coordFromWide(static_cast<long long>(c[0]) + width / 2);
    int cy = coordFromWide(static_cast<long long>(c[1]) + height / 2);
    return VLPoint(coordFromWide(static_cast<long long>(cx) + coordFromWide(ox)),
                   coordFromWide(static_cast<long long>(cy) + coordFromWide(oy)));
}
