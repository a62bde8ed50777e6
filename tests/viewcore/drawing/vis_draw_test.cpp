// Drawing through the recording stand-in: a box with a title and a list
// holding a nested box, the exact figures drawn, the places given, and the
// report of a sub-element whose container the drawing does not declare.
#include "tests/viewcore/recorder_fixture.h"
#include "viewcore/drawing/vis_container_position.h"
#include "tests/viewcore/vis_test_drawing.h"

namespace {

// The null pointer in none stands for the absent object that draw takes as its second argument.
VisAlignmentDefinition const center(VisAlignCenter), scale(VisAlignScale), top(VisAlignTop);
VLObjectPointer const none(static_cast<Tclinter_Object*>(nullptr));

// 100 x 50: an outline, a separator under the title band; the title and the
// list band stretch on y, the whole width on x.
void box(VisVectorDrawing& s)
{
    // Five points for four corners: the last repeats the first to close the outline.
    s.figure(5, "line", "-fill black");
    s.point(0, 0);
    s.point(100, 0);
    s.point(100, 50);
    s.point(0, 50);
    s.point(0, 0);
    s.figure(2, "line", "-fill gray");
    s.point(0, 20);
    s.point(100, 20);
    // One x interval lies inside both containers, so widening it for either widens the other too.
    // On y each container has its own interval and grows alone.
    s.stretchX(10, 90, 0, 1);
    s.stretchY(5, 15, 0, 1);
    s.stretchY(25, 45, 0, 1);
    s.container("title", 5, 5, 95, 15, center, center);
    s.container("list", 5, 25, 95, 45, scale, top);
    // This declares a name without a place. An element handed to it is hidden without the error
    // that an unknown name causes.
    s.dummyContainer("unused");
}

// 20 x 10, stretching on both axes.
void item(VisVectorDrawing& s)
{
    s.figure(5, "line", "-fill blue");
    s.point(0, 0);
    s.point(20, 0);
    s.point(20, 10);
    s.point(0, 10);
    s.point(0, 0);
    // The margins of 5 on x and 2 on y lie outside the intervals and keep their size when the item
    // is stretched.
    s.stretchX(5, 15, 0, 1);
    s.stretchY(2, 8, 0, 1);
}

// Provides three objects to tell apart in the recorded calls, and one drawing of each kind from
// which the tests take their transformations.
class VisDrawTest : public RecorderTest {
protected:
    Tclinter_Object outer, inner, title;
    TestDrawing boxDrawing{box};
    TestDrawing itemDrawing{item};

    // Puts the handles, known only at run time, in place of the marks in an expected text. Each
    // mark is searched for again until none is left, so a handle must not contain its own mark;
    // the 2 is the length of a mark.
    std::string subst(std::string s)
    {
        for (auto const& [mark, obj] :
             {std::pair<char const*, Tclinter_Object*>{"%O", &outer}, {"%I", &inner}, {"%T", &title}})
            for (std::size_t at; (at = s.find(mark)) != std::string::npos;)
                s.replace(at, 2, handle(obj));
        return s;
    }
};

TEST_F(VisDrawTest, TwoLevelsSizeBottomUpAndDrawTopDown)
{
    // Sizes, bottom-up: the nested box first, then the box with its two
    // sub-elements handed over as the views do.
    auto itemTrafo = itemDrawing.getDrawingTrafo();
    // The node is what the recorded createObject calls name, so it is set before drawing.
    itemTrafo->nodePtr = VLObjectPointer(&inner);
    VisContainerInterface2* itemInterface = itemTrafo->expand();
    EXPECT_EQ(text(itemInterface->preferedSize), "20 10");

    VisContainerInterface2 titleText(VisIntVector(120, 14), VLObjectPointer(&title));
    VisContainerPosition2 inTitle(&titleText, "title"), inList(itemInterface, "list");
    auto boxTrafo = boxDrawing.getDrawingTrafo();
    boxTrafo->nodePtr = VLObjectPointer(&outer);
    boxTrafo->setSubElements(AppVisContainerPosition2PtrList(ConsVisContainerPosition2PtrList(&inTitle, nullptr),
                                                             ConsVisContainerPosition2PtrList(&inList, nullptr)));
    // On x the title needs 120 where its container has 90, so the shared interval grows by 30 and
    // the width becomes 130. On y it needs 14 instead of 10, giving 54; the list band of 20
    // already holds the item's height of 10.
    VisContainerInterface2* boxInterface = boxTrafo->expand();
    EXPECT_EQ(text(boxInterface->preferedSize), "130 54");
    EXPECT_EQ(boxInterface->nodePtr.getValue(), &outer);

    // Places, top-down: the box as the diagram's outermost element.
    boxInterface->topElement();
    // Drawing the box writes position, size and alignment into the interfaces of its sub-elements.
    // The item can be drawn only after that, since its place comes from here. The list band starts
    // at 10 + 25 + 4 = 39, moved down by the title's growth.
    boxTrafo->draw(0, none);
    EXPECT_EQ(text(titleText.position), "15 15");
    EXPECT_EQ(text(titleText.size), "120 14");
    EXPECT_EQ(text(itemInterface->position), "15 39");
    EXPECT_EQ(text(itemInterface->size), "120 20");
    EXPECT_EQ(text(itemInterface->align), text(VisIntVector(VisAlignScale, VisAlignTop)));
    EXPECT_STREQ(titleText.getPosition_point().getStringRep(), "15 15");
    // The item scales to the band's 120 on x, from 15 to 135, but is aligned Top on y and keeps
    // its height of 10, from 39 to 49, in a band 20 high.
    itemTrafo->draw(0, none);
    EXPECT_EQ(calls(), subst("{::vlDraw::createObject %O line {10 10 140 10 140 64 10 64 10 10} {-fill black} {}}"
                             " {::vlDraw::createObject %O line {10 34 140 34} {-fill gray} {}}"
                             " {::vlDraw::createObject %I line {15 39 135 39 135 49 15 49 15 39} {-fill blue} {}}"));
}

TEST_F(VisDrawTest, AnUndeclaredContainerIsReportedAndItsElementHidden)
{
    auto t = boxDrawing.getDrawingTrafo();
    VisContainerInterface2 lost = leaf(30, 10), hidden = leaf(30, 10), kept = leaf(30, 10);
    // The list of containers goes to standard output and not through the recorder, so it is
    // captured around both calls; the single message shows that the second call printed nothing.
    testing::internal::CaptureStdout();
    t->setSubElement(&lost, "nowhere");
    t->setSubElement(&hidden, "unused");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(calls(), "{log::error {VisVectorDrawingTrafo::setSubElement: Container nicht gefunden VisAutoPatternCode}}");
    EXPECT_EQ(out, "Container \"nowhere\" nicht gefunden! Vorhanden sind:\ntitle\nlist\n");
    // An x of -20000 puts an element far off the canvas. Both get it at once in setSubElement,
    // before any layout.
    EXPECT_EQ(text(lost.position), "-20000 0");
    EXPECT_EQ(text(hidden.position), "-20000 0");
    EXPECT_EQ(t->containerExists("title"), 1);
    EXPECT_EQ(t->containerExists("unused"), 0);

    // The run goes on: the rest is laid out and drawn, the lost element
    // stays out of sight.
    t->setSubElement(&kept, "title");
    t->expand()->topElement();
    t->draw(0, none);
    EXPECT_EQ(text(lost.position), "-20000 0");
    // This is the container's corner, 10 + 5 on each axis. The Center alignment has not moved the
    // element yet, as that takes a fit.
    EXPECT_EQ(text(kept.position), "15 15");
    EXPECT_EQ(eval("llength [::rec::calls ::vlDraw::createObject]"), "2");
}

TEST_F(VisDrawTest, ASecondElementForAContainerReplacesAndHidesTheFirst)
{
    auto t = boxDrawing.getDrawingTrafo();
    VisContainerInterface2 first = leaf(30, 10), second = leaf(40, 10);
    t->setSubElement(&first, "title");
    t->setSubElement(&second, "title");
    // After the second call only second belongs to the layout, so draw gives it the place and
    // leaves first where the replacement put it.
    t->expand()->topElement();
    t->draw(0, none);
    EXPECT_EQ(text(first.position), "-20000 0");
    EXPECT_EQ(text(second.position), "15 15");
    EXPECT_EQ(calls("log::*"), "");
}

TEST_F(VisDrawTest, AFailingScriptEndsTheStepAndKeepsWhatWasDrawn)
{
    auto t = boxDrawing.getDrawingTrafo();
    VisContainerInterface2 lost = leaf(1, 1);
    // The scripted logging command itself fails. The error leaves setSubElement as a VLString
    // before the container list is printed, which is why the captured output is empty.
    ASSERT_EQ(run("::rec::fail log::error {no log}"), "");
    testing::internal::CaptureStdout();
    EXPECT_THROW(t->setSubElement(&lost, "nowhere"), VLString);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    // The answer counts the calls and raises an error from the second one on, so the outline
    // succeeds and the separator fails.
    ASSERT_EQ(run("::rec::answer ::vlDraw::createObject {"
                  " if {[incr ::rec::objectCount] > 1} { error {canvas gone} }; return $::rec::objectCount }"),
              "");
    t->expand()->topElement();
    try {
        t->draw(0, none);
        // Without this the test would pass silently if draw returned normally.
        ADD_FAILURE() << "draw went on";
    } catch (VLString const& e) {
        EXPECT_STREQ(e.getTempCharPtr(), "Error while executing command: canvas gone");
    }
    // Two calls are recorded because the failing one counts as well; the outline drawn before it
    // is not taken back.
    EXPECT_EQ(eval("llength [::rec::calls ::vlDraw::createObject]"), "2");
    // Replaces the failing answer with one that only counts, returning the new count as incr does.
    ASSERT_EQ(run("::rec::answer ::vlDraw::createObject { incr ::rec::objectCount }"), "");
}

TEST_F(VisDrawTest, InsertionLinesNameTheElementToInsertBefore)
{
    // Lines at the list's start and after the element in "title"; the
    // scripts answer the first element and the successor with handles.
    TestDrawing lined([](VisVectorDrawing& s) {
        box(s);
        // The first argument names the container after whose element the line inserts; a null
        // pointer means the start of the list.
        s.insertionLine(nullptr, 0, 22, 100, 22);
        s.insertionLine("title", 0, 18, 100, 18);
        s.insertionLine("list", 0, 48, 100, 48);
    });
    ASSERT_EQ(run(subst("::rec::answer c::getFirst {return %T}; ::rec::answer c::getSuccessor {return %I}")), "");
    auto t = lined.getDrawingTrafo();
    // The start line asks for the first element of this node. The node is also asked for its
    // successor by the line after "list", since that container was given no element here.
    t->listRootNodePtr = VLObjectPointer(&outer);
    VisContainerInterface2 titleText(VisIntVector(90, 10), VLObjectPointer(&title));
    t->setSubElement(&titleText, "title");
    t->expand()->topElement();
    t->draw(0, none);
    // The queries come in the order the lines were declared. The title of 90 x 10 fits its
    // container exactly, so nothing grows and each line is merely moved by 10: y 22, 18 and 48
    // become 32, 28 and 58.
    EXPECT_EQ(calls("c::*"), subst("{c::getFirst %O} {c::getSuccessor %T} {c::getSuccessor %O}"));
    EXPECT_EQ(calls("::vlDraw::createInsertionLine"),
              subst("{::vlDraw::createInsertionLine %T {10 32 110 32}}"
                    " {::vlDraw::createInsertionLine %I {10 28 110 28}}"
                    " {::vlDraw::createInsertionLine %I {10 58 110 58}}"));
}

}  // namespace
