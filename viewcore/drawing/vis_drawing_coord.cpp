// Stretching and scaling the coordinates of one axis. Sums are formed in 64
// bits and shares in double; both come back through the coordinate clamp.
#include "viewcore/drawing/vis_drawing_coord.h"

#include "runtime/coordinate.h"
#include "viewcore/drawing/vis_vectors.h"

#include <climits>

int VisVectorDrawingCoord::min() const
{
    int m = INT_MAX;
    for (int i = 0; i < getSize(); ++i)
        if (value(i) < m)
            m = value(i);
    return m;
}

int VisVectorDrawingCoord::max() const
{
    int m = INT_MIN;
    for (int i = 0; i < getSize(); ++i)
        if (value(i) > m)
            m = value(i);
    return m;
}

namespace {

// delta rounded up to a whole number of quanta, for either sign.
long long wholeQuanta(long long delta, long long quantum)
{
    long long steps = delta / quantum;  // truncates toward zero
    if (steps * quantum < delta)
        ++steps;
    return steps * quantum;
}

}  // namespace

void VisVectorDrawingCoord::stretch(int left, int right, int delta, int quantum)
{
    long long width = 0LL + right - left;
    if (width < 0)
        return;  // not an interval: nothing lies inside it to spread
    long long grow = delta <= -width ? -width : wholeQuanta(delta, quantum < 1 ? 1 : quantum);
    if (grow == 0)
        return;
    // Nothing lies strictly inside an interval of width 0.
    double factor = width > 0 ? static_cast<double>(grow) / static_cast<double>(width) + 1.0 : 1.0;
    for (int i = 0; i < getSize(); ++i) {
        int& c = value(i);
        if (c <= left)
            continue;
        if (c >= right)
            c = coordFromWide(c + grow);
        else
            c = coordFromWide(roundToInt((0LL + c - left) * factor) + 0LL + left);
    }
}

void VisVectorDrawingCoord::scale(int left, int right, double factor, int quantum)
{
    stretch(left, right, roundToInt((factor - 1.0) * (0LL + right - left)), quantum);
}
