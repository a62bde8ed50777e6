// VLPoint: one point as a vector; every operation returns a new point.
// Sums are formed in 64 bits and clamped back to the coordinate range.
#include "runtime/geometry.h"

#include "runtime/coordinate.h"

#include <cassert>
#include <cmath>

// Works on x and y separately, widening each before the arithmetic so that the clamp sees the true
// result and not an overflowed int. The operations leave both operands unchanged; only scale goes
// through floating point.
VLPoint VLPoint::add(VLPoint const& p) const
{
    int d[2];
    p.readCoords(d, 2);
    return add(d[0], d[1]);
}

VLPoint VLPoint::add(int dx, int dy) const
{
    int c[2];
    readCoords(c, 2);
    return VLPoint(coordFromWide(static_cast<long long>(c[0]) + dx), coordFromWide(static_cast<long long>(c[1]) + dy));
}

// A nonzero flip swaps the offsets: (0, 0) with dx 3 and dy 7 gives (7, 3).
VLPoint VLPoint::add(int flip, int dx, int dy) const
{
    return flip ? add(dy, dx) : add(dx, dy);
}

VLPoint VLPoint::sub(VLPoint const& p) const
{
    int c[2], d[2];
    readCoords(c, 2);
    p.readCoords(d, 2);
    return VLPoint(coordFromWide(static_cast<long long>(c[0]) - d[0]), coordFromWide(static_cast<long long>(c[1]) - d[1]));
}

// Widened first, as the negative of INT_MIN does not fit in an int.
VLPoint VLPoint::neg() const
{
    return VLPoint(coordFromWide(-static_cast<long long>(getX())),
                   coordFromWide(-static_cast<long long>(getY())));
}

// Truncates toward zero: (7, -7) divided by 2 gives (3, -3). f must not be zero.
VLPoint VLPoint::div(int f) const
{
    assert(f != 0);
    int c[2];
    readCoords(c, 2);
    return VLPoint(coordFromWide(static_cast<long long>(c[0]) / f), coordFromWide(static_cast<long long>(c[1]) / f));
}

// The result can differ from both points: (1, 5) and (4, 2) give (4, 5).
VLPoint VLPoint::max(VLPoint const& p) const
{
    return VLPoint(vlMax(getX(), p.getX()), vlMax(getY(), p.getY()));
}

// Keeps the direction and changes the length; a negative length reverses it. For (3, 4) and length
// 10, square is 25 and f is 2, so coordFromDouble receives 6.5 and 8.5.
VLPoint VLPoint::scale(int length) const
{
    long long x = getX(), y = getY();
    long long square = x * x + y * y;
    if (square == 0)
        return VLPoint(0, 0);  // no direction: the zero vector stays
    double f = length / std::sqrt(static_cast<double>(square));
    return VLPoint(coordFromDouble(static_cast<double>(x) * f + 0.5),
                   coordFromDouble(static_cast<double>(y) * f + 0.5));
}

// size is half the side, with this point at the centre: (10, 20) and size 3 give the corner (7,
// 17) and the extent (6, 6).
VLRegion VLPoint::getSquare(int size) const
{
    long long side = 2LL * size;
    return VLRegion(VLPoint(coordFromWide(static_cast<long long>(getX()) - size),
                            coordFromWide(static_cast<long long>(getY()) - size)),
                    VLPoint(coordFromWide(side), coordFromWide(side)));
}

bool VLPoint::equals(VLPoint const& p) const
{
    return getX() == p.getX() && getY() == p.getY();
}

bool VLPoint::isZero() const
{
    return getX() == 0 && getY() == 0;
}

VLPoint vlMax(VLPoint const& a, VLPoint const& b)
{
    return a.max(b);
}
