// Overlap removal: which box moves, in which direction and how far, the
// order of the write-back through "edit::setValue", and the boxes that
// overlap nothing.
#include "viewcore/layout/non_overlapping_solver.h"

#include "model/relation_object.h"
#include "tests/viewcore/recorder_fixture.h"

#include <algorithm>
#include <array>
#include <list>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Checks that overlapping boxes are pushed apart and that the resulting positions are written back
// in a fixed order. A test creates position attributes, hands each to a solver with a size, and
// calls solve; the solver, built with a margin of 10, grows every box by that much to the right
// and downwards. The fixture replaces edit::setValue by a recorder, so results are read from the
// list of calls. Moved boxes come first there, the latest move foremost, then the untouched ones
// in the order they were added. A crowded random run is compared with a plain restatement of the
// rule.
class SolverTest : public RecorderTest {
protected:
    // Some tests call this again in mid-test to start a new case with an empty call list and the
    // plain answer in place.
    void SetUp() override
    {
        RecorderTest::SetUp();
        // Record the write-back only; the model is not asked.
        ASSERT_EQ(run("::rec::answer edit::setValue {return {}}"), "");
    }

    // A position attribute holding (x, y).
    ObservedType* position(int x, int y)
    {
        // The vector may reallocate as it grows, but the attributes are held by pointer, so the
        // addresses given out stay valid.
        attrs.push_back(std::make_unique<ObservedType>(nullptr, "position", true, new VLPoint(x, y)));
        return attrs.back().get();
    }
    static VLObjectPointer ref(ObservedType* attr) { return VLObjectPointer(attr); }
    // Builds the text of one recorded write-back: command, handle of the attribute, position as a
    // braced pair.
    static std::string write(ObservedType* attr, char const* pos)
    {
        return "{edit::setValue " + handle(attr) + " {" + pos + "}}";
    }

    // Keeps every attribute until the test ends, so no two in one test share an address and a
    // handle identifies its box.
    std::vector<std::unique_ptr<ObservedType>> attrs;
};

TEST_F(SolverTest, EqualBoxesAtOnePlace)
{
    // Sizes are given before growth. 20 x 40 becomes 30 x 50, so moving right costs 30 and moving
    // down 50, and the box goes right. 40 x 20 is the reverse. For 20 x 20 both cost 30, and a tie
    // goes down.
    struct Case {
        int w, h;
        char const* second;  // the second box's final region, grown by 10
        char const* pos;
    };
    std::vector<Case> const cases = {
        {20, 40, "30 0 60 50", "30 0"},   // narrower than high: pushed right
        {40, 20, "0 30 50 60", "0 30"},   // wider than high: pushed down
        {20, 20, "0 30 30 60", "0 30"},   // square: down as well
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.pos);
        // Clears the calls of the case before; otherwise the comparison of all calls below would
        // include them.
        ASSERT_NO_FATAL_FAILURE(SetUp());
        NonOverlappingSolver solver(VLObjectPointer(static_cast<Tclinter_Object*>(nullptr)), 10);
        ObservedType* p1 = position(0, 0);
        ObservedType* p2 = position(0, 0);
        // The returned region is the solver's own box, so after solve it shows the final, grown
        // corners.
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
    // Shared edges do not count as overlap: the first box ends at 30 exactly where this one
    // begins. Unmoved boxes are written back all the same.
    ObservedType* p2 = position(30, 0);    // 20 wide + 10: touches at x = 30
    ObservedType* p3 = position(500, 500);
    solver.addRegion(ref(p1), VLPoint(20, 20));
    solver.addRegion(ref(p2), VLPoint(20, 20));
    solver.addRegion(ref(p3), VLPoint(20, 20));
    solver.solve();
    EXPECT_EQ(calls(), write(p1, "0 0") + " " + write(p2, "30 0") + " " + write(p3, "500 500"));
}

TEST_F(SolverTest, LeftmostOverlappingBoxStaysAndPushesCascade)
{
    NonOverlappingSolver solver(VLObjectPointer(static_cast<Tclinter_Object*>(nullptr)), 10);
    // Shares the smallest x with a and b and is first in the list, but overlaps nothing, so it
    // must not be chosen as the leftmost box.
    ObservedType* far = position(0, 200);
    ObservedType* a = position(0, 0);
    ObservedType* b = position(0, 0);
    ObservedType* c = position(35, 0);
    for (ObservedType* p : {far, a, b, c})
        solver.addRegion(ref(p), VLPoint(20, 40));
    // a and b lie at the same place, and the one added earlier is taken.
    EXPECT_EQ(solver.findLeftmostOverlapping()->posAttr.getValue(), a);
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
    // Finds the pair without moving anything; solve below still starts from the original
    // positions.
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
    // The margin counts: -10 + 10 gives width 0, and a box needs a positive extent on both axes to
    // overlap. The position lies inside the first box, so only the missing extent keeps them
    // apart.
    solver.addRegion(ref(p2), VLPoint(-10, 30));  // grown to width 0
    solver.addRegion(ref(p3), VLPoint(-50, -50));  // inverted
    EXPECT_EQ(solver.findLeftmostOverlapping(), nullptr);
    solver.solve();
    EXPECT_EQ(calls(), write(p1, "0 0") + " " + write(p2, "5 5") + " " + write(p3, "5 5"));
}

TEST_F(SolverTest, BoxesAtTheEndOfTheCoordinateRangeStillEnd)
{
    NonOverlappingSolver solver(VLObjectPointer(static_cast<Tclinter_Object*>(nullptr)), 10);
    // The grown right edge is 2147483000 + 610 = 2147483610, only 37 below the largest int, while
    // the cheaper push would be 610 to the right. The test asks that solve ends without an overlap
    // and writes each box once, and leaves the final positions open.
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
    // The seed is fixed, but the order in which the arguments of one call are evaluated is not, so
    // the boxes can differ between compilers. The checks below hold for any layout.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coord(0, 300), extent(5, 80);
    NonOverlappingSolver solver(VLObjectPointer(static_cast<Tclinter_Object*>(nullptr)), 10);
    std::vector<VLRegion*> regions;
    for (int i = 0; i < 40; ++i)
        regions.push_back(solver.addRegion(ref(position(coord(random), coord(random))),
                                           VLPoint(extent(random), extent(random))));
    solver.solve();
    // Runs over ordered pairs, so intersects is tested in both directions; only a box with itself
    // is left out.
    for (std::size_t i = 0; i < regions.size(); ++i)
        for (std::size_t j = 0; j < regions.size(); ++j)
            EXPECT_TRUE(i == j || !regions[i]->intersects(*regions[j])) << i << " " << j;
    EXPECT_EQ(eval("llength [::rec::calls edit::setValue]"), "40");
}

// The rule itself, on plain corners: every step takes the leftmost, then
// topmost overlapping box (the earlier in the list on a tie) and the first
// box in the list overlapping it, pushes one of them by the smaller push
// and puts it first in the list. Answers the write-back in order, each
// as {index {x y}}.
std::vector<std::string> byTheRule(std::vector<std::array<long long, 4>> boxes)
{
    // Corners are left, top, right, bottom. A box of zero or negative extent overlaps nothing, the
    // same rule the solver follows.
    auto proper = [](std::array<long long, 4> const& b) { return b[2] > b[0] && b[3] > b[1]; };
    auto overlap = [&](std::size_t i, std::size_t j) {
        auto const& a = boxes[i];
        auto const& b = boxes[j];
        // Strict comparisons, so boxes that share just an edge are apart.
        return i != j && proper(a) && proper(b) && a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
    };
    // Only this list is reordered. The boxes keep their index, which is how the answer names them.
    std::list<std::size_t> order;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        order.push_back(i);
    for (;;) {
        std::size_t const none = boxes.size();
        // An index one past the last box stands for "none found".
        std::size_t l = none;
        // Walks in list order and replaces the candidate only for a strictly smaller corner, so on
        // a tie the earlier box stays.
        for (std::size_t a : order)
            for (std::size_t b : order)
                if (overlap(a, b) && (l == none || boxes[a][0] < boxes[l][0] ||
                                      (boxes[a][0] == boxes[l][0] && boxes[a][1] < boxes[l][1])))
                    l = a;
        if (l == none)
            break;
        // The search cannot fail: l was chosen because some box overlaps it, and the relation is
        // symmetric.
        std::size_t b = *std::find_if(order.begin(), order.end(), [&](std::size_t r) { return overlap(r, l); });
        auto const &ra = boxes[l], &rb = boxes[b];
        // Equality counts l as the left and the upper box, so of two boxes at one place the other
        // one moves.
        bool aLeft = ra[0] <= rb[0], aUpper = ra[1] <= rb[1];
        // The push is the right edge of the left box minus the left edge of the right one: 50 to
        // 80 and 55 to 85 give 80 - 55 = 25. The line below does the same with bottom and top.
        long long dx = (aLeft ? ra : rb)[2] - (aLeft ? rb : ra)[0];
        long long dy = (aUpper ? ra : rb)[3] - (aUpper ? rb : ra)[1];
        // The box further right or further down moves. That can be l itself: if b lies higher and
        // the downward push is not larger, l goes down. Equal pushes go down, as the comparison is
        // strict.
        std::size_t moved = dx < dy ? (aLeft ? b : l) : (aUpper ? b : l);
        int axis = dx < dy ? 0 : 1;
        // ra and rb refer to the same boxes that change here, so the pushes and the moved index
        // must be settled before this step. Both edges shift by the same amount and the size is
        // kept.
        boxes[moved][axis] += dx < dy ? dx : dy;
        boxes[moved][axis + 2] += dx < dy ? dx : dy;
        // Taken out before it is put in front, so each box stays in the list exactly once.
        order.remove(moved);
        order.push_front(moved);
    }
    std::vector<std::string> out;
    for (std::size_t i : order)
        out.push_back("{" + std::to_string(i) + " {" + std::to_string(boxes[i][0]) + " " + std::to_string(boxes[i][1]) + "}}");
    return out;
}

TEST_F(SolverTest, FollowsTheRuleOnCrowdedRandomBoxes)
{
    // {boxes, coordinate range, largest extent}: crowds, spread boxes, one
    // place, and sizes far apart (a few boxes span many grid cells).
    struct Case {
        int count, range, extent;
    };
    for (Case c : {Case{30, 60, 40}, Case{60, 400, 80}, Case{25, 0, 30}, Case{40, 300, 900}, Case{50, 40, 12}}) {
        for (unsigned seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(std::to_string(c.count) + " boxes, seed " + std::to_string(seed));
            ASSERT_NO_FATAL_FAILURE(SetUp());
            std::mt19937 random(seed);
            // Extents from -12 to -10 are still empty or inverted after the growth by 10, so boxes
            // that overlap nothing are mixed in.
            std::uniform_int_distribution<int> coord(-c.range, c.range), extent(-12, c.extent);
            NonOverlappingSolver solver(VLObjectPointer(static_cast<Tclinter_Object*>(nullptr)), 10);
            std::vector<std::array<long long, 4>> boxes;
            std::vector<ObservedType*> positions;
            for (int i = 0; i < c.count; ++i) {
                // Separate initialisers fix the order of the random draws, and the same four
                // values go to the solver and to the reference.
                int x = coord(random), y = coord(random), w = extent(random), h = extent(random);
                positions.push_back(position(x, y));
                solver.addRegion(ref(positions.back()), VLPoint(w, h));
                // Applies the solver's margin of 10 by hand. The long long constant makes the sums
                // as wide as the corners.
                boxes.push_back({x, y, x + w + 10LL, y + h + 10LL});
            }
            solver.solve();
            std::string handles;
            for (ObservedType* p : positions)
                handles += handle(p) + " ";
            // Turns each recorded call into the form byTheRule answers: the position of the handle
            // in the list of attributes, which equals the box index, followed by the written
            // point. Comparing the whole text checks order and values together.
            std::string written = eval("lmap c [::rec::calls edit::setValue] {"
                                       " list [lsearch {" + handles + "} [lindex $c 1]] [lindex $c 2] }");
            std::string expected;
            for (std::string const& w : byTheRule(boxes))
                expected += (expected.empty() ? "" : " ") + w;
            EXPECT_EQ(written, expected);
        }
    }
}

// Solves reuse one another's grids and arrays: a solve after a larger one
// (whose boxes, still alive as in a run with several areas, lie where its
// own are) and after one whose write-back failed sees only its own boxes.
TEST_F(SolverTest, ASolveAfterOthersSeesOnlyItsOwnBoxes)
{
    NonOverlappingSolver crowd(VLObjectPointer(static_cast<Tclinter_Object*>(nullptr)), 10);
    // Remainders by 7 and 5 give only 35 places for 200 boxes, so this solve is long and crowded,
    // right where the last solver's boxes will lie.
    for (int i = 0; i < 200; ++i)
        crowd.addRegion(ref(position(i % 7, i % 5)), VLPoint(20, 20));
    crowd.solve();
    {
        // Every write-back fails from here on, so the next solve is left by an exception after its
        // boxes have been moved.
        ASSERT_EQ(run("::rec::fail edit::setValue {read only}"), "");
        NonOverlappingSolver failing(VLObjectPointer(static_cast<Tclinter_Object*>(nullptr)), 10);
        for (int i = 0; i < 50; ++i)
            failing.addRegion(ref(position(0, 0)), VLPoint(30, 30));
        EXPECT_THROW(failing.solve(), VLString);
    }
    // Replaces the failing command and empties the call list before the solve under test.
    ASSERT_NO_FATAL_FAILURE(SetUp());
    ASSERT_EQ(run("::rec::answer edit::setValue {return {}}"), "");
    NonOverlappingSolver solver(VLObjectPointer(static_cast<Tclinter_Object*>(nullptr)), 10);
    ObservedType* p1 = position(0, 0);
    ObservedType* p2 = position(0, 0);
    ObservedType* p3 = position(100, 0);
    solver.addRegion(ref(p1), VLPoint(20, 20));
    solver.addRegion(ref(p2), VLPoint(20, 20));
    solver.addRegion(ref(p3), VLPoint(20, 20));
    solver.solve();
    // The grown boxes are 30 x 30, so the tie sends the second one down to y 30. The box at x 100
    // is free and stays; leftovers of the earlier solves would show as other positions or further
    // calls.
    EXPECT_EQ(calls(), write(p2, "0 30") + " " + write(p1, "0 0") + " " + write(p3, "100 0"));
}

TEST_F(SolverTest, FailingWriteBackKeepsEarlierWritesAndThrows)
{
    NonOverlappingSolver solver(VLObjectPointer(static_cast<Tclinter_Object*>(nullptr)), 10);
    solver.addRegion(ref(position(0, 0)), VLPoint(10, 10));
    solver.addRegion(ref(position(100, 0)), VLPoint(10, 10));
    // A call is recorded before its answer runs, so the count is already 2 during the second
    // write, and that is the one that fails.
    ASSERT_EQ(run("::rec::answer edit::setValue {"
                  " if {[llength [::rec::calls edit::setValue]] == 2} { error {read only} } }"), "");
    try {
        solver.solve();
        FAIL() << "no exception";
    } catch (VLString const& e) {
        // The script's error text reaches the caller with a prefix in front of it.
        EXPECT_STREQ(e.getStringRep(), "Error while executing command: read only");
    }
    // The failed call is counted too: one write went through, the second was attempted.
    EXPECT_EQ(eval("llength [::rec::calls edit::setValue]"), "2");
}

TEST_F(SolverTest, WriteBackReachesTheModelThroughTheScripts)
{
    // The recorder's edit::setValue calls ::c::setValue_internal.
    ASSERT_NO_FATAL_FAILURE(loadRecorder());
    // Loading the recorder has put the scripts' own edit::setValue back in place of the stub from
    // SetUp, so this solve changes the attributes themselves.
    NonOverlappingSolver solver(VLObjectPointer(static_cast<Tclinter_Object*>(nullptr)), 10);
    ObservedType* p1 = position(0, 0);
    ObservedType* p2 = position(0, 0);
    solver.addRegion(ref(p1), VLPoint(20, 40));
    solver.addRegion(ref(p2), VLPoint(20, 40));
    solver.solve();
    // Grown to 30 x 50, the second box goes right by 30; the value is read from the attribute and
    // not from the call list.
    EXPECT_STREQ(p2->getValue().getStringRep(), "30 0");
    EXPECT_STREQ(p1->getValue().getStringRep(), "0 0");
}

TEST_F(SolverTest, PositionMustBeAValueAttribute)
{
    NonOverlappingSolver solver(VLObjectPointer(static_cast<Tclinter_Object*>(nullptr)), 10);
    Tclinter_Object notAnAttribute;
    // Both a null pointer and an object that is no attribute are refused. The cast gives the two
    // list entries one common type.
    for (Tclinter_Object* p : {static_cast<Tclinter_Object*>(nullptr), &notAnAttribute}) {
        try {
            solver.addRegion(VLObjectPointer(p), VLPoint(10, 10));
            // Unlike FAIL, this does not leave the test, so the second pointer is still tried.
            ADD_FAILURE() << "no exception";
        } catch (VLString const& e) {
            EXPECT_EQ(std::string(e.getStringRep()), "Object pointer has invalid type: " + handle(p));
        }
    }
    // The refusal comes before a region is stored, so the solver is left empty.
    EXPECT_TRUE(solver.getRegions().empty());
}

}  // namespace
