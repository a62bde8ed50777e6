// Drawing specifications and layout vectors: the records the primitives
// write, the one-time preparation, the growable array, rounding and vectors.
#include "viewcore/drawing/vis_container_position.h"
#include "viewcore/drawing/vis_ptr_lists.h"
#include "tests/viewcore/vis_test_drawing.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

using testing::ExitedWithCode;

// Checks what a vector drawing stores when its primitives run, what the first request for a
// transformation derives from that, and the small value types the layout relies on. A drawing's
// function runs on demand: asking for a transformation records the figures and containers, then
// computes interval indexes and bounds. The remaining tests cover array growth, rounding, vector
// arithmetic and the pointer lists, including the failures that end the process.
VisAlignmentDefinition const scaleBoth(VisAlignScale);

TEST(VisVectorDrawing, PrimitivesWriteTheirRecords)
{
    TestDrawing d([](VisVectorDrawing& s) {
        s.stretchX(0, 500, 0, 1);
        s.stretchY(0, 500, 0, 1);
        s.container("name", 235, 20, 335, 45, scaleBoth, scaleBoth);
        s.container("buoyed", 0, 0, 10, 10, VisAlignmentDefinition(VisAlignBuoy, 4), scaleBoth);
        s.container("third", 0, 0, 10, 10, scaleBoth, VisAlignmentDefinition(VisAlignBuoy, 7));
        // Five loose points come first so that the figure starts at point 5, which tells its start
        // index apart from a default of zero.
        for (int i = 0; i < 5; ++i)
            s.point(i, i);
        s.figure(2, "line", "-fill red");
        s.point(9, 9);
        s.point(8, 8);
        // A dummy container is known by name only: it gets no record, so its id is -1.
        s.dummyContainer("hidden");
    });
    // Runs the function above; before this call the arrays hold no records.
    d.getDrawingTrafo();
    // {idX, idY, alignX, alignY}: a Buoy axis takes two pairs.
    std::string records;
    for (int i = 0; i < d.contProp.getSize(); ++i) {
        VisVectorDrawingContainerProp const& p = d.contProp[i];
        records += "{" + text(VisIntVector(p.idX, p.idY)) + " " + text(VisIntVector(p.alignX, p.alignY)) + "}";
    }
    // The ids count coordinate pairs, not single values. The first container uses x pair 0, the
    // buoyed one pairs 1 and 2, so the third starts at x pair 3. In y only the third has a Buoy
    // axis, and it starts at pair 2.
    EXPECT_EQ(records, "{0 0 2 2}{1 1 3 2}{3 2 2 3}");
    // A Buoy axis is split at its position: 0 to 10 with buoy 4 is stored as 0 4 and 4 10.
    EXPECT_EQ(text(d.contPosX), "235 335 0 4 4 10 0 10");
    EXPECT_EQ(text(d.contPosY), "20 45 0 10 0 7 7 10");
    ASSERT_EQ(d.figureProp.getSize(), 1);
    EXPECT_EQ(d.figureProp[0].posId, 5);
    EXPECT_EQ(d.figureProp[0].points, 2);
    EXPECT_STREQ(d.figureProp[0].figureStyle, "-fill red");
    EXPECT_EQ(d.getContainerId("buoyed"), 1);
    EXPECT_EQ(d.getContainerId("hidden"), -1);
    EXPECT_EQ(d.hasDummyContainer("hidden"), 1);
    EXPECT_EQ(d.hasDummyContainer("name"), 0);
}

TEST(VisVectorDrawing, PreparationIndexesIntervalsAndBoundsOnce)
{
    // Counts the runs of the drawing function; a second request for a transformation must reuse
    // the first preparation.
    int draws = 0;
    TestDrawing d([&](VisVectorDrawing& s) {
        ++draws;
        s.stretchX(0, 30, 0, 1);
        s.stretchX(40, 70, 0, 1);
        s.stretchY(60, 180, 0, 1);
        s.container("both", 20, 60, 45, 70, scaleBoth, scaleBoth);
        s.container("second", 35, 60, 50, 70, scaleBoth, scaleBoth);
        s.figure(2, "line", "");
        s.point(-5, 55);
        s.point(75, 185);
    });
    auto t = d.trafo();
    d.getDrawingTrafo();
    EXPECT_EQ(draws, 1);
    EXPECT_TRUE(d.inited);
    // Interval ids step by two: 0 is the stretch 0 to 30, 2 is 40 to 70. The first container, 20
    // to 45, reaches from 0 to 2. The second, 35 to 50, starts in the gap and touches only the
    // later stretch, so both of its ids are 2.
    EXPECT_EQ(text(d.startintId2X), "0 2");
    EXPECT_EQ(text(d.endintId2X), "2 2");
    // Smallest and largest coordinate, followed by the origin, which is carried along as a third
    // position.
    EXPECT_EQ(text(d.boundPosX), "-5 75 0");
    EXPECT_EQ(text(d.boundPosY), "55 185 0");
    // The transformation works on its own copies.
    EXPECT_EQ(text(t->contPosX), text(d.contPosX));
    // Equal contents at a different address: stretching one transformation must not disturb the
    // shared drawing.
    EXPECT_NE(&t->contPosX[0], &d.contPosX[0]);
    EXPECT_EQ(text(t->contXPreferedSize), "0 0");
    EXPECT_EQ(t->interface.getSize(), 2);
    // The origin seen from the bound's top-left corner.
    EXPECT_EQ(text(t->expand()->alignmentPoint), "5 -55");
    EXPECT_EQ(text(t->preferedSize()), "80 130");
}

TEST(VisVectorDrawing, EmptyDrawingIsBoundedAtTheOrigin)
{
    TestDrawing d([](VisVectorDrawing&) {});
    auto t = d.trafo();
    EXPECT_EQ(text(d.boundPosX), "0 0 0");
    EXPECT_EQ(text(t->expand()->preferedSize), "0 0");
}

TEST(VisVectorDrawingDeathTest, ContainerOutsideEveryIntervalIsAProgrammingError)
{
    TestDrawing d([](VisVectorDrawing& s) {
        s.stretchX(0, 10, 0, 1);
        s.stretchY(0, 10, 0, 1);
        // In x, 20 to 30 lies past the only stretch, 0 to 10. The y range fits, so the x axis
        // alone trips the assertion.
        s.container("c", 20, 0, 30, 10, scaleBoth, scaleBoth);
    });
    EXPECT_DEATH(d.getDrawingTrafo(), "startintId2<endintId2");
    // Buoy needs a position as second argument; the form with the type alone refuses it.
    EXPECT_DEATH(VisAlignmentDefinition{VisAlignBuoy}, "t!=VisAlignBuoy");
}

TEST(DynamicalArray, GrowsByDoublingAndCopiesByValue)
{
    DynamicalArray<int> a;
    EXPECT_EQ(a.getSize(), 0);
    EXPECT_EQ(a.getBufferSize(), 1);
    for (int i = 0; i < 5; ++i)
        a.add(i * 10);
    // The buffer doubles from 1 through 2 and 4 to 8, which the fifth element requires.
    EXPECT_EQ(a.getBufferSize(), 8);
    EXPECT_EQ(text(a), "0 10 20 30 40");
    EXPECT_EQ(a.last(), 40);
    DynamicalArray<int> b = a;
    // Writing to one array after a copy or an assignment must leave the other as it was.
    b[0] = 7;
    a = b;
    b[1] = 8;
    EXPECT_EQ(text(a), "7 10 20 30 40");
    // Setting a size discards the old contents: the elements are zero afterwards and the buffer
    // has exactly that size.
    a.setSize(3);
    EXPECT_EQ(text(a), "0 0 0");
    EXPECT_EQ(a.getBufferSize(), 3);
    EXPECT_DEATH(a[3], "0<=i && i<validSize");
    EXPECT_DEATH(a[-1], "0<=i && i<validSize");
}

TEST(RoundToInt, HalvesToEvenAndNonFiniteThroughTheClamp)
{
    double const inf = std::numeric_limits<double>::infinity();
    struct {
        double d;
        int expected;
    } const cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-0.4, 0}, {2.6, 3}, {-2.6, -3},
        {std::nan(""), 0}, {inf, INT_MAX}, {-inf, INT_MIN}, {1e300, INT_MAX}, {-3e9, INT_MIN},
    };
    for (auto const& c : cases)
        EXPECT_EQ(roundToInt(c.d), c.expected) << c.d;
}

TEST(VisIntVector, ComponentwiseAndAsPoint)
{
    VisIntVector a(3, 4), b(10, -2);
    EXPECT_EQ(text(a + b), "13 2");
    EXPECT_EQ(text(a - b), "-7 6");
    // Sums beyond the int range stop at its limits and do not wrap round.
    EXPECT_EQ(text(VisIntVector(INT_MAX, INT_MIN) + VisIntVector(1, -1)), text(VisIntVector(INT_MAX, INT_MIN)));
    EXPECT_STREQ(VLPointArray(a).getStringRep(), "3 4");
}

TEST(VisContainerPosition2, KeepsTheInterfaceAndTheName)
{
    VisContainerInterface2 e = leaf(1, 1);
    // Passed as a base pointer on purpose: the stored element must still compare equal to the full
    // interface.
    VisContainerInterface* base = &e;
    char const* name = "title";
    VisContainerPosition2 p(base, name);
    EXPECT_EQ(p.element, &e);
    EXPECT_EQ(p.containerName, name);

    // The views' lists: joined with Cons and App, walked in order.
    VisContainerPosition2 q(&e, "list");
    VisContainerPosition2PtrList l = AppVisContainerPosition2PtrList(
        ConsVisContainerPosition2PtrList(&p, nullptr), ConsVisContainerPosition2PtrList(&q, nullptr));
    EXPECT_EQ(LengthVisContainerPosition2PtrList(l), 2);
    // Positions count from 1, so 2 is the last of the two joined elements.
    EXPECT_EQ(IthElemVisContainerPosition2PtrList(l, 2), &q);
    EXPECT_EQ(LengthVisContainerInterface2PtrList(ConsVisContainerInterface2PtrList(&e, nullptr)), 1);
}

TEST(VisPtrListsDeathTest, ReportsNameTheInstance)
{
    // The list functions end the process with status 1, so each call runs in a child process, and
    // the message must carry the full name of the instantiated function.
    EXPECT_EXIT(HeadVisContainerPosition2PtrList(nullptr), ExitedWithCode(1),
                "DEADLY: HeadVisContainerPosition2PtrList: empty list\n$");
    EXPECT_EXIT(IthElemVisContainerInterface2PtrList(nullptr, 1), ExitedWithCode(1),
                "DEADLY: IthElemVisContainerInterface2PtrList: no such element\n$");
}

}  // namespace
