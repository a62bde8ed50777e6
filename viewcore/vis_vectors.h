// The float vector of the layout code: componentwise sums and differences,
// scaling, length, unit vector and right normal.
#ifndef WEBVL_VIEWCORE_VIS_VECTORS_H
#define WEBVL_VIEWCORE_VIS_VECTORS_H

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

#endif
