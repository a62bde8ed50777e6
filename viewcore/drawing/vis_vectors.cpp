// Layout vectors: the operations that need more than one line.
#include "viewcore/drawing/vis_vectors.h"

#include <cmath>

double VisFloatVector::length() const
{
    double dx = x, dy = y;
    return std::sqrt(dx * dx + dy * dy);
}

VisFloatVector VisFloatVector::norm() const
{
    double len = length();
    if (len == 0)
        return VisFloatVector(0, 0);
    double k = 1 / len;
    return VisFloatVector(static_cast<float>(x * k), static_cast<float>(y * k));
}

VisFloatVector VisFloatVector::rightnormal() const
{
    return VisFloatVector(y, -x).norm();
}

float scalprod(VisFloatVector a, VisFloatVector b)
{
    return static_cast<float>(static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y);
}

int roundToInt(double d)
{
    return coordFromDouble(std::rint(d));  // the default mode rounds halves to even
}
