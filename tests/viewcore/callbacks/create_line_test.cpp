// Connection lines: the loop for equal regions, border-to-border lines
// through the intermediate points, their handles, and what stays drawn
// when a script fails.
#include "viewcore/callbacks/callbacks.h"

#include "tests/viewcore/recorder_fixture.h"

namespace {

// Two objects serve as drawing context and anchor attribute, and two 40 by 20 boxes lie side by
// side with a gap of 60 (x 40 to 100). The tests compare the returned points and the script calls
// the recorder logged, so a change in the order of calls fails them too.
class CreateLineTest : public RecorderTest {
protected:
    // Declared ahead of the pointers below because members are built in this order and destroyed
    // in reverse, so the objects outlive the pointers to them.
    Tclinter_Object context, anchorAttr;
    VLObjectPointer ctx{&context};
    VLObjectPointer anchor{&anchorAttr};
    VLObjectPointer none{static_cast<Tclinter_Object*>(nullptr)};
    // The second point is the size, not the opposite corner: to spans x 100 to 140, and the
    // centres are (20, 10) and (120, 10).
    VLRegion from{VLPoint(0, 0), VLPoint(40, 20)};
    VLRegion to{VLPoint(100, 0), VLPoint(40, 20)};

    std::string C() const { return handle(&context); }
    std::string P() const { return handle(&anchorAttr); }
    // Only fits calls made with the style "-arrow last", which is fixed in the text.
    std::string drawn(std::string const& points) const
    {
        return "{::vlDraw::getCfg selectionColor} {::vlDraw::createObject " + C() + " line {" + points
             + "} {-arrow last} {-width 2 -fill #0000ff}}";
    }
};

// The loop is symmetric about the box: 115 and 135 lie 15 inside its edges 100 and 150, 105 and
// 145 lie 5 inside, and the lower points hang 20 below the bottom at 80.
TEST_F(CreateLineTest, EqualRegionsDrawALoopBelowTheBoxWithoutHandles)
{
    // Bottom-left corner (100, 80), width 50.
    VLRegion box(VLPoint(100, 40), VLPoint(50, 40));
    ASSERT_EQ(run("::rec::answer c::getValue {return {5 5 9 9}}"), "");
    VLPointArray points = vlCreateLine(ctx, box, box, "-arrow last", VLPoint(0, 0), anchor);
    EXPECT_STREQ(points.getStringRep(), "115 80 105 100 145 100 135 80");
    // The anchor value is still read first, then ignored.
    EXPECT_EQ(calls(), "{c::getValue " + P() + "} " + drawn("115 80 105 100 145 100 135 80"));
}

TEST_F(CreateLineTest, WithoutAnchorsTheLineJoinsTheBordersOnTheCentreLine)
{
    VLPointArray points = vlCreateLine(ctx, from, to, "-arrow last", VLPoint(0, 0), none);
    EXPECT_STREQ(points.getStringRep(), "40 10 100 10");
    EXPECT_EQ(calls(), drawn("40 10 100 10"));
}

// From the centre (20, 10) towards (30, 40) the bottom edge y = 20 is met a third of the way, 10 /
// 3 cut to 3, giving x 23. At the other end 50 / 3 is cut to 16 before it is taken from 120,
// giving 104 rather than 103.
TEST_F(CreateLineTest, AnchorPointsAddIntermediatePointsAndHandles)
{
    ASSERT_EQ(run("::rec::answer c::getValue {return {20 30 60 30}}"), "");
    VLPointArray points = vlCreateLine(ctx, from, to, "-arrow last", VLPoint(10, 10), anchor);
    // Intermediate points (30, 40) and (70, 40); the ends aim at them.
    EXPECT_STREQ(points.getStringRep(), "23 20 30 40 70 40 104 20");
    std::string p = P();
    std::string adjust = "vlDraw::attrRepositionFkt_adjustIntermediate {10 10} " + p;
    std::string add = "vlDraw::attrRepositionFkt_addIntermediate {10 10} " + p;
    std::string remove = "-onDoubleClick {vlDraw::onDoubleClick_removeIntermediate " + p;
    // Handles for points reach 3 units each way, so (30, 40) gives 27 37 33 43; those for segments
    // reach 2 around the midpoint, so (70, 40) to (104, 20) gives 85 28 89 32. Two points make
    // three segments, and the scripts end in an index counted from 0 per kind.
    EXPECT_EQ(calls(),
              "{c::getValue " + p + "} " + drawn("23 20 30 40 70 40 104 20")
              + " {::vlDraw::createAttrReposition " + p + " {27 37 33 43} {" + adjust + " 0} {" + remove + " 0}}}"
              + " {::vlDraw::createAttrReposition " + p + " {67 37 73 43} {" + adjust + " 1} {" + remove + " 1}}}"
              + " {::vlDraw::createAttrReposition " + p + " {24 28 28 32} {" + add + " 0} {}}"
              + " {::vlDraw::createAttrReposition " + p + " {48 38 52 42} {" + add + " 1} {}}"
              + " {::vlDraw::createAttrReposition " + p + " {85 28 89 32} {" + add + " 2} {}}");
}

TEST_F(CreateLineTest, EmptyAnchorListGivesOneSegmentHandle)
{
    VLPointArray points = vlCreateLine(ctx, from, to, "-arrow last", VLPoint(0, 0), anchor);
    EXPECT_STREQ(points.getStringRep(), "40 10 100 10");
    EXPECT_EQ(calls("::vlDraw::createAttrReposition"),
              "{::vlDraw::createAttrReposition " + P() + " {68 8 72 12} "
              "{vlDraw::attrRepositionFkt_addIntermediate {0 0} " + P() + " 0} {}}");
}

TEST_F(CreateLineTest, FailuresLeaveWhatWasDrawnBefore)
{
    struct Case {
        char const* failing;
        char const* createObjectCalls;  // attempts to draw the line
    };
    std::vector<Case> const cases = {
        {"c::getValue", "0"},
        {"::vlDraw::getCfg", "0"},
        {"::vlDraw::createObject", "1"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.failing);
        // A failure left over from c::getValue would stop the later cases at the first step, so
        // each case loads the recorder anew.
        ASSERT_NO_FATAL_FAILURE(loadRecorder());
        ASSERT_EQ(run("::rec::answer c::getValue {return {20 30 60 30}}"), "");
        ASSERT_EQ(run(std::string("::rec::fail ") + c.failing + " boom"), "");
        try {
            vlCreateLine(ctx, from, to, "", VLPoint(10, 10), anchor);
            ADD_FAILURE() << "no exception";
        } catch (VLString const& e) {
            EXPECT_STREQ(e.getStringRep(), "Error while executing command: boom");
        }
        EXPECT_EQ(eval("llength [::rec::calls ::vlDraw::createObject]"), c.createObjectCalls);
        EXPECT_EQ(calls("::vlDraw::createAttrReposition"), "");
    }
    // A failing handle leaves the line and the handles made before it.
    ASSERT_NO_FATAL_FAILURE(loadRecorder());
    ASSERT_EQ(run("::rec::answer c::getValue {return {20 30 60 30}}"), "");
    // The call is logged before its answer runs, so the count reads 2 while the second handle is
    // being made. That is the second point's handle, and the three segment handles after it are
    // not tried.
    ASSERT_EQ(run("::rec::answer ::vlDraw::createAttrReposition {"
                  " if {[llength [::rec::calls ::vlDraw::createAttrReposition]] == 2} { error boom } }"), "");
    EXPECT_THROW(vlCreateLine(ctx, from, to, "", VLPoint(10, 10), anchor), VLString);
    EXPECT_EQ(eval("llength [::rec::calls ::vlDraw::createObject]"), "1");
    EXPECT_EQ(eval("llength [::rec::calls ::vlDraw::createAttrReposition]"), "2");
}

}  // namespace
