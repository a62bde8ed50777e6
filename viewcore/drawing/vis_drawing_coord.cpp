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

bool VisVectorDrawingCoord::plan(int left, int right, int delta, int quantum, Spread& s)
{
    long long width = 0LL + right - left;
    if (width < 0)
        return false;  // not an interval: nothing lies inside it to spread
    long long grow = delta <= -width ? -width : wholeQuanta(delta, quantum < 1 ? 1 : quantum);
    if (grow == 0)
        return false;
    // Nothing lies strictly inside an interval of width 0.
    double factor = width > 0 ? static_cast<double>(grow) / static_cast<double>(width) + 1.0 : 1.0;
    s = Spread{left, right, grow, factor};
    return true;
}

void VisVectorDrawingCoord::apply(Spread const& s)
{
    for (int i = 0; i < getSize(); ++i) {
        int& c = value(i);
        if (c <= s.left)
            continue;
        if (c >= s.right)
            c = coordFromWide(c + s.grow);
        else
            c = coordFromWide(roundToInt((0LL + c - s.left) * s.factor) + 0LL + s.left);
    }
}

void VisVectorDrawingCoord::stretch(int left, int right, int delta, int quantum)
{
    Spread s;
    if (plan(left, right, delta, quantum, s))
        apply(s);
}

int VisVectorDrawingCoord::scaleDelta(int left, int right, double factor)
{
    return roundToInt((factor - 1.0) * (0LL + right - left));
}

void VisVectorDrawingCoord::scale(int left, int right, double factor, int quantum)
{
    stretch(left, right, scaleDelta(left, right, factor), quantum);
}
