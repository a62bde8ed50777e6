// The layout vectors: the integer vector of sizes and positions, the float
// vector with length, unit vector and right normal, and the rounding of shares.
#ifndef WEBVL_VIEWCORE_VIS_VECTORS_H
#define WEBVL_VIEWCORE_VIS_VECTORS_H

#include "runtime/coordinate.h"
#include "runtime/geometry.h"

// A position, size or point in canvas units.
class VisIntVector {
public:
    VisIntVector() = default;
    VisIntVector(int aX, int aY) : x(aX), y(aY) {}
    // The point array holding the one point (x, y).
    operator VLPointArray() const { return VLPointArray(x, y); }

    int x = 0;
    int y = 0;
};

// Componentwise, clamped to the coordinate range.
inline VisIntVector operator+(VisIntVector a, VisIntVector b)
{
    return VisIntVector(coordFromWide(0LL + a.x + b.x), coordFromWide(0LL + a.y + b.y));
}
inline VisIntVector operator-(VisIntVector a, VisIntVector b)
{
    return VisIntVector(coordFromWide(0LL + a.x - b.x), coordFromWide(0LL + a.y - b.y));
}

class VisFloatVector {
public:
    VisFloatVector() = default;
    VisFloatVector(float aX, float aY) : x(aX), y(aY) {}
    void setXY(float aX, float aY)
    {
        x = aX;
        y = aY;
    }
    void move(VisFloatVector d)
    {
        x += d.x;
        y += d.y;
    }
    double length() const;
    // The vector scaled to unit length; the zero vector stays the zero
    // vector (it has no direction to keep).
    VisFloatVector norm() const;
    // The unit vector (y, -x) / length.
    VisFloatVector rightnormal() const;

    float x = 0;
    float y = 0;
};

inline VisFloatVector operator+(VisFloatVector a, VisFloatVector b) { return VisFloatVector(a.x + b.x, a.y + b.y); }
inline VisFloatVector operator-(VisFloatVector a, VisFloatVector b) { return VisFloatVector(a.x - b.x, a.y - b.y); }
inline VisFloatVector operator*(float f, VisFloatVector v) { return VisFloatVector(f * v.x, f * v.y); }
// v / f; f is never 0 in the layout code.
inline VisFloatVector operator/(VisFloatVector v, float f) { return VisFloatVector(v.x / f, v.y / f); }
float scalprod(VisFloatVector a, VisFloatVector b);

// d rounded to the nearest integer, halves to even (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2); NaN gives 0 and values beyond the int range its nearer limit.
int roundToInt(double d);

#endif
