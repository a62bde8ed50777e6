// The outline of a rectangle with rounded corners: 20 points clockwise from
// the top edge, each corner described by the points at the distances c and
// r from it along both sides and each side by its mid-point.
#include "runtime/geometry.h"

#include "runtime/coordinate.h"

namespace {

enum Base { START_X, END_X, START_Y, END_Y };
enum Amount { NONE, C, R, HW, HH };

struct Term {
    Base base;
    int sign;
    Amount amount;
};

struct OutlinePoint {
    Term x, y;
};

// Index order of the outline; x and y of each point.
OutlinePoint const outline[20] = {
    {{START_X, +1, C}, {START_Y, +1, NONE}},   // 0
    {{START_X, +1, R}, {START_Y, +1, NONE}},   // 1
    {{START_X, +1, HW}, {START_Y, +1, NONE}},  // 2
    {{END_X, -1, R}, {START_Y, +1, NONE}},     // 3
    {{END_X, -1, C}, {START_Y, +1, NONE}},     // 4
    {{END_X, +1, NONE}, {START_Y, +1, C}},     // 5
    {{END_X, +1, NONE}, {START_Y, +1, R}},     // 6
    {{END_X, +1, NONE}, {START_Y, +1, HH}},    // 7
    {{END_X, +1, NONE}, {END_Y, -1, R}},       // 8
    {{END_X, +1, NONE}, {END_Y, -1, C}},       // 9
    {{END_X, -1, C}, {END_Y, +1, NONE}},       // 10
    {{END_X, -1, R}, {END_Y, +1, NONE}},       // 11
    {{START_X, +1, HW}, {END_Y, +1, NONE}},    // 12
    {{START_X, +1, R}, {END_Y, +1, NONE}},     // 13
    {{START_X, +1, C}, {END_Y, +1, NONE}},     // 14
    {{START_X, +1, NONE}, {END_Y, -1, C}},     // 15
    {{START_X, +1, NONE}, {END_Y, -1, R}},     // 16
    {{START_X, +1, NONE}, {START_Y, +1, HH}},  // 17
    {{START_X, +1, NONE}, {START_Y, +1, R}},   // 18
    {{START_X, +1, NONE}, {START_Y, +1, C}},   // 19
};

}  // namespace

VLPointArray roundedRectanglePoints(int startX, int startY, int endX, int endY, int scale)
{
    long long const bases[4] = {startX, endX, startY, endY};
    long long r = scale;
    long long hh = (static_cast<long long>(endY) - startY) / 2;
    long long hw = (static_cast<long long>(endX) - startX) / 2;
    // The radius stays below half of each side.
    if (hh < r)
        r = hh - 1;
    if (hw < r)
        r = hw - 1;
    long long c = (r * 40) / 100;
    long long const amounts[5] = {0, c, r, hw, hh};

    auto value = [&](Term const& t) {
        return coordFromWide(bases[t.base] + t.sign * amounts[t.amount]);
    };
    VLPointArray points;
    for (OutlinePoint const& p : outline)
        points.append(value(p.x), value(p.y));
    return points;
}
