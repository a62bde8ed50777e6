// Text flows through the recording stand-in: the flow box's states and size,
// a flowed list's separators and insertion lines, and an empty flowed slot.
#include "viewcore/callbacks/callbacks.h"
#include "viewcore/layout/vp_flow_container.h"
#include "viewcore/layout/vp_text_flow.h"

#include "tests/viewcore/recorder_fixture.h"

#include <string>
#include <vector>

namespace {

// Runs flow layouts against scripted drawing commands and compares the commands logged with the
// expected ones. A flow state is a short list of numbers kept in the run: flowChain1 carries it
// through the size pass and flowChain2 through the place pass. Each drawing command receives the
// current state and answers the next one, so the scripted answers decide where the following item
// starts. The objects in the fixture serve as identities whose handles show up in the log.
class VPTextFlowTest : public RecorderTest {
protected:
    // The base class loads the recorder with its default answers, so the answers of these tests
    // have to be set after it.
    void SetUp() override
    {
        RecorderTest::SetUp();
        // A flow state begins with the pen's x y: a text moves it by 7 per
        // character, the separators by 10.
        ASSERT_EQ(run("::rec::answer ::vlDraw::createText {"
                      " lassign [lindex $args 1] x y;"
                      " list [expr {$x + 7 * [string length [lindex $args 2]]}] $y }"),
                  "");
        ASSERT_EQ(run("::rec::answer ::vlDraw::createSeparators {"
                      " lassign [lindex $args 1] x y; list [expr {$x + 10}] $y }"),
                  "");
    }
    // Handles differ from run to run, so expected logs are written with marks that are replaced
    // here. The inner loop searches from the start after each replacement, so a handle's text must
    // never contain the mark it stands in for, or the loop would not end.
    std::string subst(std::string s) const
    {
        std::vector<std::pair<char const*, Tclinter_Object const*>> const marks = {
            {"%0", &items[0]}, {"%1", &items[1]}, {"%2", &items[2]}, {"%O", &owner}, {"%L", &list}, {"%A", &attribute}};
        for (auto const& [mark, obj] : marks)
            for (std::size_t at; (at = s.find(mark)) != std::string::npos;)
                s.replace(at, 2, handle(obj));
        return s;
    }

    Tclinter_Object items[3], owner, list, attribute;
    VPRun vp;
};

TEST_F(VPTextFlowTest, TheFlowBoxSizeComesFromTheClosedFlow)
{
    // The closing state is answered with 14 and 57 in it, which become the inner size 57 14. The
    // pad of 10 makes the outer size 67 24.
    ASSERT_EQ(run("::rec::answer ::vlDraw::createKeyword { return {0 14 0 0 1 57} }"), "");
    VPTextFlow flow;
    flow.box.pad = VLPoint(10, 10);
    VPTextFlow::startSize(vp);
    EXPECT_STREQ(vp.flowChain1.getStringRep(), "0 0 0 0 1 0");
    flow.finishSize(vp, VLObjectPointer(&owner));
    EXPECT_EQ(calls(), subst("{::vlDraw::createKeyword %O {0 0 0 0 1 0} !EOF}"));
    EXPECT_STREQ(flow.box.iPreferedSize.getStringRep(), "57 14");
    EXPECT_STREQ(flow.box.oPreferedSize.getStringRep(), "67 24");

    // Half the pad lies on each side, so the pen starts at 20 + 5 and 30 + 5. The third number
    // repeats the left edge, 25.
    flow.startPlace(vp, VLPoint(20, 30), VLPoint(67, 24));
    EXPECT_STREQ(vp.flowChain2.getStringRep(), "25 35 25 0 0 0");
}

TEST_F(VPTextFlowTest, AFlowedListMarksEachElementAndItsEnd)
{
    VPTextFlow flow;
    flow.box.pad = VLPoint(10, 10);
    flow.box.size(VLPoint(60, 14));
    flow.startPlace(vp, VLPoint(0, 0), VLPoint(70, 24));

    VPFlowList flowList;
    std::vector<VPFlowListElement> elements(3);
    VPNumberedList::start(vp.numberChain);
    for (VPFlowListElement& e : elements)
        e.numbering.take(vp.numberChain);
    // The count is known once every element has taken its number, so numbering needs a loop of its
    // own before ends() can find the last element.
    flowList.numbering.finish(vp.numberChain);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        VPFlowListElement& e = elements[i];
        e.numbering.ends(flowList.numbering.elementCount);
        flowList.markElement(vp, e, VLObjectPointer(&items[i]));
        vp.flowChain2 = vlCreateText(VLObjectPointer(&items[i]), vp.flowChain2, "ab", VLList());
        // Draws nothing after the last element, which is why three elements log two separators.
        flowList.separate(vp.flowChain2, e, VLObjectPointer(&owner));
    }
    flowList.finishPlace(vp, VLObjectPointer(&list));

    // The pen goes 5, text to 19, separator to 29, text to 43, separator to 53, text to 67. Each
    // element's line stands where its text starts, and the list's own line where the last text
    // ends. Lines reach from 5 to 19, the box's inner height of 14.
    EXPECT_EQ(calls("::vlDraw::createInsertionLine"),
              subst("{::vlDraw::createInsertionLine %0 {5 5 5 19}} {::vlDraw::createInsertionLine %1 {29 5 29 19}}"
                    " {::vlDraw::createInsertionLine %2 {53 5 53 19}} {::vlDraw::createInsertionLine %L {67 5 67 19}}"));
    EXPECT_EQ(calls("::vlDraw::createSeparators"),
              subst("{::vlDraw::createSeparators %O {19 5} {}} {::vlDraw::createSeparators %O {43 5} {}}"));
    EXPECT_STREQ(elements[1].before.getStringRep(), "29 5 29 19");
    EXPECT_STREQ(flowList.insRegion.getStringRep(), "67 5 67 19");
}

TEST_F(VPTextFlowTest, AnOpenedElementIsMarkedWhereItStartedAfterItsContent)
{
    VPTextFlow flow;
    flow.box.pad = VLPoint(10, 10);
    flow.box.size(VLPoint(60, 14));
    flow.startPlace(vp, VLPoint(0, 0), VLPoint(70, 24));

    VPFlowList flowList;
    VPFlowListElement e;
    VPFlowList::openElement(vp, e);
    vp.flowChain2 = vlCreateText(VLObjectPointer(&items[0]), vp.flowChain2, "ab", VLList());
    // The text has already moved the pen to 19, and markOpened is not given the run. The line at x
    // 5 therefore comes from what openElement kept in e.
    flowList.markOpened(e, VLObjectPointer(&items[0]));

    EXPECT_EQ(calls("::vlDraw::createText"), subst("{::vlDraw::createText %0 {5 5 5 0 0 0} ab {}}"));
    EXPECT_EQ(calls("::vlDraw::createInsertionLine"), subst("{::vlDraw::createInsertionLine %0 {5 5 5 19}}"));
}

TEST_F(VPTextFlowTest, AnEmptyFlowedSlotFlowsItsPlaceholderInBothPasses)
{
    struct Case {
        int count;
        char const* calls;
    };
    std::vector<Case> const cases = {
        {0, "{::vlDraw::createText %O {0 0 0 0 1 0} ... {}} {::vlDraw::createText %O {5 5 5 0 0 0} ... {}}"
            " {::vlDraw::getTextRegion {5 5 5 0 0 0} {26 5}} {::vlDraw::createInsertionPoint %A {5 5 26 19}}"},
        {1, ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.count);
        // Empties the log, so that the second case can show that a filled slot makes no calls at
        // all.
        ASSERT_NO_FATAL_FAILURE(eval("::rec::reset"));
        VPFlowContainer slot;
        slot.count(c.count);
        EXPECT_EQ(slot.show, c.count == 0);
        vp.flowChain1 = VLList("0 0 0 0 1 0");
        slot.flowSize(vp, VLObjectPointer(&owner));
        vp.flowChain2 = VLList("5 5 5 0 0 0");
        // Runs while flowChain2 still holds the state before the placeholder. The three characters
        // then move the pen to 5 + 3 * 7 = 26, and the region between the two states becomes the
        // insertion point of the attribute.
        VPFlowContainer::recordListEnd(vp);
        slot.flowPlace(vp, VLObjectPointer(&owner), VLObjectPointer(&attribute));
        EXPECT_EQ(calls(), subst(c.calls));
    }
}

}  // namespace
