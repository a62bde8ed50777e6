// Growing a drawing's intervals until every container holds its sub-element,
// and scaling an axis into the place the parent gave (rounding carried on).
#include "viewcore/drawing/vis_vector_drawing_trafo.h"

#include "runtime/coordinate.h"

#include <algorithm>

VisVectorDrawingTrafo::Axis VisVectorDrawingTrafo::axis(int a)
{
    VisVectorDrawing& d = *drawing;
    if (a == 0)
        return {contPosX, intPosX, figurePosX, boundPosX, insertionLineX, contXPreferedSize,
                d.startintId2X, d.endintId2X, d.intPriorityX, d.intQuantumX};
    return {contPosY, intPosY, figurePosY, boundPosY, insertionLineY, contYPreferedSize,
            d.startintId2Y, d.endintId2Y, d.intPriorityY, d.intQuantumY};
}

// The interval's ends are read before any list moves, so every list of the
// axis takes the same stretch, worked out once.
void VisVectorDrawingTrafo::stretchAxis(int a, int intId2, int delta)
{
    Axis ax = axis(a);
    VisVectorDrawingCoord::Spread s;
    if (!VisVectorDrawingCoord::plan(ax.intPos[intId2], ax.intPos[intId2 + 1], delta, ax.intQuantum[intId2 / 2], s))
        return;
    for (VisVectorDrawingCoord* c : {&ax.contPos, &ax.intPos, &ax.figurePos, &ax.boundPos, &ax.insertionLine})
        c->apply(s);
}

void VisVectorDrawingTrafo::scaleAxis(int a, int intId2, double factor)
{
    Axis ax = axis(a);
    stretchAxis(a, intId2, VisVectorDrawingCoord::scaleDelta(ax.intPos[intId2], ax.intPos[intId2 + 1], factor));
}

// No drawing couples an x and a y interval, so this scales the one interval
// by the factor that widens it by delta. A closed interval has no width to
// scale: it is stretched by delta instead.
void VisVectorDrawingTrafo::isometricalStretch(int a, int intId2, int delta)
{
    Axis ax = axis(a);
    long long width = 0LL + ax.intPos[intId2 + 1] - ax.intPos[intId2];
    if (width <= 0)
        stretchAxis(a, intId2, delta);
    else
        scaleAxis(a, intId2, static_cast<double>(delta) / static_cast<double>(width) + 1.0);
}

void VisVectorDrawingTrafo::fit()
{
    fitAxis(0);
    fitAxis(1);
}

namespace {

// The share of an interval that lies inside the container. A container
// overlaps each interval it spans, so the share is above 0; an interval
// without width, or none inside, counts as wholly inside rather than
// dividing by 0.
double insideShare(long long stickOut, long long width)
{
    double share = width > 0 ? 1.0 - static_cast<double>(stickOut) / static_cast<double>(width) : 1.0;
    return share > 0 ? share : 1.0;
}

}  // namespace

// Container pair by pair, each seeing the coordinates as the earlier ones
// left them: a container narrower than its sub-element widens the intervals
// of the highest priority it overlaps. Each end interval grows in proportion
// to its part inside the container, and only that part widens the container,
// hence the squares: the container grows by factor1² · stretch + (inner
// intervals of that priority) · stretch + factorN² · stretch.
void VisVectorDrawingTrafo::fitAxis(int a)
{
    Axis ax = axis(a);
    auto width = [&](int i) { return 0LL + ax.intPos[i + 1] - ax.intPos[i]; };
    auto priority = [&](int i) { return ax.intPriority[i / 2]; };
    for (int c = 0; c < ax.contPreferedSize.getSize(); ++c) {
        int contLeft = ax.contPos[2 * c], contRight = ax.contPos[2 * c + 1];
        long long contSize = 0LL + contRight - contLeft;
        long long wanted = ax.contPreferedSize[c];
        if (contSize >= wanted)
            continue;  // a container never shrinks
        int firstintId2 = ax.startintId2[c], lastintId2 = ax.endintId2[c];
        int maxpri = 0;
        for (int i = firstintId2; i <= lastintId2; i += 2)
            maxpri = std::max(maxpri, priority(i));
        while (priority(firstintId2) != maxpri)
            firstintId2 += 2;
        while (priority(lastintId2) != maxpri)
            lastintId2 -= 2;
        int nonmaxpricount = 0;
        for (int i = firstintId2; i <= lastintId2; i += 2)
            nonmaxpricount += priority(i) != maxpri;
        long long stickOutLeft = std::max(0LL, 0LL + contLeft - ax.intPos[firstintId2]);
        long long stickOutRight = std::max(0LL, 0LL + ax.intPos[lastintId2 + 1] - contRight);
        double missing = static_cast<double>(wanted - contSize);
        if (firstintId2 == lastintId2) {
            double factor = insideShare(stickOutLeft + stickOutRight, width(firstintId2));
            isometricalStretch(a, firstintId2, roundToInt(missing / factor));
            continue;
        }
        double factor1 = insideShare(stickOutLeft, width(firstintId2));
        double factorN = insideShare(stickOutRight, width(lastintId2));
        int inner = (lastintId2 - firstintId2 - 2) / 2;
        double growing = inner + factorN * factorN + factor1 * factor1 - nonmaxpricount;  // above 0
        double stretch = missing / growing;
        isometricalStretch(a, firstintId2, roundToInt(factor1 * stretch));
        for (int i = firstintId2 + 2; i < lastintId2; i += 2)
            if (priority(i) == maxpri)
                isometricalStretch(a, i, roundToInt(stretch));
        isometricalStretch(a, lastintId2, roundToInt(factorN * stretch));
    }
}

// The intervals of the highest priority take what the place leaves beyond
// the fixed parts, each its share of what remains, so that rounding passes
// on and the last takes the rest: the bound comes out at size (quantum 1).
// Asked for less than the fixed parts, the stretchable parts close to 0 and
// the fixed ones keep their sizes; an axis with nothing to stretch keeps
// its size.
void VisVectorDrawingTrafo::scaleIntoPlace(int a, int size)
{
    Axis ax = axis(a);
    int intervals = ax.intPos.getSize() / 2;
    int maxpri = 0;
    for (int n = 0; n < intervals; ++n)
        maxpri = std::max(maxpri, ax.intPriority[n]);
    long long currSize = 0;
    for (int n = 0; n < intervals; ++n)
        if (ax.intPriority[n] == maxpri)
            currSize += 0LL + ax.intPos[2 * n + 1] - ax.intPos[2 * n];
    if (currSize <= 0)
        return;
    long long fixed = 0LL + ax.boundPos[1] - ax.boundPos[0] - currSize;
    long long wantedSize = std::max(0LL, size - fixed);
    if (wantedSize == currSize)
        return;  // every factor 1: nothing moves
    for (int n = 0; n < intervals; ++n) {
        if (ax.intPriority[n] != maxpri)
            continue;
        long long before = 0LL + ax.intPos[2 * n + 1] - ax.intPos[2 * n];
        if (before <= 0)
            continue;  // closed: has no share to scale
        double factor = static_cast<double>(wantedSize) / static_cast<double>(currSize);
        currSize -= before;
        scaleAxis(a, 2 * n, factor);
        wantedSize -= 0LL + ax.intPos[2 * n + 1] - ax.intPos[2 * n];
    }
}
