// The box of a drawn element: padding and alignment of its content, the
// background rectangle, and an element drawn into its box.
#include "viewcore/drawing/drawings.gen.h"
#include "viewcore/layout/vp_box.h"
#include "viewcore/drawing/vis_container_position.h"
#include "viewcore/drawing/vis_vector_drawing_trafo.h"
#include "viewcore/layout/vp_drawn_element.h"

#include "tests/viewcore/recorder_fixture.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks how a box turns a content size and a given place into its inner and outer rectangles, and
// what is drawn there. The tests follow the box's order of calls: padding and alignment are set,
// size() takes the content's size and yields the size to ask for, place() or placeTop() fixes the
// rectangles, and drawing comes last. The final test sends one frame drawing along two paths,
// through a transformation and without one, and requires equal results.
struct BoxCase {
    char const* name;
    VLPoint pad, content;
    int alignX, alignY;
    VLPoint position, actual;
    char const* asks;   // oPreferedSize
    char const* full;   // iFullPosition / iFullActualSize
    char const* inner;  // iPosition / iActualSize
    char const* outer;  // oFinalPosition / oFinalSize
};

std::string pair(VLPoint const& a, VLPoint const& b) { return std::string(a.getStringRep()) + " / " + b.getStringRep(); }

class VPBoxTest : public RecorderTest {
protected:
    Tclinter_Object element;
};

TEST_F(VPBoxTest, PaddingAndAlignment)
{
    // In the first case half the padding, 5, comes off each side of 100 x 50 and leaves 90 x 40 at
    // 5 5; the content is centred at 5 + (90 - 40) / 2 = 30 and 5 + (40 - 14) / 2 = 18. The outer
    // rectangle puts the padding back round it: 25 13, 50 x 24. Odd padding 7 gives 3 to the left,
    // so x goes from 10 to 13, while the width loses the full 7.
    std::vector<BoxCase> const cases = {
        {"centred text", VLPoint(10, 10), VLPoint(40, 14), ALIGN_CENTER, ALIGN_CENTER, VLPoint(0, 0), VLPoint(100, 50),
         "50 24", "5 5 / 90 40", "30 18 / 40 14", "25 13 / 50 24"},
        {"scaled", VLPoint(10, 10), VLPoint(40, 14), ALIGN_SCALE, ALIGN_SCALE, VLPoint(0, 0), VLPoint(100, 50),
         "50 24", "5 5 / 90 40", "5 5 / 90 40", "0 0 / 100 50"},
        {"odd padding, left and bottom", VLPoint(7, 3), VLPoint(20, 10), ALIGN_LEFT, ALIGN_BOTTOM, VLPoint(10, 10),
         VLPoint(50, 20), "27 13", "13 11 / 43 17", "13 18 / 20 10", "10 17 / 27 13"},
        {"right, no padding", VLPoint(0, 0), VLPoint(20, 10), ALIGN_RIGHT, ALIGN_TOP, VLPoint(5, 5), VLPoint(30, 30),
         "20 10", "5 5 / 30 30", "15 5 / 20 10", "15 5 / 20 10"},
        {"given less than asked", VLPoint(10, 10), VLPoint(40, 20), ALIGN_CENTER, ALIGN_CENTER, VLPoint(0, 0),
         VLPoint(41, 20), "50 30", "5 5 / 31 10", "1 0 / 40 20", "-4 -5 / 50 30"},
    };
    for (BoxCase const& c : cases) {
        SCOPED_TRACE(c.name);
        VPBox box;
        box.pad = c.pad;
        box.alignX = c.alignX;
        box.alignY = c.alignY;
        box.size(c.content);
        EXPECT_STREQ(box.oPreferedSize.getStringRep(), c.asks);
        // In a place that is too small the centred content keeps its size and sticks out: (31 -
        // 40) / 2 is -4 in int division, so x is 5 - 4 = 1 and the outer rectangle starts at 1 - 5
        // = -4.
        box.place(c.position, c.actual);
        EXPECT_EQ(pair(box.iFullPosition, box.iFullActualSize()), c.full);
        EXPECT_EQ(pair(box.iPosition, box.iActualSize), c.inner);
        EXPECT_EQ(pair(box.oFinalPosition(), box.oFinalSize()), c.outer);
    }
}

TEST_F(VPBoxTest, BackgroundOnlyWithAFillOrOutline)
{
    struct Colours {
        char const* outline;
        char const* fill;
        char const* stipple;
        char const* calls;
    };
    // Either colour alone brings out the rectangle, a stipple alone does not. Once it is drawn,
    // unset options are still passed, as {}.
    std::vector<Colours> const cases = {
        {"", "", "gray50", ""},
        {"", "white", "", "{::vlDraw::createObject %E rect {5 5 65 35} {-outline {} -fill white -stipple {}} {}}"},
        {"black", "", "", "{::vlDraw::createObject %E rect {5 5 65 35} {-outline black -fill {} -stipple {}} {}}"},
        {"black", "white", "gray50",
         "{::vlDraw::createObject %E rect {5 5 65 35} {-outline black -fill white -stipple gray50} {}}"},
    };
    for (Colours const& c : cases) {
        SCOPED_TRACE(std::string(c.outline) + "/" + c.fill);
        // A fresh recorder for each case keeps the calls of the case before out of the comparison.
        // The macro is needed because a fatal failure inside a helper returns from that helper
        // only.
        ASSERT_NO_FATAL_FAILURE(loadRecorder());
        VPBox box;
        box.pad = VLPoint(10, 10);
        box.bgOutlineColor = c.outline;
        box.bgFillColor = c.fill;
        box.bgStipple = c.stipple;
        box.size(VLPoint(50, 20));
        // Content 50 x 20 plus padding 10 is exactly the 60 x 30 given, so the rectangle covers
        // the padding too and ends at 5 + 60 = 65 and 5 + 30 = 35.
        box.place(VLPoint(5, 5), VLPoint(60, 30));
        box.drawBackground(VLObjectPointer(&element));
        std::string expected = c.calls;
        for (std::size_t at; (at = expected.find("%E")) != std::string::npos;)
            expected.replace(at, 2, handle(&element));
        EXPECT_EQ(calls(), expected);
    }
}

TEST_F(VPBoxTest, TheRootElementDrawnIntoItsPaddedBox)
{
    // The database icon as a view's root element with padding 10: it asks
    // for its drawing's size plus the padding, sits at (10, 10), and its
    // figures start inside the padding.
    VPRun run;
    VPBox box;
    VPDrawnElement drawn;
    box.pad = VLPoint(10, 10);
    box.size(drawn.expand(run, DatabaseIconDrawing, VLObjectPointer(&element), nullptr));
    EXPECT_STREQ(box.oPreferedSize.getStringRep(), "130 45");
    box.placeTop();
    EXPECT_EQ(pair(box.iPosition, box.iActualSize), "15 15 / 120 35");
    drawn.draw(box);
    // Item 0 of a recorded call is the command, so items 1 to 3 are the object, the figure's type
    // and its coordinates: 15 + 120 = 135 and 15 + 35 = 50.
    EXPECT_EQ(eval("lrange [lindex [::rec::calls] 0] 1 3"), handle(&element) + " roundedRectangle {15 15 135 50}");
    EXPECT_EQ(eval("lrange [lindex [::rec::calls] 2] 2 3"), "text {82 33}");
}

// What a drawn element leaves in its sub-element's interface.
std::string placed(VLPoint const& prefered, VisContainerInterface2 const& e)
{
    char text[160];
    std::snprintf(text, sizeof text, "%s | %d %d / %d %d | buoy %d %d | align %d %d", prefered.getStringRep(),
                  e.position.x, e.position.y, e.size.x, e.size.y, e.buoy.x, e.buoy.y, e.align.x, e.align.y);
    return text;
}

TEST_F(VPBoxTest, AFrameDrawingPlacesItsContentAsItsTransformationWould)
{
    ASSERT_TRUE(StyleSheetPairValueDrawing.isFrame());
    EXPECT_FALSE(DatabaseIconDrawing.isFrame());
    struct FrameCase {
        VLPoint content, position, actual;
    };
    std::vector<FrameCase> const cases = {
        {VLPoint(12, 4), VLPoint(3, 7), VLPoint(35, 10)},     // smaller than the frame, given its size
        {VLPoint(80, 14), VLPoint(0, 0), VLPoint(80, 14)},    // wider and higher, given that
        {VLPoint(80, 14), VLPoint(-5, 9), VLPoint(213, 57)},  // given more
        {VLPoint(80, 4), VLPoint(1, 2), VLPoint(17, 3)},      // given less
        {VLPoint(7, 30), VLPoint(4, 4), VLPoint(0, 0)},       // given nothing
    };
    for (FrameCase const& c : cases) {
        SCOPED_TRACE(std::string(c.content.getStringRep()) + " in " + c.actual.getStringRep());
        VPBox box;
        // Scaling passes the given size on to the drawing instead of fitting the preferred size
        // into it, so places larger and smaller than asked both reach the frame's own arithmetic.
        // The second box below must be aligned the same way for the results to be comparable.
        box.alignX = ALIGN_SCALE;
        box.alignY = ALIGN_SCALE;
        // Through the transformation, as a drawing that is no frame.
        VisContainerInterface2 viaTrafo(VisIntVector(c.content.getX(), c.content.getY()), visNoNode());
        std::unique_ptr<VisDrawingTrafo> trafo = StyleSheetPairValueDrawing.getDrawingTrafo();
        trafo->setSubElement(&viaTrafo, "value");
        // The sub-element is set before this, since the size the drawing asks for depends on its
        // content.
        VisContainerInterface2* outer = trafo->expand();
        box.size(outer->getPreferedSize_point());
        box.place(c.position, c.actual);
        // The drawn element gets a plain pointer here; the unique_ptr above keeps the
        // transformation alive until the round ends.
        VPDrawnElement{trafo.get(), outer}.draw(box);
        std::string const expected = placed(outer->getPreferedSize_point(), viaTrafo);
        // As a frame, the first of two sub-elements replaced and hidden.
        VisContainerInterface2 replaced(VisIntVector(1, 1), visNoNode());
        VisContainerInterface2 kept(VisIntVector(c.content.getX(), c.content.getY()), visNoNode());
        // Both records name the same container, and the later one in the list gets it. The loser's
        // size of 1 x 1 must not show in the result.
        VisContainerPosition2 first(&replaced, "value"), second(&kept, "value");
        VPRun run;
        VPDrawnElement drawn;
        VLPoint prefered = drawn.expand(run, StyleSheetPairValueDrawing, VLObjectPointer(&element),
                                        ConsVisContainerPosition2PtrList(
                                            &first, ConsVisContainerPosition2PtrList(&second, nullptr)));
        // Shows that the frame path was really taken; with a transformation here too, the
        // comparison below would only hold the same path against itself.
        EXPECT_EQ(drawn.trafo, nullptr);
        VPBox frameBox;
        frameBox.alignX = ALIGN_SCALE;
        frameBox.alignY = ALIGN_SCALE;
        frameBox.size(prefered);
        frameBox.place(c.position, c.actual);
        drawn.draw(frameBox);
        EXPECT_EQ(placed(prefered, kept), expected);
        // The replaced sub-element is hidden by its position, far off to the left, rather than by
        // a flag.
        EXPECT_EQ(replaced.position.x, -20000);
    }
}

}  // namespace
