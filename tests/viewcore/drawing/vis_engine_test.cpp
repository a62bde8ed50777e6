// The drawing engine on one axis at a time: fitting containers around their
// sub-elements (priorities, quanta, stick-outs, buoys) and scaling into a
// place; every case runs on x and, transposed, on y.
#include "tests/viewcore/recorder_fixture.h"
#include "tests/viewcore/vis_test_drawing.h"

#include <climits>
#include <sstream>
#include <vector>

namespace {

// An interval that may stretch along the tested axis, with its arguments in the order stretchX and
// stretchY take them.
struct Interval {
    int left, right, priority, quantum;
};

// Spans a1 to a2 on the main axis. The defaults let a plain container be written with three
// numbers; INT_MIN in buoy marks one that is aligned Left instead.
struct Container {
    int a1, a2;
    int pref;                 // the sub-element's preferred size; -1: none given
    int buoy = INT_MIN;       // a Buoy container's buoy coordinate
    int alignmentPoint = 0;   // of the sub-element
};

// One drawing along a single axis with the lists expected after expand or, when a place is given,
// after draw. Since the numbers name no axis, the same row serves for x and y.
struct EngineCase {
    char const* name;
    std::vector<Interval> intervals;
    std::vector<Container> containers;
    int lineFrom, lineTo;  // one figure along the axis
    int place;             // Scale into this size at 7 (-1: expand only)
    // The axis's lists afterwards.
    char const* contPos;
    char const* intPos;
    char const* boundPos;
    char const* drawn;     // the figure's canvas coordinates on the axis ("" when not drawn)
};

// An interval partly outside a container must grow by more than is lacking. In the second case 30
// of 40 units lie inside and 20 are lacking, so it grows by 20 * 40 / 30, rounded to 27, and ends
// at 67. In the buoy case the part before 40 needs 70, so 30 more at a share of 40 in 100 make the
// interval grow by 75. For rounding in Scale, 80 units go to widths 20 and 10: the first gets 53,
// the second the remaining 27.
std::vector<EngineCase> const engineCases = {
    {"one interval grows by what the container lacks", {{20, 40, 0, 1}}, {{10, 50, 60}}, 0, 60, -1,
     "10 70", "20 60", "0 80 0", ""},
    {"an end interval sticking out grows by its share inside", {{0, 40, 0, 1}}, {{10, 50, 60}}, 0, 60, -1,
     "17 77", "0 67", "0 87 0", ""},
    {"only the highest priority grows", {{10, 20, 0, 1}, {60, 70, 1, 1}}, {{0, 100, 120}}, 0, 100, -1,
     "0 120", "10 20 60 90", "0 120 0", ""},
    {"three intervals, both ends sticking out", {{0, 20, 0, 1}, {40, 60, 0, 1}, {80, 100, 0, 1}},
     {{10, 90, 110}}, 0, 100, -1, "15 125", "0 30 50 90 110 140", "0 140 0", ""},
    {"growth rounded up to whole quanta", {{10, 20, 0, 3}}, {{0, 30, 35}}, 0, 30, -1,
     "0 36", "10 26", "0 36 0", ""},
    {"a wide enough container is left as drawn", {{10, 20, 0, 1}}, {{0, 30, 30}}, 0, 30, -1,
     "0 30", "10 20", "0 30 0", ""},
    {"a container without sub-element keeps its size", {{10, 20, 0, 1}}, {{0, 30, -1}}, 0, 30, -1,
     "0 30", "10 20", "0 30 0", ""},
    {"containers inside one interval, the second sees the first's growth", {{0, 50, 0, 1}},
     {{10, 20, 30}, {30, 40, 10}}, 0, 50, -1, "30 60 90 120", "0 150", "0 150 0", ""},
    {"a buoy container fits both sides of the alignment point", {{0, 100, 0, 1}},
     {{0, 100, 120, 40, 70}}, 0, 100, -1, "0 70 70 175", "0 175", "0 175 0", ""},
    {"Scale carries each interval's rounding on to the next",
     {{10, 20, 0, 1}, {40, 60, 1, 1}, {80, 90, 1, 1}}, {}, 0, 100, 150,
     "", "10 20 40 93 113 140", "0 150 0", "7 157"},
    {"Scale shrinks the stretchable parts", {{10, 60, 0, 1}}, {}, 0, 100, 70,
     "", "10 30", "0 70 0", "7 77"},
    {"Scale without interval keeps the natural size at the place's start", {}, {}, 0, 100, 300,
     "", "", "0 100 0", "7 107"},
    {"Scale after fitting", {{20, 40, 0, 1}}, {{10, 50, 60}}, 0, 60, 100,
     "10 90", "20 80", "0 100 0", "7 107"},
};

// The parameter is the flip: false runs the cases on x, true on y.
class VisEngineTest : public RecorderTest, public testing::WithParamInterface<bool> {};

// Declares the case on the main axis (x, or y when flip); the cross axis
// has one interval [0, 10] and every container spans it.
void declare(VisVectorDrawing& s, EngineCase const& c, bool flip)
{
    VisAlignmentDefinition left(VisAlignLeft);
    // Pointers to members choose the stretch method once, so the loop below need not ask for the
    // axis.
    auto mainStretch = flip ? &VisVectorDrawing::stretchY : &VisVectorDrawing::stretchX;
    auto crossStretch = flip ? &VisVectorDrawing::stretchX : &VisVectorDrawing::stretchY;
    for (Interval const& i : c.intervals)
        (s.*mainStretch)(i.left, i.right, i.priority, i.quantum);
    (s.*crossStretch)(0, 10, 0, 1);
    // The names must match the ones the test uses to set sub-elements, and they limit a case to
    // three containers.
    static char const* const names[] = {"a", "b", "c"};
    for (std::size_t n = 0; n < c.containers.size(); ++n) {
        Container const& k = c.containers[n];
        VisAlignmentDefinition main = k.buoy == INT_MIN ? left : VisAlignmentDefinition(VisAlignBuoy, k.buoy);
        // The container call takes left, top, right, bottom and then the alignments for x and y,
        // so transposing swaps the coordinate pairs and the alignments together.
        if (flip)
            s.container(names[n], 0, k.a1, 10, k.a2, left, main);
        else
            s.container(names[n], k.a1, 0, k.a2, 10, main, left);
    }
    s.figure(2, "line", "");
    s.point(flip ? 0 : c.lineFrom, flip ? c.lineFrom : 0);
    s.point(flip ? 0 : c.lineTo, flip ? c.lineTo : 0);
}

TEST_P(VisEngineTest, FitsAndScalesOneAxis)
{
    bool flip = GetParam();
    for (EngineCase const& c : engineCases) {
        SCOPED_TRACE(std::string(c.name) + (flip ? " (on y)" : " (on x)"));
        TestDrawing d([&](VisVectorDrawing& s) { declare(s, c, flip); });
        auto t = d.trafo();
        std::vector<VisContainerInterface2> subs;
        // The transformation keeps the addresses it is given, so the vector must not reallocate
        // while it is filled. Reserving room for all containers up front prevents that.
        subs.reserve(c.containers.size());
        static char const* const names[] = {"a", "b", "c"};
        for (std::size_t n = 0; n < c.containers.size(); ++n) {
            Container const& k = c.containers[n];
            // Leaves the container without a sub-element; it then asks for no room and stays as
            // drawn.
            if (k.pref < 0)
                continue;
            // The 5 on the cross axis fits into the 10 that each container spans there, so that
            // axis has no reason to grow.
            subs.push_back(flip ? leaf(5, k.pref) : leaf(k.pref, 5));
            (flip ? subs.back().alignmentPoint.y : subs.back().alignmentPoint.x) = k.alignmentPoint;
            t->setSubElement(&subs.back(), names[n]);
        }
        VisContainerInterface2* ci = t->expand();
        if (c.place >= 0) {
            // Different offsets, 7 on the main axis and 9 on the other, so that mixing up the axes
            // would show in the drawn coordinates.
            ci->position = flip ? VisIntVector(9, 7) : VisIntVector(7, 9);
            ci->size = flip ? VisIntVector(ci->preferedSize.x, c.place) : VisIntVector(c.place, ci->preferedSize.y);
            ci->align = flip ? VisIntVector(VisAlignLeft, VisAlignScale) : VisIntVector(VisAlignScale, VisAlignLeft);
            // Clears the calls recorded for earlier cases; the query below reads the first
            // createObject and must find this case's line.
            ASSERT_EQ(run("::rec::reset"), "");
            t->draw(0, VLObjectPointer(static_cast<Tclinter_Object*>(nullptr)));
            // Index 3 of the recorded call is its coordinate list, after the command, the object
            // and the kind of figure. The line has two points, hence four numbers.
            std::istringstream coords(eval("lindex [lindex [::rec::calls ::vlDraw::createObject] 0] 3"));
            int x1, y1, x2, y2;
            coords >> x1 >> y1 >> x2 >> y2;
            EXPECT_EQ(flip ? text(VisIntVector(y1, y2)) : text(VisIntVector(x1, x2)), c.drawn);
        }
        EXPECT_EQ(text(flip ? t->contPosY : t->contPosX), c.contPos);
        EXPECT_EQ(text(flip ? t->intPosY : t->intPosX), c.intPos);
        EXPECT_EQ(text(flip ? t->boundPosY : t->boundPosX), c.boundPos);
        // The cross axis is untouched.
        EXPECT_EQ(text(flip ? t->boundPosX : t->boundPosY), "0 10 0");
    }
}

INSTANTIATE_TEST_SUITE_P(BothAxes, VisEngineTest, testing::Bool());

// The buoy container's pairs ask for the parts before and after the
// sub-element's alignment point.
TEST(VisEngine, BuoyContainerAsksForBothSidesOfTheAlignmentPoint)
{
    TestDrawing d([](VisVectorDrawing& s) {
        s.stretchX(0, 100, 0, 1);
        s.stretchY(0, 100, 0, 1);
        s.container("b", 0, 0, 100, 100, VisAlignmentDefinition(VisAlignBuoy, 40), VisAlignmentDefinition(VisAlignScale));
    });
    auto t = d.trafo();
    VisContainerInterface2 e = leaf(30, 20);
    // The alignment point splits the width of 30 into 12 before it and 18 after it, two entries
    // for a Buoy axis. The Scale axis has a single entry, the full height of 20.
    e.alignmentPoint = VisIntVector(12, 0);
    t->setSubElement(&e, "b");
    t->expand();
    EXPECT_EQ(text(t->contXPreferedSize), "12 18");
    EXPECT_EQ(text(t->contYPreferedSize), "20");
    EXPECT_EQ(text(e.align), text(VisIntVector(VisAlignBuoy, VisAlignScale)));
}

// The inputs of one fit on one axis and the position expected from it; size is the room given,
// pref the size wanted.
struct FitCase {
    char const* name;
    int align, position, size, pref, alignmentPoint, buoy;
    int expected;
};

TEST(VisContainerInterface2, FitsAtThePreferredSizeOnEitherAxis)
{
    // Center adds half the spare room: 5 + 61 / 2 = 35. With too little room, 30 - 41 = -11 halves
    // to -5, cut toward zero, and gives 0. Buoy places the alignment point on the buoy point: 5 +
    // 60 - 15 = 50.
    FitCase const cases[] = {
        {"Left keeps the position", VisAlignLeft, 5, 100, 40, 0, 0, 5},
        {"Center, room to spare", VisAlignCenter, 5, 101, 40, 0, 0, 35},
        {"Center, too little room", VisAlignCenter, 5, 30, 41, 0, 0, 0},
        {"Right", VisAlignRight, 5, 100, 40, 0, 0, 65},
        {"Scale fits as Center", VisAlignScale, 5, 101, 40, 0, 0, 35},
        {"Buoy on the buoy point", VisAlignBuoy, 5, 100, 40, 15, 60, 50},
    };
    for (FitCase const& c : cases)
        for (bool onY : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (onY ? " (y)" : " (x)"));
            VisContainerInterface2 e = leaf(onY ? 1 : c.pref, onY ? c.pref : 1);
            // A pointer to the member x or y lets one body set and check either axis.
            int VisIntVector::*a = onY ? &VisIntVector::y : &VisIntVector::x;
            e.align.*a = c.align;
            e.position.*a = c.position;
            e.size.*a = c.size;
            e.alignmentPoint.*a = c.alignmentPoint;
            e.buoy.*a = c.buoy;
            // The first fit sets size to the preferred size and buoy to the alignment point. The
            // spare room and the buoy distance are then 0, so fitting again cannot move the
            // element.
            for (int round = 0; round < 2; ++round) {  // a second fit changes nothing
                onY ? e.yFit() : e.xFit();
                EXPECT_EQ(e.position.*a, c.expected);
                EXPECT_EQ(e.size.*a, c.pref);
                EXPECT_EQ(e.buoy.*a, c.alignmentPoint);
            }
        }
}

TEST(VisContainerInterface2, TopElementAndPointQueries)
{
    VisContainerInterface2 e = leaf(200, 80);
    EXPECT_EQ(e.interfaceType, 2);
    // Before it is placed an element stands at -1 -1. topElement gives it the position 10 10 and
    // its own preferred size, and returns the element itself so that calls can be chained.
    EXPECT_EQ(text(e.position), "-1 -1");
    EXPECT_EQ(e.topElement(), &e);
    EXPECT_EQ(text(e.position), "10 10");
    EXPECT_EQ(text(e.size), "200 80");
    EXPECT_EQ(text(e.align), "0 0");
    EXPECT_EQ(e.depth, 1);
    // The region gives two corners, not a corner and a size: 10 + 200 and 10 + 80.
    EXPECT_STREQ(e.getRegion().getStringRep(), "10 10 210 90");

    // A Scale axis is not fitted by the point queries.
    VisContainerInterface2 s = leaf(40, 40);
    s.position = VisIntVector(0, 0);
    s.size = VisIntVector(100, 100);
    s.align = VisIntVector(VisAlignScale, VisAlignCenter);
    // Only y is fitted here, to (100 - 40) / 2 = 30 and height 40; x keeps position 0 and the
    // given width of 100. A direct xFit would have centred it, as the Scale row above shows.
    EXPECT_STREQ(s.getPosition_point().getStringRep(), "0 30");
    EXPECT_STREQ(s.getSize_point().getStringRep(), "100 40");
    EXPECT_STREQ(s.getPreferedSize_point().getStringRep(), "40 40");
}

TEST(VisContainerInterface2DeathTest, UnknownAlignmentIsAProgrammingError)
{
    VisContainerInterface2 e = leaf(1, 1);
    // 7 is none of the alignments xFit handles, so it runs into an assertion. The death check runs
    // the call in a child process, and the pattern matches the assertion's message, whose wording
    // depends on the C library.
    e.align.x = 7;
    EXPECT_DEATH(e.xFit(), "`0' failed");
}

}  // namespace
