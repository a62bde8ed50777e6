// Line coordinates of points and label boxes, their inverses, the border
// point, and the defined results for degenerate lines and boxes and for
// results beyond the coordinate range.
#include "viewcore/layout/line_coordinates.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using V = VisFloatVector;

void expectNear(V actual, V expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(LineCoordinates, VectorOperations)
{
    V v(3, 4);
    EXPECT_DOUBLE_EQ(v.length(), 5);
    expectNear(v.norm(), V(0.6f, 0.8f), 1e-6f);
    expectNear(v.rightnormal(), V(0.8f, -0.6f), 1e-6f);
    EXPECT_FLOAT_EQ(scalprod(v, V(-4, 3)), 0);
    expectNear(2.0f * v - v / 2, V(4.5f, 6));
    // The zero vector has no direction: its unit vector and normal are zero.
    expectNear(V(0, 0).norm(), V(0, 0), 0);
    expectNear(V(0, 0).rightnormal(), V(0, 0), 0);
    v.move(V(1, 1));
    expectNear(v, V(4, 5), 0);
}

TEST(LineCoordinates, PointsRelativeToTheLine)
{
    struct Case {
        V a, b, p, expected;
    };
    std::vector<Case> const cases = {
        {{10, 10}, {110, 10}, {10, 10}, {0, 0}},     // at the start
        {{10, 10}, {110, 10}, {110, 10}, {0, 1}},    // at the end
        {{10, 10}, {110, 10}, {60, 5}, {5, 0.5f}},   // right normal of +x is -y
        {{10, 10}, {110, 10}, {60, 15}, {-5, 0.5f}},
        {{0, 0}, {0, 50}, {-3, 100}, {-3, 2}},       // beyond the end; right normal (1, 0)
        {{0, 0}, {30, 40}, {40, -30}, {50, 0}},      // across a slanted line
    };
    for (Case const& c : cases) {
        V rel = abscoord2linecoord(c.a, c.b, c.p);
        expectNear(rel, c.expected);
        expectNear(linecoord2abscoord(c.a, c.b, rel), c.p);
    }
}

TEST(LineCoordinates, BorderPointLiesOnTheNormalSide)
{
    expectNear(getBorderPoint(V(20, 10), V(100, 0)), V(0, -5));
    expectNear(getBorderPoint(V(20, 10), V(0, 100)), V(10, 0));
    // Its component along the right normal is half the box's extent along it.
    for (V d : {V(1, 1), V(-3, 7), V(5, -2), V(0, -1)}) {
        V n = d.rightnormal();
        V b = getBorderPoint(V(20, 10), d);
        float h = (std::fabs(n.x * 20) + std::fabs(n.y * 10)) / 2;
        EXPECT_NEAR(scalprod(b, n), h, 1e-3f);
    }
}

TEST(LineCoordinates, LabelBoxesBesideAHorizontalLine)
{
    V a(0, 0), b(100, 0), size(20, 10);
    struct Case {
        V lefttop, expected;
    };
    std::vector<Case> const cases = {
        {{40, -30}, {21000, 500}},   // wholly on the right-normal side, 20 away
        {{40, -5}, {0, 500}},        // centred on the line
        {{40, -8}, {600, 500}},      // straddling, centre 3 units off
        {{40, 20}, {-21000, 500}},   // wholly on the other side
        {{-30, -20}, {11000, -200}}, // before the start
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.lefttop.x * 1000 + c.lefttop.y);
        V rel = abscoord2linecoord(a, b, size, c.lefttop);
        expectNear(rel, c.expected, 0.05f);
        expectNear(linecoord2abscoord(a, b, size, rel), c.lefttop);
    }
}

TEST(LineCoordinates, IntegerFormsTruncateAndGiveTheBoxRegion)
{
    VLPoint rel = abscoord2linecoord(VLPoint(0, 0), VLPoint(100, 0), VLPoint(20, 10), VLPoint(40, -30));
    EXPECT_STREQ(rel.getStringRep(), "21000 500");
    VLRegion box = linecoord2abscoord(VLPoint(0, 0), VLPoint(100, 0), VLPoint(20, 10), rel);
    EXPECT_STREQ(box.getStringRep(), "40 -30 60 -20");
    EXPECT_STREQ(pointFromVector(V(-2.9f, 3.9f)).getStringRep(), "-2 3");
}

TEST(LineCoordinates, LineWithCoincidentEndsCountsAsUnitLineTowardsPlusX)
{
    V a(10, 10);
    // Points: x the distance on the -y side, y the offset along +x.
    V rel = abscoord2linecoord(a, a, V(13, 5));
    expectNear(rel, V(5, 3));
    expectNear(linecoord2abscoord(a, a, rel), V(13, 5));
    // Boxes: finite, and the inverse gives the box back.
    V size(20, 10);
    for (V lefttop : {V(0, -30), V(0, 5), V(-50, 40)}) {
        V box = abscoord2linecoord(a, a, size, lefttop);
        EXPECT_TRUE(std::isfinite(box.x) && std::isfinite(box.y));
        expectNear(linecoord2abscoord(a, a, size, box), lefttop, 0.01f);
    }
    EXPECT_STREQ(abscoord2linecoord(VLPoint(10, 10), VLPoint(10, 10), VLPoint(20, 10), VLPoint(0, -30))
                     .getStringRep(), "31000 0");
    // A zero border direction is the same unit direction.
    expectNear(getBorderPoint(size, V(0, 0)), getBorderPoint(size, V(1, 0)));
}

TEST(LineCoordinates, BoxWithoutExtentAcrossTheLine)
{
    V a(0, 0), b(100, 0), flat(20, 0);
    // Its centre on the line: it straddles it with offset 0.
    expectNear(abscoord2linecoord(a, b, flat, V(40, 0)), V(0, 500));
    // Off the line: wholly on one side, gap measured from the centre.
    expectNear(abscoord2linecoord(a, b, flat, V(40, -30)), V(31000, 400), 0.05f);
    expectNear(abscoord2linecoord(a, b, flat, V(40, 30)), V(-31000, 600), 0.05f);
}

TEST(LineCoordinates, NonFiniteAndOutOfRangeResults)
{
    float inf = std::numeric_limits<float>::infinity();
    float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_STREQ(pointFromVector(V(nan, nan)).getStringRep(), "0 0");
    EXPECT_STREQ(pointFromVector(V(inf, -inf)).getStringRep(), "2147483647 -2147483648");
    EXPECT_STREQ(pointFromVector(V(3e12f, -3e12f)).getStringRep(), "2147483647 -2147483648");
    // A non-finite line gives NaN coordinates, and the integer form 0.
    V rel = abscoord2linecoord(V(nan, 0), V(100, 0), V(20, 10), V(0, 0));
    EXPECT_TRUE(std::isnan(rel.x));
    EXPECT_STREQ(pointFromVector(rel).getStringRep(), "0 0");
    // A gap of two thousand million units is beyond the int range times 1000.
    VLPoint far = abscoord2linecoord(VLPoint(0, 0), VLPoint(1, 0), VLPoint(2, 2), VLPoint(0, -2000000000));
    EXPECT_EQ(far.getX(), INT_MAX);
    EXPECT_EQ(far.getY(), 1000);
    // The extremes of the coordinate range stay defined.
    VLPoint extreme = abscoord2linecoord(VLPoint(INT_MIN, INT_MIN), VLPoint(INT_MAX, INT_MAX),
                                         VLPoint(INT_MAX, INT_MAX), VLPoint(INT_MIN, INT_MAX));
    VLRegion back = linecoord2abscoord(VLPoint(INT_MIN, INT_MIN), VLPoint(INT_MAX, INT_MAX),
                                       VLPoint(INT_MAX, INT_MAX), extreme);
    EXPECT_EQ(back.getNumbPoints(), 2);
}

}  // namespace
