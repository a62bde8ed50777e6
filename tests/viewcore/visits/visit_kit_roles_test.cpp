// Kit templates through the recording stand-in: a keyword whose leaf keeps
// nothing, a relative name that passes the null target, an element's own
// text, and a list slot whose node keeps only its place.
#include "viewcore/visits/flow_row.h"
#include "viewcore/visits/list_slot.h"
#include "viewcore/visits/text_slot.h"
#include "views/style/stylesheetView_nodes.gen.h"

#include "tests/viewcore/recorder_fixture.h"

namespace {

// Runs kit templates on small hand-made nodes and compares the script calls they record. A size
// call leaves the text or list values in the node and its wish in c.offeredSize; the test then
// plays the container by setting a grant, or the interface's place, before it draws. Sizing must
// come first, since drawing relies on what it left in the node. The recorder is reset between the
// two halves so that each comparison sees its own calls alone.
class VisitKitRolesTest : public RecorderTest {
protected:
    kit::DrawContext c;
};

TEST_F(VisitKitRolesTest, AFixedKeywordNamesTheNearestElementInEitherPass)
{
    // The answer returns the keyword itself (argument 2 after handle and state), so each chain
    // shows which keyword last went through it.
    ASSERT_EQ(run("::rec::answer ::vlDraw::createKeyword { list 1 [lindex $args 2] }"), "");
    Tclinter_Object owner;
    c.nearestId = VLObjectPointer(&owner);
    // The two passes start from different states, so a call that took the other pass's chain would
    // show in the recorded arguments.
    c.vp.flowChain1 = VLList("0 0 0 0 1 0");
    c.vp.flowChain2 = VLList("15 15 15 0 0 0");
    kit::flowFixedKeyword(1, c, "META");
    kit::flowFixedKeyword(2, c, "{");
    EXPECT_STREQ(c.vp.flowChain1.getStringRep(), "1 META");
    // A lone brace can't be wrapped in braces in a Tcl list, so it comes back escaped by a
    // backslash.
    EXPECT_STREQ(c.vp.flowChain2.getStringRep(), "1 \\{");
    std::string const h = handle(&owner);
    EXPECT_EQ(calls(), "{::vlDraw::createKeyword " + h + " {0 0 0 0 1 0} META} {::vlDraw::createKeyword " + h +
                           " {15 15 15 0 0 0} \\{}");
}

// A text slot node that keeps no container interface.
struct TextNode : NODEPTR_struct {
    // The node lacks a container interface on purpose: a template that touched that field would
    // not compile with this type.
    ObservedType* _ATnodePtr;
    VLString _ATinternalFont, _ATfinalText;
    VLPoint _ATpad, _ATiPreferedSize;
};

TEST_F(VisitKitRolesTest, ARelativeNameWithoutTargetAsksForTheNullHandle)
{
    MENavigationBarElement entry;
    c.nearestId = VLObjectPointer(&entry);
    kit::TextSlot const slot{"", "_standard -underline 1", "###", "#b4c1de", 10, 10, ALIGN_CENTER, ALIGN_CENTER};
    // The empty braces null _ATnodePtr, which has no initializer of its own.
    TextNode n{};
    kit::sizeRelativeNullText<TextNode>(&n, c, slot, entry.getAttr_target());
    // The null target is still passed on as 0x0, unlike sizeRelativeText, which skips the
    // question; with no answer set for it, the slot shows its default text.
    EXPECT_EQ(calls(), "{::font::get {_standard -underline 1}} {::vlDraw::getRelativeName 0x0 " + handle(&entry) +
                           "} {::vlDraw::measure ### {Helvetica 10}}");
    EXPECT_STREQ(n._ATfinalText.getStringRep(), "###");
    // Three characters measure 21 by 14, and the pad of 10 each way makes 31 by 24.
    EXPECT_STREQ(c.offeredSize.getStringRep(), "31 24");
    ASSERT_EQ(run("::rec::reset"), "");
    c.grantPosition = VLPoint(0, 0);
    c.grantSize = VLPoint(91, 34);
    // This node has no field for its element, so c.nearestId must still be set here. The centre of
    // 91 by 34 is (45, 17) in whole pixels.
    kit::drawNearestText<TextNode>(&n, c, slot);
    EXPECT_EQ(calls(), "{::vlDraw::createObject " + handle(&entry) +
                           " text {45 17} {-text ### -anchor c -font {Helvetica 10} -fill #b4c1de} {}}");
}

// An element that shows its own text: the words joined by blanks, drawn
// centred where its interface was placed, naming the element.
struct OwnTextNode : NODEPTR_struct {
    VLString _ATinternalFont, _ATfinalText;
    VLPoint _ATpad, _ATiPreferedSize;
    // Sizing sets this pointer; the test writes position and size through it afterwards, so it
    // can't be used earlier.
    VisContainerInterface2* _ATcontainerSubElement;
    VLObjectPointer _ATobjId{static_cast<Tclinter_Object*>(nullptr)};
};

TEST_F(VisitKitRolesTest, AnElementsOwnTextJoinsItsWordsAndIsDrawnWhereItWasPlaced)
{
    EXPECT_STREQ(kit::joinWords({VLString("12"), VLString("pt")}).getStringRep(), "12 pt");
    // Empty words are not dropped: two of them still leave the blank between them.
    EXPECT_STREQ(kit::joinWords({VLString(""), VLString("")}).getStringRep(), " ");
    Tclinter_Object value;
    kit::TextSlot const slot{"value", "_standard", "(no text)", "black", 0, 0, ALIGN_CENTER, ALIGN_CENTER};
    OwnTextNode n{};
    n._prod = RULE_pstylesheetView_CustomValue_value;  // a leaf: no children to visit
    n._ATobjId = VLObjectPointer(&value);
    // The trailing blank counts: three characters give 21 by 14, with no pad to add.
    kit::sizeOwnText<OwnTextNode>(&n, c, slot, VLString("12 "));
    EXPECT_STREQ(c.offeredSize.getStringRep(), "21 14");
    EXPECT_STREQ(c.offered->containerName, "value");
    // The place is set on the interface and not as a grant. Its centre is 100 + 41 / 2 = 120 and
    // 50 + 20 / 2 = 60.
    n._ATcontainerSubElement->position = VisIntVector(100, 50);
    n._ATcontainerSubElement->size = VisIntVector(41, 20);
    ASSERT_EQ(run("::rec::reset"), "");
    kit::drawOwnText<OwnTextNode>(&n, c, slot);
    EXPECT_EQ(calls(), "{::vlDraw::createObject " + handle(&value) +
                           " text {120 60} {-text {12 } -anchor c -font {Helvetica 10} -fill black} {}}");
}

// A list slot node that keeps the list's place but not its layout.
struct KeptOwner : NODEPTR_struct {
    int _ATelementDistance;
    VLList _ATseparatorStyle;
    VLPoint _ATiPosition;
    int _ATVPNumberedList_elementCount, _ATVPSpaceDistrib_pad, _ATactualWidth, _ATflip;
    NODEPTR _desc1;
};

TEST_F(VisitKitRolesTest, AKeptListIsSizedAndPlacedFromTheRun)
{
    MEStyleSheet sheet;
    NODEPTR_struct end{};
    // The rule of a list's end as the first child makes the list empty.
    end._prod = RULE_LST_0pstylesheetView_StyleSheet_custom;
    KeptOwner owner{};
    owner._desc1 = &end;
    kit::sizeKeptList<KeptOwner>(&owner, c, vpList_stylesheetView_StyleSheet_custom);
    // Without elements the distance of 20 adds nothing to the height, which stays 0.
    EXPECT_STREQ(c.offeredSize.getStringRep(), "30 0");
    EXPECT_EQ(owner._ATelementDistance, 20);
    EXPECT_EQ(owner._ATVPNumberedList_elementCount, 0);
    c.grantPosition = VLPoint(30, 312);
    c.grantSize = VLPoint(370, 0);
    kit::placeKeptList<KeptOwner>(&owner, c, vpList_stylesheetView_StyleSheet_custom, sheet.getAttr_custom());
    EXPECT_STREQ(owner._ATseparatorStyle.getStringRep(), "-fill white");
    EXPECT_EQ(owner._ATactualWidth, 370);
    // The line runs from x 30 to 30 + 370 = 400, and both ends share y 312 because the granted
    // height is 0.
    EXPECT_EQ(calls(), "{::vlDraw::createInsertionLine " + handle(sheet.getAttr_custom()) + " {30 312 400 312}}");
}

}  // namespace
