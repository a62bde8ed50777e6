// Overlap removal: which box moves, in which direction and how far, the
// order of the write-back through "edit::setValue", and the boxes that
// overlap nothing.
#include "viewcore/non_overlapping_solver.h"

#include "model/relation_object.h"
#include "recorder_fixture.h"

#include <memory>
#include <random>
#include <vector>

namespace {

// Feeds boxes to the overlap solver and reads the result from the logged write-back calls. Each
// box is a position attribute plus an extent, and the solver keeps it as a region grown by the gap
// of 10 to the right and downward. Solving picks the leftmost overlapping box, leaves it in place
// and pushes the other one right or down, whichever is shorter, until no overlap remains. Then
// every position is written, moved or not, with the box moved last at the front.
class SolverTest : public RecorderTest {
protected:
    void SetUp() override
    {
        RecorderTest::SetUp();
        // Record the write-back only; the model is not asked.
        ASSERT_EQ(run("::rec::answer edit::setValue {return {}}"), "");
    }

    // A position attribute holding (x, y).
    ObservedType* position(int x, int y)
    {
        attrs.push_back(std::make_unique<ObservedType>(nullptr, "position", true, new VLPoint(x, y)));
        return attrs.back().get();
    }
    static VLObjectPointer ref(ObservedType* attr) { return VLObjectPointer(attr); }
    // Builds one log entry as Tcl prints it: the command, the attribute's handle and the position
    // in braces.
    static std::string write(ObservedType* attr, char const* pos)
    {
        return "{edit::setValue " + handle(attr) + " {" + pos + "}}";
    }

    // Keeps the attributes alive until the fixture goes, which is after the solver local to each
    // test. Holding them by pointer keeps their addresses fixed while the vector grows.
    std::vector<std::unique_ptr<ObservedType>> attrs;
};

TEST_F(SolverTest, EqualBoxesAtOnePlace)
{
    struct Case {
        int w, h;
        char const* second;  // the second box's final region, grown by 10
        char const* pos;
    };
    // Grown by 10, the first box is 30 by 50, so 30 to the right beats 50 down. The second is 50
    // by 30 and goes 30 down. The third is 30 by 30, a tie, which goes down.
    std::vector<Case> const cases = {
        {20, 40, "30 0 60 50", "30 0"},   // narrower than high: pushed right
        {40, 20, "0 30 50 60", "0 30"},   // wider than high: pushed down
        {20, 20, "0 30 30 60", "0 30"},   // square: down as well
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.pos);
        // Called again to empty the log for each case; the attributes of earlier cases stay in
        // attrs.
        ASSERT_NO_FATAL_FAILURE(SetUp());
        NonOverlappingSolver solver(VLObjectPointer(static_cast<Tclinter_Object*>(nullptr)), 10);
        ObservedType* p1 = position(0, 0);
        ObservedType* p2 = position(0, 0);
        // The answered region is read after solving, so it has to stay valid while the solver
        // moves boxes and changes their order.
        VLRegion* r1 = solver.addRegion(ref(p1), VLPoint(c.w, c.h));
        VLRegion* r2 = solver.addRegion(ref(p2), VLPoint(c.w, c.h));
        solver.solve();
        EXPECT_EQ(std::string(r1->getStringRep()), "0 0 " + std::to_string(c.w + 10) + " " + std::to_string(c.h + 10));
        EXPECT_STREQ(r2->getStringRep(), c.second);
        // The moved box first, then the rest in list order.
        EXPECT_EQ(calls(), write(p2, c.pos) + " " + write(p1, "0 0"));
    }
}

TEST_F(SolverTest, BoxesThatOnlyTouchAfterGrowthStayAndAreWrittenInOrder)
{
    NonOverlappingSolver solver(VLObjectPointer(static_cast<Tclinter_Object*>(nullptr)), 10);
    ObservedType* p1 = position(0, 0);
    ObservedType* p2 = position(30, 0);    // 20 wide + 10: touches at x = 30
    ObservedType* p3 = position(500, 500);
    solver.addRegion(ref(p1), VLPoint(20, 20));
    solver.addRegion(ref(p2), VLPoint(20, 20));
    solver.addRegion(ref(p3), VLPoint(20, 20));
    solver.solve();
    // Sharing the edge x = 30 is no overlap. Nothing moved, so the write-back keeps the order in
    // which the boxes were added.
    EXPECT_EQ(calls(), write(p1, "0 0") + " " + write(p2, "30 0") + " " + write(p3, "500 500"));
}

TEST_F(SolverTest, LeftmostOverlappingBoxStaysAndPushesCascade)
{
    NonOverlappingSolver solver(VLObjectPointer(static_cast<Tclinter_Object*>(nullptr)), 10);
    ObservedType* far = position(0, 200);
    ObservedType* a = position(0, 0);
    ObservedType* b = position(0, 0);
    ObservedType* c = position(35, 0);
    for (ObservedType* p : {far, a, b, c})
        solver.addRegion(ref(p), VLPoint(20, 40));
    // far comes first in the list and also has x = 0, but it overlaps nothing. Between a and b,
    // which share one place, the earlier one is chosen.
    EXPECT_EQ(solver.findLeftmostOverlapping()->posAttr.getValue(), a);
    // Grown boxes are 30 by 50. b goes from 0 to 30 and now covers 30 to 60, which reaches into c
    // at 35; c then moves to 60. Each moved box goes to the front, so c is written before b,
    // followed by the two that stayed.
    solver.solve();
    // b is pushed right onto c, then c is pushed right off b.
    EXPECT_EQ(calls(), write(c, "60 0") + " " + write(b, "30 0") + " " + write(far, "0 200") + " "
                       + write(a, "0 0"));
}

TEST_F(SolverTest, SmallerPushWinsAndTiesKeepTheEarlierBox)
{
    NonOverlappingSolver solver(VLObjectPointer(static_cast<Tclinter_Object*>(nullptr)), 10);
    ObservedType* a = position(55, 0);
    ObservedType* b = position(50, 0);
    solver.addRegion(ref(a), VLPoint(20, 20));
    solver.addRegion(ref(b), VLPoint(20, 20));
    NonOverlappingRegion* left = nullptr;
    NonOverlappingRegion* other = nullptr;
    // Fills both pointers: left is the box that stays and other the one to be pushed. List order
    // does not decide here, as a was added first.
    ASSERT_TRUE(solver.findOverlapping(left, other));
    EXPECT_EQ(left->posAttr.getValue(), b);  // the smaller left x
    EXPECT_EQ(other->posAttr.getValue(), a);
    solver.solve();
    // dx = 80 - 55 = 25 < dy = 30: a goes right.
    EXPECT_EQ(calls(), write(a, "80 0") + " " + write(b, "50 0"));
}

TEST_F(SolverTest, BoxWithoutExtentOverlapsNothing)
{
    NonOverlappingSolver solver(VLObjectPointer(static_cast<Tclinter_Object*>(nullptr)), 10);
    ObservedType* p1 = position(0, 0);
    ObservedType* p2 = position(5, 5);
    ObservedType* p3 = position(5, 5);
    solver.addRegion(ref(p1), VLPoint(20, 20));
    solver.addRegion(ref(p2), VLPoint(-10, 30));  // grown to width 0
    solver.addRegion(ref(p3), VLPoint(-50, -50));  // inverted
    // Both other boxes start at 5 5, inside the first one's grown region 0 0 30 30, yet an empty
    // or inverted extent never counts as overlapping.
    EXPECT_EQ(solver.findLeftmostOverlapping(), nullptr);
    solver.solve();
    EXPECT_EQ(calls(), write(p1, "0 0") + " " + write(p2, "5 5") + " " + write(p3, "5 5"));
}

TEST_F(SolverTest, BoxesAtTheEndOfTheCoordinateRangeStillEnd)
{
    NonOverlappingSolver solver(VLObjectPointer(static_cast<Tclinter_Object*>(nullptr)), 10);
    // The grown right edge is 2147483000 + 610 = 2147483610, just inside the int range. A push to
    // the right by 610 is shorter than one down by 2010, but would need an edge at 2147484220,
    // past the limit of 2147483647. The test asks that solving ends without overlaps and writes
    // both boxes, not where they land.
    ObservedType* p1 = position(2147483000, 0);
    ObservedType* p2 = position(2147483000, 0);
    solver.addRegion(ref(p1), VLPoint(600, 2000));
    solver.addRegion(ref(p2), VLPoint(600, 2000));
    solver.solve();
    EXPECT_EQ(solver.findLeftmostOverlapping(), nullptr);
    EXPECT_EQ(eval("llength [::rec::calls edit::setValue]"), "2");
}

TEST_F(SolverTest, ManyBoxesEndApartAndEachIsWrittenOnce)
{
    // The fixed seed repeats the same numbers on each run. How they become coordinates and extents
    // may still differ between compilers, since argument order is unspecified, so the test checks
    // properties and no positions.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coord(0, 300), extent(5, 80);
    NonOverlappingSolver solver(VLObjectPointer(static_cast<Tclinter_Object*>(nullptr)), 10);
    std::vector<VLRegion*> regions;
    for (int i = 0; i < 40; ++i)
        regions.push_back(solver.addRegion(ref(position(coord(random), coord(random))),
                                           VLPoint(extent(random), extent(random))));
    solver.solve();
    // The regions include the growth, so regions that do not intersect mean boxes with their gap
    // kept. A region is not compared with itself.
    for (std::size_t i = 0; i < regions.size(); ++i)
        for (std::size_t j = 0; j < regions.size(); ++j)
            EXPECT_TRUE(i == j || !regions[i]->intersects(*regions[j])) << i << " " << j;
    EXPECT_EQ(eval("llength [::rec::calls edit::setValue]"), "40");
}

TEST_F(SolverTest, FailingWriteBackKeepsEarlierWritesAndThrows)
{
    NonOverlappingSolver solver(VLObjectPointer(static_cast<Tclinter_Object*>(nullptr)), 10);
    solver.addRegion(ref(position(0, 0)), VLPoint(10, 10));
    solver.addRegion(ref(position(100, 0)), VLPoint(10, 10));
    // A call is logged before its answer runs, so the second write already sees two entries and is
    // the one that fails.
    ASSERT_EQ(run("::rec::answer edit::setValue {"
                  " if {[llength [::rec::calls edit::setValue]] == 2} { error {read only} } }"), "");
    try {
        solver.solve();
        FAIL() << "no exception";
    } catch (VLString const& e) {
        EXPECT_STREQ(e.getStringRep(), "Error while executing command: read only");
    }
    // The successful first write and the failed second one are both in the log; nothing is written
    // back to undo the first.
    EXPECT_EQ(eval("llength [::rec::calls edit::setValue]"), "2");
}

TEST_F(SolverTest, WriteBackReachesTheModelThroughTheScripts)
{
    // The recorder's edit::setValue calls ::c::setValue_internal.
    ASSERT_NO_FATAL_FAILURE(loadRecorder());
    NonOverlappingSolver solver(VLObjectPointer(static_cast<Tclinter_Object*>(nullptr)), 10);
    ObservedType* p1 = position(0, 0);
    ObservedType* p2 = position(0, 0);
    solver.addRegion(ref(p1), VLPoint(20, 40));
    solver.addRegion(ref(p2), VLPoint(20, 40));
    solver.solve();
    // Reads the attribute itself instead of the log, since reloading the recorder has replaced the
    // answer from SetUp that merely recorded the call.
    EXPECT_STREQ(p2->getValue().getStringRep(), "30 0");
    EXPECT_STREQ(p1->getValue().getStringRep(), "0 0");
}

TEST_F(SolverTest, PositionMustBeAValueAttribute)
{
    NonOverlappingSolver solver(VLObjectPointer(static_cast<Tclinter_Object*>(nullptr)), 10);
    Tclinter_Object notAnAttribute;
    // A null pointer and an object of another type are refused alike, each with its own handle in
    // the message.
    for (Tclinter_Object* p : {static_cast<Tclinter_Object*>(nullptr), &notAnAttribute}) {
        try {
            solver.addRegion(VLObjectPointer(p), VLPoint(10, 10));
            ADD_FAILURE() << "no exception";
        } catch (VLString const& e) {
            EXPECT_EQ(std::string(e.getStringRep()), "Object pointer has invalid type: " + handle(p));
        }
    }
    // A refused position must leave no half-added region behind.
    EXPECT_TRUE(solver.getRegions().empty());
}

}  // namespace
