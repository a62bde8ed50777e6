// The visit kit's templates on small fixture nodes through the recording
// stand-in: the scoped guard, the nearest-element table, text slots (call
// order and fallbacks), flow items in both passes, the elements' part of a
// list of 0, 1 and 3 elements with spare length and lists that nest, and a
// free area with two boxes at one position.
#include "viewcore/visits/kit.h"

#include "viewcore/drawing/vis_alignment.h"
#include "viewcore/tree/shared_nodes.gen.h"

#include "model/relation_object.h"
#include "tests/viewcore/recorder_fixture.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Node types with the fields the templates use, as the grammar gives them.
struct KitTextNode : NODEPTR_struct {
    // Sizing resolves the font and text and keeps them in the node. That is why a draw in these
    // tests records a single createObject and asks for no font or name again.
    VLString _ATinternalFont, _ATfinalText;
    VLPoint _ATpad, _ATiPreferedSize;
    // Set by sizing to the same interface that it offers to the container.
    VisContainerInterface2* _ATcontainerSubElement = nullptr;
    VLObjectPointer _ATobjId{static_cast<Tclinter_Object*>(nullptr)};
    ObservedType* _ATnodePtr = nullptr;
};
struct FlowNode : NODEPTR_struct {
    VLString _ATtext, _ATpersValue;
    VLList _ATtextList;
    VLObjectPointer _ATobjId{static_cast<Tclinter_Object*>(nullptr)};
    ObservedType* _ATnodePtr = nullptr;
};
struct KitElementNode : NODEPTR_struct {
    // Counted from 0, so the third element of a list holds 2.
    int _ATVPNumberedElement_number = 0;
    int _ATVPSpaceDistribElement_realPad = 0;
    int _ATVPSpaceDistribElement_required = 0;
};
struct TargetNode : NODEPTR_struct {
    VLRegion* _ATregionPtr = nullptr;
    // The test fills the preferred size before it registers the box; readSolved fills the relative
    // position once the solver has run.
    VLPoint _ATrelPosition, _AToPreferedSize;
};

// The slot most tests share. Its name becomes the container name, "_standard" is the font asked
// for, "(no text)" replaces an empty text, and the pad of 10 by 10 is added to the measure: 28 by
// 14 becomes 38 by 24.
constexpr kit::TextSlot kName{"name", "_standard", "(no text)", "black", 10, 10, ALIGN_CENTER, ALIGN_CENTER};

class VisitKitTest : public RecorderTest {
protected:
    // Each test gets a fresh fixture and so a fresh context, but within one test the nearest
    // element, grants and flow chains carry over from call to call.
    kit::DrawContext c;
    Tclinter_Object element;
    std::vector<std::unique_ptr<ObservedType>> attrs;

    // Wraps a value as a model attribute. The fixture owns the attribute until the test ends, and
    // the returned pointer stays valid when attrs grows, since only the owning pointers move.
    ObservedType* attribute(VLValue* value)
    {
        attrs.push_back(std::make_unique<ObservedType>(nullptr, "value", true, value));
        return attrs.back().get();
    }
    std::string h() const { return handle(&element); }
};

// Each Scoped puts back the value it found, not a fixed default: the inner one returns to 2 and
// the outer one to 1.
TEST(ScopedTest, NestedValuesComeBackInOrderAlsoWhenARunFails)
{
    int nearest = 1;
    {
        kit::Scoped<int> outer(nearest, 2);
        {
            kit::Scoped<int> inner(nearest, 3);
            EXPECT_EQ(nearest, 3);
        }
        EXPECT_EQ(nearest, 2);
        try {
            kit::Scoped<int> failing(nearest, 4);
            // Unwinding destroys the guard before the handler runs, so nearest is 2 again by the
            // time the exception is caught.
            throw std::runtime_error("script failed");
        } catch (std::runtime_error const&) {
        }
        EXPECT_EQ(nearest, 2);
    }
    EXPECT_EQ(nearest, 1);
}

// The template number picks the table entry. Entries of different numbers coexist, while nearestId
// follows the innermost guard alone.
TEST_F(VisitKitTest, EncloseMakesTheNearestOfItsSymbolAndRestoresBoth)
{
    Tclinter_Object page, form;
    int e1 = 0, e2 = 0;
    {
        kit::Enclose<5> a(c, &e1, VLObjectPointer(&page));
        {
            kit::Enclose<7> b(c, &e2, VLObjectPointer(&form));
            // The outer parentheses keep the comma between the template arguments from splitting
            // the macro's own arguments.
            EXPECT_EQ((kit::enclosing<int, 5>(c)), &e1);
            EXPECT_EQ((kit::enclosing<int, 7>(c)), &e2);
            EXPECT_EQ(c.nearestId.getValue(), &form);
        }
        // Symbol 7 had no entry before the inner guard, so restoring it means null, whereas the
        // nearest element goes back to the page.
        EXPECT_EQ((kit::enclosing<int, 7>(c)), nullptr);
        EXPECT_EQ(c.nearestId.getValue(), &page);
    }
    EXPECT_EQ((kit::enclosing<int, 5>(c)), nullptr);
    EXPECT_TRUE(c.nearestId.isNull());
}

TEST_F(VisitKitTest, NameSlotAsksTheFontThenTheNameThenMeasures)
{
    struct Case {
        char const* name;   // the scripts' simple name
        char const* shown;  // the text measured
        char const* asks;   // the offered size: measure plus pad
        char const* word;   // the text as a list element
        char const* centre; // where it is drawn
    };
    // The recorder measures 7 a character by 14, so "(no text)" is 63 wide and asks for 73 with
    // its pad. It holds a blank and so is braced as a list element. The centre of the grant is 100
    // + 200 / 2 = 200 and 50 + 24 / 2 = 62; the odd text width lands one pixel further left, at
    // 199, through whole-number halving.
    std::vector<Case> const cases = {{"Home", "Home", "38 24", "Home", "200 62"},
                                     {"", "(no text)", "73 24", "{(no text)}", "199 62"}};
    for (Case const& k : cases) {
        SCOPED_TRACE(k.shown);
        // Reloading drops the calls and answers of the round before, so it has to come ahead of
        // the new answer.
        ASSERT_NO_FATAL_FAILURE(loadRecorder());
        ASSERT_EQ(run(std::string("::rec::answer ::vlDraw::getSimpleName {return {") + k.name + "}}"), "");
        KitTextNode n;
        // Set anew in each round, because the drawing half below clears it.
        c.nearestId = VLObjectPointer(&element);
        kit::sizeNameText<KitTextNode>(&n, c, kName);
        EXPECT_EQ(calls(), "{::font::get _standard} {::vlDraw::getSimpleName " + h() +
                               "} {::vlDraw::measure " + k.word + " {Helvetica 10}}");
        EXPECT_STREQ(n._ATfinalText.getStringRep(), k.shown);
        EXPECT_STREQ(c.offeredSize.getStringRep(), k.asks);
        EXPECT_STREQ(c.offered->containerName, "name");
        // The offer and the node must share one interface, or the place given by the container
        // would not reach the node.
        EXPECT_EQ(c.offered->element, n._ATcontainerSubElement);
        EXPECT_EQ(n._ATobjId.getValue(), &element);

        // Drawn centred in the place granted, naming the element it read.
        ASSERT_NO_FATAL_FAILURE(loadRecorder());
        // With no nearest element left, the handle in the drawn call can only come from the node.
        c.nearestId = VLObjectPointer(static_cast<Tclinter_Object*>(nullptr));
        c.grantPosition = VLPoint(100, 50);
        c.grantSize = VLPoint(200, 24);
        kit::drawNameText<KitTextNode>(&n, c, kName);
        EXPECT_EQ(calls(), "{::vlDraw::createObject " + h() + " text {" + k.centre + "} {-text " + k.word +
                               " -anchor c -font {Helvetica 10} -fill black} {}}");
    }
}

TEST_F(VisitKitTest, ValueAndRelativeSlotsReadTheModelAndFallBackWhenEmpty)
{
    KitTextNode n;
    c.nearestId = VLObjectPointer(&element);
    // A value slot reads the attribute directly, so there is no name question between font and
    // measure.
    kit::sizeValueText<KitTextNode>(&n, c, kName, attribute(new VLString("")));
    EXPECT_EQ(calls(), "{::font::get _standard} {::vlDraw::measure {(no text)} {Helvetica 10}}");

    // A reference names its target relative to the nearest element; no
    // target shows the default without asking the scripts.
    Tclinter_Object target;
    ASSERT_NO_FATAL_FAILURE(loadRecorder());
    ASSERT_EQ(run("::rec::answer ::vlDraw::getRelativeName {return Shop.Home}"), "");
    kit::sizeRelativeText<KitTextNode>(&n, c, kName, attribute(new VLObjectPointer(&target)));
    EXPECT_EQ(calls(), "{::font::get _standard} {::vlDraw::getRelativeName " + handle(&target) + " " + h() +
                           "} {::vlDraw::measure Shop.Home {Helvetica 10}}");
    ASSERT_NO_FATAL_FAILURE(loadRecorder());
    // A null target ends in the default text without a getRelativeName call, as the next
    // comparison shows.
    kit::sizeRelativeText<KitTextNode>(&n, c, kName, attribute(new VLObjectPointer(static_cast<Tclinter_Object*>(nullptr))));
    EXPECT_EQ(calls(), "{::font::get _standard} {::vlDraw::measure {(no text)} {Helvetica 10}}");
}

TEST_F(VisitKitTest, SlotsTakeTheFontAndColourTheirOwnerSets)
{
    // A null font and a null colour make the slot take ownerFont and ownerFill from the context.
    constexpr kit::TextSlot kOwned{"text", nullptr, "no heading", nullptr, 10, 10, ALIGN_CENTER, ALIGN_CENTER};
    KitTextNode n;
    c.nearestId = VLObjectPointer(&element);
    {
        // The owner's font is needed during sizing only. The draw below runs after this guard has
        // ended and still uses the resolved font kept in the node.
        kit::Scoped<VLString> font(c.ownerFont, VLString("courier -size 18"));
        kit::sizeValueText<KitTextNode>(&n, c, kOwned, attribute(new VLString("")));
    }
    EXPECT_EQ(calls(), "{::font::get {courier -size 18}} {::vlDraw::measure {no heading} {Helvetica 10}}");
    ASSERT_NO_FATAL_FAILURE(loadRecorder());
    c.grantPosition = VLPoint(0, 0);
    c.grantSize = VLPoint(100, 30);
    {
        // The colour, in contrast, is looked up at drawing time, so its guard must enclose the
        // draw.
        kit::Scoped<VLString> fill(c.ownerFill, VLString("blue"));
        kit::drawNearestText<KitTextNode>(&n, c, kOwned);
    }
    EXPECT_EQ(calls(), "{::vlDraw::createObject " + h() +
                           " text {50 15} {-text {no heading} -anchor c -font {Helvetica 10} -fill blue} {}}");
}

TEST_F(VisitKitTest, AWholeRegionGrantAndAnOutlinedChainBackground)
{
    // A container scaled across and topped along: fitted, a slot gets its
    // preferred height; whole, the container's full region.
    VisContainerInterface2 slot(VisIntVector(30, 0), visNoNode());
    // Scale takes the container's full width of 420, while top alignment leaves the preferred
    // height, here 0, when the slot is fitted.
    slot.align = VisIntVector(VisAlignScale, VisAlignTop);
    slot.position = VisIntVector(20, 159);
    slot.size = VisIntVector(420, 35);
    NODEPTR_struct empty;
    // A node of the empty rule serves as content, so the test can look at the grant alone.
    empty._prod = RULE_pEmpty;
    // The whole grant ignores the alignment and passes on 420 by 35 unchanged.
    kit::placeSlotWhole(1, &empty, slot, c);
    EXPECT_STREQ(c.grantPosition.getStringRep(), "20 159");
    EXPECT_STREQ(c.grantSize.getStringRep(), "420 35");
    kit::placeSlot(1, &empty, slot, c);
    EXPECT_STREQ(c.grantSize.getStringRep(), "420 0");

    // The chain's element on a white, black-outlined rectangle naming the
    // nearest element, in the place granted.
    c.nearestId = VLObjectPointer(&element);
    c.grantPosition = VLPoint(10, 149);
    c.grantSize = VLPoint(440, 55);
    // The rectangle's far corner is the grant's position plus its size: 10 + 440 = 450 and 149 +
    // 55 = 204. The grant keeps its size for the content.
    kit::placeChainElement(1, &empty, c, VLPoint(0, 0), VLPoint(110, 55), "black", "white");
    EXPECT_EQ(calls(), "{::vlDraw::createObject " + h() +
                           " rect {10 149 450 204} {-outline black -fill white -stipple {}} {}}");
    EXPECT_STREQ(c.grantSize.getStringRep(), "440 55");
}

// Each item passes its state on: the result of one call is the state argument of the next, and the
// last result stays in the chain. The order of the calls is therefore part of what is tested.
TEST_F(VisitKitTest, FlowItemsThreadTheStateOfTheirPass)
{
    // Text and keyword answer with different states, so the recorded arguments tell which item
    // came before.
    ASSERT_EQ(run("::rec::answer ::vlDraw::createKeyword {list 7 0 7 0 1 [lindex $args 2]}"), "");
    ASSERT_EQ(run("::rec::answer ::vlDraw::createText {list 9 0 9 0 1 text}"), "");
    c.nearestId = VLObjectPointer(&element);
    c.vp.flowChain1 = VLList("0 0 0 0 1 0");
    FlowNode name, colon, choice;
    kit::flowText1<FlowNode>(&name, c, attribute(new VLString("id")));
    kit::flowKeyword1<FlowNode>(&colon, c, ":");
    char const* const kinds[] = {"in", "out"};
    // Index 5 exceeds the two kinds and is held to the last, which gives "out".
    kit::flowChoice1<FlowNode>(&choice, c, attribute(new VLInt(5)), kinds, 2);  // beyond: the last
    EXPECT_EQ(calls(), "{::vlDraw::createText " + h() + " {0 0 0 0 1 0} id {}} {::vlDraw::createKeyword " + h() +
                           " {9 0 9 0 1 text} :} {::vlDraw::createKeyword " + h() + " {7 0 7 0 1 :} out}");
    EXPECT_STREQ(c.vp.flowChain1.getStringRep(), "7 0 7 0 1 out");

    // The place pass repeats the items on its own state, from what the size
    // pass kept in the nodes.
    ASSERT_NO_FATAL_FAILURE(loadRecorder());
    c.nearestId = VLObjectPointer(static_cast<Tclinter_Object*>(nullptr));
    // The place pass starts from flowChain2. The reloaded recorder has no answers set, so the text
    // returns an empty state and the keyword after it receives {}.
    c.vp.flowChain2 = VLList("20 30 20 0 0 0");
    kit::flowText2<FlowNode>(&name, c);
    kit::flowKeyword2<FlowNode>(&colon, c);
    EXPECT_EQ(calls(), "{::vlDraw::createText " + h() + " {20 30 20 0 0 0} id {}} {::vlDraw::createKeyword " +
                           h() + " {} :}");
}

// The elements' part of a list: numbered, sized and placed in a column of
// the given length.
std::vector<std::string> placed(kit::DrawContext& c, VPDistributedList& l, std::vector<KitElementNode>& nodes,
                                int length)
{
    // The element calls get only the context and find their list through c.list, so it must be set
    // for all three rounds.
    kit::Scoped<VPDistributedList*> in(c.list, &l);
    l.startNumbering(c.vp);
    for (KitElementNode& n : nodes)
        kit::numberElement(&n, c);
    // The rounds can't be merged: the count is complete before the sizes are gathered, and the
    // total size is complete before place() shares out the length.
    l.finishNumbering(c.vp);
    l.startRequire(c.vp);
    for (KitElementNode& n : nodes)
        kit::requireElement(&n, c, VLPoint(40, 20));
    l.finishRequire(c.vp);
    l.place(c.vp, VLPoint(0, 0), VLPoint(50, length));
    std::vector<std::string> out;
    for (KitElementNode& n : nodes) {
        // Elements are placed in list order, since each one starts where the one before it ended.
        VPDistributedListElement e = kit::placeListElement(&n, c);
        out.push_back(std::string(e.oPosition.getStringRep()) + " " + e.oActualSize.getStringRep());
    }
    return out;
}

TEST_F(VisitKitTest, ListElementsShareTheSpareLength)
{
    struct Case {
        std::size_t count;
        int length;
        std::vector<std::string> places;  // position and size of each
    };
    // Each element asks for 20 along the list. One element in 50 takes all of the 30 to spare.
    // Three in 70 become 23, 23 and 24 long and start at 0, 23 and 46, so the rounding rest goes
    // to the last and the list ends exactly at 70.
    std::vector<Case> const cases = {
        {0, 100, {}},
        {1, 50, {"0 0 50 50"}},
        {3, 70, {"0 0 50 23", "0 23 50 23", "0 46 50 24"}},  // 10 spare: 3, 3, 4
    };
    for (Case const& k : cases) {
        SCOPED_TRACE(k.count);
        VPDistributedList l;
        l.setUp(vpList_rootView_WebApplication_roles);
        std::vector<KitElementNode> nodes(k.count);
        EXPECT_EQ(placed(c, l, nodes, k.length), k.places);
        EXPECT_EQ(l.numbering.elementCount, static_cast<int>(k.count));
        // The guard in placed() has put back the null list, also after a run without elements.
        EXPECT_EQ(c.list, nullptr);
    }
}

// The running values belong to the list object and not to the context, so numbering an inner list
// midway doesn't disturb the outer count.
TEST_F(VisitKitTest, AListNestedInAnElementKeepsItsOwnRunningValues)
{
    VPDistributedList outer, inner;
    outer.setUp(vpList_rootView_WebApplication_roles);
    inner.setUp(vpList_rootView_SubWebZone_roles);
    std::vector<KitElementNode> outerNodes(3), innerNodes(2);
    kit::Scoped<VPDistributedList*> in(c.list, &outer);
    outer.startNumbering(c.vp);
    kit::numberElement(&outerNodes[0], c);
    {
        // The first element's own list runs between its siblings' numbers.
        kit::Scoped<VPDistributedList*> nested(c.list, &inner);
        // Both lists use the same c.vp, so a running number kept there would be overwritten at
        // this point.
        inner.startNumbering(c.vp);
        for (KitElementNode& n : innerNodes)
            kit::numberElement(&n, c);
        inner.finishNumbering(c.vp);
    }
    kit::numberElement(&outerNodes[1], c);
    kit::numberElement(&outerNodes[2], c);
    outer.finishNumbering(c.vp);
    // The outer numbers go on 0, 1, 2 across the inner run; a count that leaked from the inner
    // list's two elements would show here.
    EXPECT_EQ(outerNodes[2]._ATVPNumberedElement_number, 2);
    EXPECT_EQ(outer.numbering.elementCount, 3);
    EXPECT_EQ(inner.numbering.elementCount, 2);
}

TEST_F(VisitKitTest, AFreeAreaPushesTwoBoxesAtOnePositionApart)
{
    // Writing a solved position goes through this script command, which the recorder answers with
    // an empty result.
    ASSERT_EQ(run("::rec::answer edit::setValue {return {}}"), "");
    NonOverlappingSolver solver(VLObjectPointer(static_cast<Tclinter_Object*>(nullptr)), 10);
    // Makes the solver reachable from the context, which is all that registerTarget and readSolved
    // are given besides the node and its data.
    kit::InArea area(c, &solver, nullptr);
    ObservedType* p1 = attribute(new VLPoint(0, 0));
    ObservedType* p2 = attribute(new VLPoint(0, 0));
    TargetNode a, b;
    a._AToPreferedSize = b._AToPreferedSize = VLPoint(20, 40);
    // Both boxes must be registered before solve(), which can only push apart what it knows.
    kit::registerTarget(&a, c, VLObjectPointer(p1), a._AToPreferedSize);
    kit::registerTarget(&b, c, VLObjectPointer(p2), b._AToPreferedSize);
    solver.solve();
    kit::readSolved(&a, c);
    EXPECT_STREQ(c.extent.getStringRep(), "20 40");
    kit::readSolved(&b, c);
    // The second box moves right by the first one's width plus the solver's distance: 20 + 10 =
    // 30.
    EXPECT_STREQ(b._ATrelPosition.getStringRep(), "30 0");
    // The extent grows with each box read: 20 by 40 after the first, then 30 + 20 = 50 wide, with
    // the height unchanged.
    EXPECT_STREQ(c.extent.getStringRep(), "50 40");
    // Both positions are written back, the unmoved one too, and the second box comes first.
    EXPECT_EQ(calls(), "{edit::setValue " + handle(p2) + " {30 0}} {edit::setValue " + handle(p1) + " {0 0}}");
}

}  // namespace
