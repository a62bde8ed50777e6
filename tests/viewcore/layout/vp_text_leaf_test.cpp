// Text leaves: the text or its default, measured in its font and padded,
// and drawn centred in the place its parent's drawing gives it.
#include "viewcore/drawing/drawings.gen.h"
#include "viewcore/layout/vp_drawn_element.h"
#include "viewcore/layout/vp_text_leaf.h"

#include "tests/viewcore/recorder_fixture.h"
#include "tests/viewcore/vis_test_drawing.h"

#include <string>
#include <vector>

namespace {

// Follows a text leaf from its font and text to the drawn item. The leaf resolves its font,
// measures its text and publishes the padded size through an interface and a named container
// position. The parent's drawing takes that position when it is expanded, and once the parent is
// placed and drawn the leaf can draw itself. The fixture's run is handed to the measuring and
// expanding calls, and the two objects supply the handles of the drawn items.
class VPTextLeafTest : public RecorderTest {
protected:
    Tclinter_Object page, name;
    VPRun vp;
};

TEST_F(VPTextLeafTest, TextOrDefaultMeasuredAndPadded)
{
    struct Case {
        char const* value;
        char const* defaultText;
        VLPoint pad;
        char const* text;
        char const* asks;
    };
    // The recorder measures 7 per character and a height of 14. "Start" asks for 5 * 7 + 10 = 45
    // by 14 + 10 = 24, and the nine characters of "(no text)" for 63 + 10 = 73.
    std::vector<Case> const cases = {
        {"Start", "(no text)", VLPoint(10, 10), "Start", "45 24"},
        {"", "(no text)", VLPoint(10, 10), "(no text)", "73 24"},
        {"", "###", VLPoint(0, 0), "###", "21 14"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case compares the whole log, so the calls of the case before must be gone.
        ASSERT_NO_FATAL_FAILURE(loadRecorder());
        VPTextLeaf leaf;
        leaf.setFont("_standard");
        leaf.measure(vp, VLString(c.value), c.defaultText, "value", c.pad);
        EXPECT_STREQ(leaf.text.getStringRep(), c.text);
        EXPECT_STREQ(leaf.box.oPreferedSize.getStringRep(), c.asks);
        EXPECT_EQ(text(leaf.interface->preferedSize), c.asks);
        EXPECT_EQ(text(leaf.interface->align), text(VisIntVector(VisAlignScale, VisAlignScale)));
        EXPECT_STREQ(leaf.position->containerName, "value");
        EXPECT_EQ(leaf.position->element, leaf.interface);
        // Tcl's own list command builds the expected log, so a text with a blank gets the same
        // braces as in the recorded call. The measuring receives the resolved font, not the name
        // "_standard".
        EXPECT_EQ(calls(), eval(std::string("list [list ::font::get _standard] [list ::vlDraw::measure {") + c.text +
                                "} {Helvetica 10}]"));
    }
}

TEST_F(VPTextLeafTest, ANameDrawnCentredInItsContainer)
{
    // A page's name in its root-view drawing: the name (35 x 14 plus 10 of
    // padding) is taller than the drawing's "name" container, which grows
    // from 20 to 24; the text is centred in the padded place.
    VPTextLeaf leaf;
    leaf.setFont("_standard");
    leaf.measure(vp, VLString("Start"), "(no text)", "name", VLPoint(10, 10));
    VPBox box;
    VPDrawnElement drawn;
    box.size(drawn.expand(vp, WebPagerootViewDrawing, VLObjectPointer(&page),
                          ConsVisContainerPosition2PtrList(leaf.position, nullptr)));
    EXPECT_STREQ(box.oPreferedSize.getStringRep(), "105 29");
    box.placeTop();
    // Drops the font and measuring calls made so far, leaving the drawing calls to compare.
    ASSERT_NO_FATAL_FAILURE(loadRecorder());
    drawn.draw(box);
    leaf.draw(VLString("black"), VLObjectPointer(&name));
    // The text of 35 in a drawing 105 wide starts at 10 + (105 - 35) / 2 = 45, and half the
    // padding puts it at 10 + 5 = 15. The item is anchored at its centre, hence 45 + 17 = 62 and
    // 15 + 7 = 22 in the log.
    EXPECT_STREQ(leaf.box.iPosition.getStringRep(), "45 15");
    std::string p = handle(&page), n = handle(&name);
    EXPECT_EQ(calls(),
              "{::vlDraw::createObject " + p +
                  " roundedRectangle {10 10 115 39} {-outline #000000 -width 1 -fill #c4f4be -stipple {} -dash {} -cornerradius 0} {}}"
                  " {::vlDraw::createObject " + p + " line {10 34 115 34} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none} {}}"
                  " {::vlDraw::createObject " + n + " text {62 22} {-text Start -anchor c -font {Helvetica 10} -fill black} {}}");
}

TEST_F(VPTextLeafTest, LeavesOfOneFontShareItsObject)
{
    // Each answer a new object; equal texts are held as one.
    ASSERT_EQ(run("::rec::answer ::font::get {"
                  " if {[lindex $args 0] eq {_bold}} { return [string cat Courier { } 12] };"
                  " string cat Helvetica { } 10 }"),
              "");
    VPTextLeaf first, second, bold, third;
    first.setFont("_standard");
    first.measure(vp, VLString("A"), "", "name", VLPoint(10, 10));
    second.setFont("_standard");
    second.measure(vp, VLString("B"), "", "name", VLPoint(10, 10));
    bold.setFont("_bold");
    bold.measure(vp, VLString("C"), "", "name", VLPoint(10, 10));
    third.setFont("_standard");
    third.measure(vp, VLString("D"), "", "name", VLPoint(10, 10));
    // Compares the objects themselves. Two separate objects with the text "Helvetica 10" would
    // pass a comparison of strings, but not this one.
    EXPECT_TRUE(second.font.holds(first.font.getObj()));
    EXPECT_FALSE(bold.font.holds(first.font.getObj()));
    EXPECT_STREQ(bold.font.getStringRep(), "Courier 12");
    // A leaf that asks for the standard font after a bold one must not be left with the bold font.
    EXPECT_STREQ(third.font.getStringRep(), "Helvetica 10");
    EXPECT_EQ(calls("::vlDraw::measure"),
              "{::vlDraw::measure A {Helvetica 10}} {::vlDraw::measure B {Helvetica 10}}"
              " {::vlDraw::measure C {Courier 12}} {::vlDraw::measure D {Helvetica 10}}");
}

}  // namespace
