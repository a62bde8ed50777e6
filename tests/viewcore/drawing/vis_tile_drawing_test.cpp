// Tiled drawings and recursive lists: a framed grid grown by repeating its
// drag lines' tiles, and a list laid out as a chain of nested drawings.
#include "tests/viewcore/recorder_fixture.h"
#include "viewcore/drawing/vis_recursive_list.h"
#include "viewcore/drawing/vis_tile_drawing.h"
#include "tests/viewcore/vis_test_drawing.h"

#include <vector>

namespace {

// Checks drawings that stretch by repeating tiles and lists that nest one drawing per element,
// both against a recorder that stands in for the drawing commands. In each fixture a drawing is
// described once, a transformation is taken from it, elements are put into its named containers
// and sizes are computed bottom-up. Placing the outermost interface with topElement must come
// before draw, because the recorded coordinates come from that placement. The assertions then read
// the recorded script calls back as Tcl lists.
VLObjectPointer const nullObject(static_cast<Tclinter_Object*>(nullptr));

// A 3 x 3 frame: corners 4 x 4, the top and bottom edges 10 wide, the side
// edges 10 high; the middle column and row are drag lines; the middle is
// empty and holds the container "inside".
class Frame : public VisTileDrawing {
public:
    void initDrawing() override
    {
        setGrid(3, 3);
        // Names run row by row, so index i lands in column i % 3 and row i / 3: "img::e" at 5 goes
        // to column 2, row 1. The nullptr at index 4 leaves the middle cell without a tile.
        char const* const names[] = {"img::nw", "img::n", "img::ne", "img::w", nullptr,
                                     "img::e",  "img::sw", "img::s", "img::se"};
        for (int i = 0; i < 9; ++i)
            setTile(i % 3, i / 3, names[i]);
        addDragLineX(1, 0);
        addDragLineY(1, 0);
        addContainer("inside", VisFloatVector(1, 1), VisFloatVector(2, 2), VisIntVector(VisAlignScale, VisAlignScale));
        addInsertionLine(VisFloatVector(0, 3), VisFloatVector(3, 3), nullptr);
    }
};

class VisTileDrawingTest : public RecorderTest {
protected:
    void SetUp() override
    {
        RecorderTest::SetUp();
        // The images do not exist, so their sizes are answered here. The answers must be in place
        // before a frame is prepared, since its column and row sizes are derived from them.
        ASSERT_EQ(run("::rec::answer ::vlDraw::measureImage {"
                      " switch [lindex $args 0] { img::n - img::s { list 10 4 } img::w - img::e { list 4 10 }"
                      " default { list 4 4 } } }"),
                  "");
    }
    // Bare objects that serve only as identities: the tests look for their handles in the recorded
    // calls.
    Tclinter_Object node, root, first;
};

TEST_F(VisTileDrawingTest, DragLinesRepeatWholeTilesAndTheGridIsDrawnTileByTile)
{
    Frame frame;
    auto trafo = frame.getDrawingTrafo();
    auto* t = static_cast<VisTileDrawing*>(trafo.get());
    // The drag column adds nothing to the running sums, hence 4 twice; its width comes in through
    // the repetitions. The plain tile sizes, as for the rows below, still show the 10.
    EXPECT_EQ(text(t->sumX), "0 4 4 8");
    EXPECT_EQ(text(t->sizeY), "4 10 4");
    t->nodePtr = VLObjectPointer(&node);
    t->listRootNodePtr = VLObjectPointer(&root);

    // The middle column must grow by 25: three more tiles of 10.
    VisContainerInterface2 inside = leaf(35, 5);
    t->setSubElement(&inside, "inside");
    VisContainerInterface2* ci = t->expand();
    // The container needs 35 and one tile gives 10, so 25 is missing and is rounded up to three
    // further tiles. Four tiles give 40, and with the two corners 4 + 40 + 4 = 48. The height of 5
    // fits into a single tile of 10, which leaves 4 + 10 + 4 = 18.
    EXPECT_EQ(t->dragLineX[0].repetitions, 4);
    EXPECT_EQ(t->dragLineY[0].repetitions, 1);
    EXPECT_EQ(text(ci->preferedSize), "48 18");
    // The prototype is untouched: every element grows its own copy.
    EXPECT_EQ(frame.dragLineX[0].repetitions, 1);

    ASSERT_EQ(run(std::string("::rec::answer c::getFirst {return ") + handle(&first) + "}"), "");
    // Drops the calls recorded so far, so that the checks below see the drawing alone. The answer
    // for c::getFirst stays in force, as the handle in the insertion line shows.
    ASSERT_EQ(run("::rec::reset"), "");
    ci->topElement();
    t->draw(0, nullObject);
    // In a recorded call, word 3 is the position and word 4 the option list, whose word 3 is the
    // image name. Tiles come column by column from the origin 10 10; the repeated column appears
    // at x 14, 24, 34 and 44, and the empty middle draws nothing.
    EXPECT_EQ(eval("set out {}; foreach c [::rec::calls ::vlDraw::createObject] {"
                   " lappend out [list {*}[lindex $c 3] [lindex [lindex $c 4] 3]] }; set out"),
              "{10 10 img::nw} {10 14 img::w} {10 24 img::sw} {14 10 img::n} {14 24 img::s}"
              " {24 10 img::n} {24 24 img::s} {34 10 img::n} {34 24 img::s} {44 10 img::n} {44 24 img::s}"
              " {54 10 img::ne} {54 14 img::e} {54 24 img::se}");
    EXPECT_EQ(eval("lindex [::rec::calls ::vlDraw::createObject] 0"),
              "::vlDraw::createObject " + handle(&node) + " image {10 10} {-anchor nw -image img::nw} {}");
    // From x 10 to 10 + 48 at y 10 + 18. The line belongs to the first object of the list root,
    // which is asked for once.
    EXPECT_EQ(calls("::vlDraw::createInsertionLine"),
              "{::vlDraw::createInsertionLine " + handle(&first) + " {10 28 58 28}}");
    EXPECT_EQ(calls("c::getFirst"), "{c::getFirst " + handle(&root) + "}");
    EXPECT_EQ(text(inside.position), "14 14");
    // Scale alignment gives the element the whole grown cell, 40 x 10, and not the 35 x 5 it asked
    // for.
    EXPECT_EQ(text(inside.size), "40 10");
    EXPECT_EQ(text(inside.align), text(VisIntVector(VisAlignScale, VisAlignScale)));
}

TEST_F(VisTileDrawingTest, AnUndeclaredContainerIsReportedByTheTiledDrawing)
{
    Frame frame;
    auto t = frame.getDrawingTrafo();
    VisContainerInterface2 lost = leaf(1, 1);
    testing::internal::CaptureStdout();
    t->setSubElement(&lost, "border");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Container \"border\" nicht gefunden! Vorhanden sind:\ninside\n");
    // The failure is reported twice, on standard output with the declared names and in the log;
    // the call itself returns normally.
    EXPECT_EQ(calls("log::*"), "{log::error {VisTileDrawing::setSubElement: Container nicht gefunden VisAutoPatternCode}}");
    // An element without a container ends up far left of the drawing.
    EXPECT_EQ(text(lost.position), "-20000 0");
    EXPECT_EQ(t->containerExists("inside"), 1);
}

// Drawings of a recursive list: each declares the containers it is given
// and draws one figure whose style names it.
void listDrawing(VisVectorDrawing& s, char const* style, std::vector<char const*> const& containers)
{
    // The count of 2 claims the next two points, so they must follow directly.
    s.figure(2, "line", style);
    s.point(0, 0);
    s.point(100, 0);
    s.stretchX(0, 100, 0, 1);
    s.stretchY(0, 100, 0, 1);
    int y = 0;
    // Containers get their ids in the order of the names, 0 upwards, and the tests index the
    // interface array by that order. Each is 10 high with a gap of 10, inside the stretch range 0
    // to 100.
    for (char const* name : containers) {
        s.container(name, 0, y, 100, y + 10, VisAlignmentDefinition(VisAlignLeft), VisAlignmentDefinition(VisAlignTop));
        y += 20;
    }
}

class VisRecursiveListTest : public RecorderTest {
protected:
    // The three roles differ in their containers: the root and the repeated drawing have a
    // "sublist" for the next level, the terminal has none and so ends the chain.
    TestDrawing root{[](VisVectorDrawing& s) { listDrawing(s, "root", {"listelement", "sublist", "title"}); }};
    TestDrawing rec{[](VisVectorDrawing& s) { listDrawing(s, "rec", {"listelement", "sublist"}); }};
    TestDrawing term{[](VisVectorDrawing& s) { listDrawing(s, "term", {"listelement", "footer"}); }};
    Tclinter_Object list;
};

TEST_F(VisRecursiveListTest, ThreeElementsMakeRootOneRecursiveDrawingAndTerminal)
{
    auto rootTrafo = root.trafo(), termTrafo = term.trafo();
    // Root and terminal are passed as ready transformations, as each occurs once. The middle part
    // is passed as a drawing, because every further element needs a transformation of its own.
    VisRecursiveList l(rootTrafo.get(), &rec, termTrafo.get());
    l.nodePtr = VLObjectPointer(&list);
    VisContainerInterface2 e1 = leaf(10, 5), e2 = leaf(20, 5), e3 = leaf(30, 5), title = leaf(5, 5),
                           footer = leaf(5, 5);
    // Cons puts an element in front, so adding them backwards gives the order e1, e2, e3.
    for (VisContainerInterface2* e : {&e3, &e2, &e1})
        l.listElements = ConsVisContainerInterface2PtrList(e, l.listElements);
    VisContainerPosition2 inTitle(&title, "title"), inFooter(&footer, "footer");
    // Form elements find their level by container name: only the root declares "title" and only
    // the terminal "footer".
    l.formElements = ConsVisContainerPosition2PtrList(&inTitle, ConsVisContainerPosition2PtrList(&inFooter, nullptr));

    VisContainerInterface2* ci = l.calcSize();
    // Root and terminal take one element each, which leaves one of three for the repeated drawing:
    // 1 + 1 + 1 levels.
    ASSERT_EQ(l.deriv.getSize(), 3);
    EXPECT_EQ(l.deriv[0], rootTrafo.get());
    EXPECT_EQ(l.deriv[2], termTrafo.get());
    auto* middle = static_cast<VisVectorDrawingTrafo*>(l.deriv[1]);
    EXPECT_EQ(middle->drawing, &rec);
    EXPECT_EQ(ci, &rootTrafo->containerInterface);
    // Element i in the listelement of level i; each level in the sublist of the one before.
    int const listelement = 0, sublist = 1;
    EXPECT_EQ(rootTrafo->interface[listelement], &e1);
    EXPECT_EQ(middle->interface[listelement], &e2);
    EXPECT_EQ(termTrafo->interface[listelement], &e3);
    EXPECT_EQ(rootTrafo->interface[sublist], &middle->containerInterface);
    EXPECT_EQ(middle->interface[sublist], &termTrafo->containerInterface);
    EXPECT_EQ(rootTrafo->interface[2], &title);
    EXPECT_EQ(termTrafo->interface[1], &footer);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(l.deriv[i]->nodePtr.getValue(), &list) << i;
    EXPECT_EQ(calls("log::*"), "");

    ci->topElement();
    l.draw();
    EXPECT_EQ(eval("set out {}; foreach c [::rec::calls ::vlDraw::createObject] { lappend out [lindex $c 4] }; set out"),
              "root rec term");
}

TEST_F(VisRecursiveListTest, TooFewElementsAreReported)
{
    auto rootTrafo = root.trafo(), termTrafo = term.trafo();
    VisRecursiveList l(rootTrafo.get(), &rec, termTrafo.get());
    // The list is empty, yet root and terminal both have a "listelement" to fill. Both shortages
    // are logged, and the chain still consists of these two levels.
    l.calcSize();
    EXPECT_EQ(l.deriv.getSize(), 2);
    EXPECT_EQ(calls("log::error"),
              "{log::error {FormList-Layout: RootDrawing has 'listelement' container, but the List is empty}}"
              " {log::error {FormList-Layout: Too few list elements to fill rootDrawing and termDrawing"
              " 'listelement' containers}}");
}

TEST_F(VisRecursiveListTest, WithoutSublistTheChainGoesToTheRootsDefault)
{
    // Neither end has a "listelement" here, so both elements need a repeated drawing and the chain
    // has 1 + 2 + 1 levels.
    TestDrawing plainRoot([](VisVectorDrawing& s) { listDrawing(s, "root", {"default"}); });
    TestDrawing plainTerm([](VisVectorDrawing& s) { listDrawing(s, "term", {"footer"}); });
    auto rootTrafo = plainRoot.trafo(), termTrafo = plainTerm.trafo();
    VisRecursiveList l(rootTrafo.get(), &rec, termTrafo.get());
    VisContainerInterface2 e1 = leaf(10, 5), e2 = leaf(10, 5);
    l.listElements = ConsVisContainerInterface2PtrList(&e1, ConsVisContainerInterface2PtrList(&e2, nullptr));
    l.calcSize();
    // Both elements in repeated drawings, the last one holding the terminal.
    ASSERT_EQ(l.deriv.getSize(), 4);
    // Index 0 is the root's "default", its only container, which takes the place of the absent
    // "sublist".
    EXPECT_EQ(rootTrafo->interface[0], &static_cast<VisVectorDrawingTrafo*>(l.deriv[1])->containerInterface);
    EXPECT_EQ(static_cast<VisVectorDrawingTrafo*>(l.deriv[2])->interface[1], &termTrafo->containerInterface);
    EXPECT_EQ(calls("log::*"), "");
}

}  // namespace
