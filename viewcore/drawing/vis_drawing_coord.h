// The coordinates of one axis of a drawing and the two ways an interval of
// them widens or narrows: by a delta (stretch) or by a factor (scale).
#ifndef WEBVL_VIEWCORE_VIS_DRAWING_COORD_H
#define WEBVL_VIEWCORE_VIS_DRAWING_COORD_H

#include "viewcore/drawing/dynamical_array.h"

class VisVectorDrawingCoord : public DynamicalArray<int> {
public:
    // Smallest coordinate; INT_MAX for no coordinate.
    int min() const;
    // Largest coordinate; INT_MIN for no coordinate.
    int max() const;
    // The interval [left, right] becomes [left, right + grow]: coordinates
    // inside it spread linearly, those at or beyond right move by grow.
    // grow is delta rounded up to whole quanta (a quantum below 1 counts as
    // 1); an interval never narrows below width 0: a delta of minus the
    // width or less closes it.
    void stretch(int left, int right, int delta, int quantum);
    // stretch by the delta that multiplies the interval's width by factor.
    void scale(int left, int right, double factor, int quantum);

    // One stretch worked out once, for the several lists of an axis that
    // share the interval: plan is false when it moves nothing.
    struct Spread {
        int left, right;
        long long grow;
        double factor;
    };
    static bool plan(int left, int right, int delta, int quantum, Spread& s);
    // The delta scale gives stretch.
    static int scaleDelta(int left, int right, double factor);
    void apply(Spread const& s);
};

#endif
