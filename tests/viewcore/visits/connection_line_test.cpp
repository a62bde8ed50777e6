// Connection lines between boxes: the target's published region or the
// default one above the box, the loop for a box that refers to itself,
// the two drag handles, and a reference whose value is no handle.
#include "viewcore/visits/connection_line.h"
#include "viewcore/visits/placed_box.h"

#include "tests/viewcore/recorder_fixture.h"

namespace {

class ConnectionLineTest : public RecorderTest {
protected:
    void SetUp() override
    {
        RecorderTest::SetUp();
        c.lineFrom = &box;
        c.nearestId = VLObjectPointer(filter);
        c.lineOrigin = VLPoint(10, 10);
    }
    // The box (20, 275) 90 x 95: its top middle is (65, 275).
    VLRegion box{VLPoint(20, 275), VLPoint(90, 95)};
    // Model elements live as long as the process.
    MEDataSourceProjectionFilter* filter = new MEDataSourceProjectionFilter();
    kit::DrawContext c;
    VLPoint defaultPosition, lineFrom, lineTo;

    std::string reference() const { return handle(filter->getAttr_sourceDataSource()); }
    void draw(char const* arrow)
    {
        kit::drawConnection(c, filter->getAttr_sourceDataSource(), arrow, defaultPosition, lineFrom, lineTo);
    }
    // The calls of a line to target, looked up with the default region.
    std::string line(std::string const& target, std::string const& points, char const* arrow,
                     std::string const& fromHandle, std::string const& toHandle) const
    {
        return eval("list [list c::getValue " + reference() + "] [list ::vlProperty::get " + target +
                    " position {75 255 76 256}] {::vlDraw::disableSelectionBorder 0x0}"
                    " {::vlDraw::getCfg selectionColor} [list ::vlDraw::createObject 0x0 line {" + points +
                    "} {-smooth 0 -arrow " + arrow + " -fill black -width 1 -arrowshape {7 15 5} -dash {}}"
                    " {-width 2 -fill #0000ff}] [list ::vlDraw::createDragHandle " + handle(filter) + " {" +
                    fromHandle + "}] [list ::vlDraw::createDragHandle " + reference() + " {" + toHandle + "}]");
    }
};

TEST_F(ConnectionLineTest, WithoutATargetTheLineEndsAboveTheBox)
{
    ASSERT_EQ(run("::rec::answer c::getValue {return 0x0}"), "");
    draw("first");
    EXPECT_STREQ(defaultPosition.getStringRep(), "75 255");
    EXPECT_EQ(calls(), line("0x0", "72 275 75 255", "first", "70 273 74 277", "73 253 77 257"));
    EXPECT_STREQ(lineTo.getStringRep(), "75 255");
}

TEST_F(ConnectionLineTest, ATargetsPublishedRegionEndsTheLineOnItsBorder)
{
    std::string t = handle(new MEDataSourceDB());
    ASSERT_EQ(run("::rec::answer c::getValue {return " + t + "}; set ::rec::props(" + t +
                  ",position) {220 275 310 325}"),
              "");
    draw("last");
    EXPECT_EQ(calls(), line(t, "110 318 220 304", "last", "108 316 112 320", "218 302 222 306"));
}

TEST_F(ConnectionLineTest, ABoxReferringToItselfLoopsBelowIt)
{
    std::string f = handle(filter);
    ASSERT_EQ(run("::rec::answer c::getValue {return " + f + "}"), "");
    kit::publishRegion(c.nearestId, box);
    ASSERT_EQ(calls(), "{::vlProperty::set " + f + " position {20 275 110 370}}");
    ASSERT_EQ(run("::rec::reset"), "");
    draw("first");
    EXPECT_EQ(calls(), line(f, "55 370 45 390 85 390 75 370", "first", "53 368 57 372", "73 368 77 372"));
}

TEST_F(ConnectionLineTest, AValueThatIsNoHandleFailsBeforeAnythingIsDrawn)
{
    ASSERT_EQ(run("::rec::answer c::getValue {return nothing}"), "");
    try {
        draw("first");
        FAIL() << "no failure";
    } catch (VLString const& e) {
        EXPECT_STREQ(e.getTempCharPtr(), "Invalid pointer value: nothing");
    }
    EXPECT_EQ(calls(), "{c::getValue " + reference() + "}");
}

}  // namespace
