// Layouts asked for what they cannot give: a Scale axis given less than its
// fixed part, nothing to stretch, extreme sizes, narrowing by whole quanta.
// Each has one defined result, and nothing divides by zero or overflows.
#include "tests/viewcore/recorder_fixture.h"
#include "tests/viewcore/vis_test_drawing.h"

#include <climits>
#include <cmath>
#include <limits>

namespace {

// 100 wide: a fixed interval [10, 20] of priority 0 and the stretchable
// intervals [40, 60] and [80, 90] of priority 1; 70 units are fixed.
void stretchable(VisVectorDrawing& s)
{
    // The first argument of figure is matched by the number of point calls that follow it, here
    // two. The line spans x 0 to 100 and so sets the natural width that the sizes in the tests are
    // compared with.
    s.figure(2, "line", "");
    s.point(0, 0);
    s.point(100, 10);
    // Priority 0 leaves this interval alone while the two of priority 1 take the whole change: 10
    // and 20 stay put in each result below.
    s.stretchX(10, 20, 0, 1);
    s.stretchX(40, 60, 1, 1);
    s.stretchX(80, 90, 1, 1);
}

void rigid(VisVectorDrawing& s)
{
    // The same line without a single stretch call, so a Scale on x has no interval to change and
    // the width stays 100 for both a smaller and a larger place.
    s.figure(2, "line", "");
    s.point(0, 0);
    s.point(100, 10);
}

class VisDegenerateTest : public RecorderTest {};

TEST_F(VisDegenerateTest, ScaleBelowTheFixedPartClosesTheStretchableParts)
{
    // The stretchable widths 20 and 10 share what the size leaves above 70. For 73 that is 3,
    // split 2 and 1: 40 to 42, the fixed gap of 20, then 62 to 63. For INT_MAX, 2147483577 units
    // are shared, the first interval gets 1431655718 and so ends at 1431655758, and the last one
    // ends 10 short of INT_MAX, leaving the fixed margin its room.
    struct {
        void (*drawing)(VisVectorDrawing&);
        int size;
        char const* intPos;
        char const* boundPos;
    } const cases[] = {
        {stretchable, 70, "10 20 40 40 60 60", "0 70 0"},   // exactly the fixed part
        {stretchable, 30, "10 20 40 40 60 60", "0 70 0"},   // less: the fixed parts keep their sizes
        {stretchable, -50, "10 20 40 40 60 60", "0 70 0"},  // a negative size
        {stretchable, INT_MIN, "10 20 40 40 60 60", "0 70 0"},
        {stretchable, 73, "10 20 40 42 62 63", "0 73 0"},   // just above: still exact
        {stretchable, INT_MAX, "10 20 40 1431655758 1431655778 2147483637", "0 2147483647 0"},
        {rigid, 30, "", "0 100 0"},                           // nothing to stretch keeps its size
        {rigid, INT_MAX, "", "0 100 0"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.size);
        TestDrawing d(c.drawing);
        auto t = d.trafo();
        // No sub-element was set, so expand leaves the natural size. The interface it returns is
        // where the caller writes the place, and draw reads it from there; the order is expand,
        // place, draw.
        VisContainerInterface2* ci = t->expand();
        ci->position = VisIntVector(0, 0);
        ci->size = VisIntVector(c.size, 10);
        ci->align = VisIntVector(VisAlignScale, VisAlignTop);
        t->draw(0, VLObjectPointer(static_cast<Tclinter_Object*>(nullptr)));
        EXPECT_EQ(text(t->intPosX), c.intPos);
        EXPECT_EQ(text(t->boundPosX), c.boundPos);
    }
}

TEST_F(VisDegenerateTest, AClosedAxisDrawnAgainKeepsItsSize)
{
    // Both draws use one transformation, because its lists keep the outcome of the first. Size 0
    // closes the intervals to width 0, and from then on 150 finds no width left to scale, hence 70
    // both times.
    TestDrawing d(stretchable);
    auto t = d.trafo();
    VisContainerInterface2* ci = t->expand();
    ci->position = VisIntVector(0, 0);
    ci->align = VisIntVector(VisAlignScale, VisAlignTop);
    for (int size : {0, 150}) {
        ci->size = VisIntVector(size, 10);
        t->draw(0, VLObjectPointer(static_cast<Tclinter_Object*>(nullptr)));
        EXPECT_EQ(text(t->boundPosX), "0 70 0") << size;
    }
}

TEST(VisDegenerate, AContainerAskingForTheWholeRangeIsClamped)
{
    TestDrawing d([](VisVectorDrawing& s) {
        s.stretchX(20, 40, 0, 1);
        s.stretchY(0, 10, 0, 1);
        // The container is 40 wide and has the interval [20, 40] inside it. To hold INT_MAX units
        // from position 10 its right edge would have to pass INT_MAX; it stops there instead, and
        // the preferred width is INT_MAX - 10 = 2147483637.
        s.container("c", 10, 0, 50, 10, VisAlignmentDefinition(VisAlignLeft), VisAlignmentDefinition(VisAlignLeft));
    });
    auto t = d.trafo();
    VisContainerInterface2 e = leaf(INT_MAX, 5);
    t->setSubElement(&e, "c");
    EXPECT_EQ(text(t->expand()->preferedSize), "2147483637 10");
    EXPECT_EQ(text(t->contPosX), "10 2147483647");
}

TEST(VisDegenerate, StretchAndScaleOfOneAxis)
{
    // An empty list gives the neutral values of the two searches: whatever int is compared with
    // them takes their place or equals them.
    VisVectorDrawingCoord empty;
    EXPECT_EQ(empty.min(), INT_MAX);
    EXPECT_EQ(empty.max(), INT_MIN);

    double const inf = std::numeric_limits<double>::infinity();
    // Coordinates up to the left end stay, those inside move by their share and those from the
    // right end on by the full change. A half goes to the even neighbour: narrowing by 5 puts 15
    // at 12.5, expected as 12, and narrowing by 3 puts it at 13.5, expected as 14.
    struct {
        char const* name;
        int left, right;
        double by;  // a delta for stretch; a factor for scale
        bool isScale;
        int quantum;
        char const* result;
    } const cases[] = {
        {"narrowing spreads what lies inside", 10, 20, -5, false, 1, "0 10 12 15 25"},
        {"narrowing by whole quanta", 10, 20, -6, false, 3, "0 10 12 14 24"},
        {"narrowing rounds toward no change", 10, 20, -5, false, 3, "0 10 14 17 27"},
        {"narrowing by the width closes", 10, 20, -10, false, 3, "0 10 10 10 20"},
        {"narrowing beyond the width closes, never inverts", 10, 20, -25, false, 1, "0 10 10 10 20"},
        {"a quantum below 1 counts as 1", 10, 20, 5, false, 0, "0 10 18 25 35"},
        {"an interval of width 0 moves what follows", 10, 10, 5, false, 1, "0 10 20 25 35"},
        {"a negative factor closes", 10, 20, -1, true, 1, "0 10 10 10 20"},
        {"a factor of NaN changes nothing", 10, 20, std::nan(""), true, 1, "0 10 15 20 30"},
        {"an infinite factor is clamped", 10, 20, inf, true, 1, "0 10 1073741838 2147483647 2147483647"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        VisVectorDrawingCoord coord;
        for (int v : {0, 10, 15, 20, 30})
            coord.add(v);
        // Only the stretch rows are cast to int. The scale rows include NaN and infinity, for
        // which that conversion is undefined.
        if (c.isScale)
            coord.scale(c.left, c.right, c.by, c.quantum);
        else
            coord.stretch(c.left, c.right, static_cast<int>(c.by), c.quantum);
        EXPECT_EQ(text(coord), c.result);
    }
}

}  // namespace
