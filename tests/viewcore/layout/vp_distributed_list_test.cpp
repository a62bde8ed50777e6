// Distributed lists through the recording stand-in: what a list asks for,
// where its elements go, their separators and insertion lines, the list's
// end line; and the slots' container names against the drawings.
#include "viewcore/layout/distributed_lists.gen.h"
#include "viewcore/drawing/drawings.gen.h"
#include "viewcore/layout/vp_distributed_list.h"
#include "viewcore/layout/vp_drawn_element.h"

#include "tests/viewcore/recorder_fixture.h"
#include "tests/viewcore/vis_test_drawing.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Runs distributed lists through their two visits and checks the places of the elements, the
// recorded lines and the generated slots. In the size visit a list is set up from a slot, numbers
// its elements, adds up their sizes and hands a parent drawing a record of what it asks for. In
// the place visit it receives its place, either directly or through that record's interface,
// shares it among the elements in order and draws their lines, then its own end line. The objects
// and cells here are parallel: index i is the same element in both, and neither vector grows, so
// pointers into them stay valid.
struct Elements {
    std::vector<Tclinter_Object> objects;
    std::vector<VPDistributedListElement> cells;
    explicit Elements(std::size_t n) : objects(n), cells(n) {}
};

class VPDistributedListTest : public RecorderTest {
protected:
    Tclinter_Object listAttribute;
    VPRun run;

    // The size visit of a list over elements of the given outer sizes.
    void size(VPDistributedList& list, Elements& e, std::vector<VLPoint> const& sizes)
    {
        // Two full rounds over the same cells: the numbering is closed before the first size is
        // added. There must be a size for each cell, as sizes is indexed without a check.
        list.startNumbering(run);
        for (auto& cell : e.cells)
            list.number(run, cell);
        list.finishNumbering(run);
        list.startRequire(run);
        for (std::size_t i = 0; i < e.cells.size(); ++i)
            list.require(run, e.cells[i], sizes[i]);
    }
    // The elements' part of the place visit, then the list's end.
    void place(VPDistributedList& list, Elements& e)
    {
        for (std::size_t i = 0; i < e.cells.size(); ++i) {
            // The list itself must have its place already, through one of its own place() calls.
            // Each element is placed before its lines are drawn, because the lines are measured
            // from the cell's position.
            list.placeElement(run, e.cells[i]);
            list.drawElementLines(e.cells[i], VLObjectPointer(&e.objects[i]));
        }
        list.finish(VLObjectPointer(&listAttribute));
    }
    // Puts the run's handles in for the marks; the loops repeat because a mark can occur more than
    // once, as %1 does when an element has both a separator and an insertion line. Marks have one
    // digit: replacing %1 would also hit the start of %10.
    std::string subst(std::string s, Elements const& e) const
    {
        for (std::size_t i = 0; i < e.objects.size(); ++i)
            for (std::string mark = "%" + std::to_string(i); s.find(mark) != std::string::npos;)
                s.replace(s.find(mark), mark.size(), handle(&e.objects[i]));
        for (std::size_t at; (at = s.find("%L")) != std::string::npos;)
            s.replace(at, 2, handle(&listAttribute));
        return s;
    }
};

struct ListCase {
    char const* name;
    VPListSlot const* slot;
    std::vector<VLPoint> sizes;  // the elements' outer sizes
    char const* asks;            // the list's preferred size
    VLPoint position, actual;    // the place it is given
    char const* places;          // each element's position and size
    char const* calls;           // %0, %1 ... the elements, %L the list attribute
};

TEST_F(VPDistributedListTest, ElementsShareThePlaceAndGetTheirLines)
{
    // Three elements ask for 20 + 30 + 10 plus two gaps of 20, so 100, and are as wide as the
    // widest, 60. Given 110, the spare 10 is shared as 3, 3 and 4, which puts them at 10, 10 + 23
    // + 20 = 53 and 53 + 33 + 20 = 106. Each insertion line lies half a gap before its element, at
    // 0, 43 and 96, with the separator drawn first at the same height from the second element on.
    // The end line is at 10 + 110 = 120.
    std::vector<ListCase> const cases = {
        {"empty vertical", &vpList_stylesheetView_StyleSheet_custom, {}, "30 0", VLPoint(10, 10), VLPoint(30, 20),
         "", "{::vlDraw::createInsertionLine %L {10 20 40 20}}"},
        {"one element", &vpList_stylesheetView_StyleSheet_custom, {VLPoint(40, 20)}, "40 20", VLPoint(10, 10),
         VLPoint(40, 20), "10 10/40 20;",
         "{::vlDraw::createInsertionLine %0 {10 0 50 0}} {::vlDraw::createInsertionLine %L {10 30 50 30}}"},
        {"three, separated, given 10 more", &vpList_stylesheetView_StyleSheet_custom,
         {VLPoint(40, 20), VLPoint(60, 30), VLPoint(50, 10)}, "60 100", VLPoint(10, 10), VLPoint(80, 110),
         "10 10/80 23;10 53/80 33;10 106/80 14;",
         "{::vlDraw::createInsertionLine %0 {10 0 90 0}}"
         " {::vlDraw::createObject %1 line {10 43 90 43} {-fill white} {}} {::vlDraw::createInsertionLine %1 {10 43 90 43}}"
         " {::vlDraw::createObject %2 line {10 96 90 96} {-fill white} {}} {::vlDraw::createInsertionLine %2 {10 96 90 96}}"
         " {::vlDraw::createInsertionLine %L {10 120 90 120}}"},
        {"horizontal, no separator style", &vpList_rootView_SubWebZone_roles, {VLPoint(20, 14), VLPoint(30, 16)}, "55 16",
         VLPoint(0, 0), VLPoint(55, 16), "0 0/20 16;25 0/30 16;",
         "{::vlDraw::createInsertionLine %0 {-2 0 -2 16}} {::vlDraw::createInsertionLine %1 {23 0 23 16}}"
         " {::vlDraw::createInsertionLine %L {55 0 55 16}}"},
        {"empty horizontal", &vpList_rootView_SubWebZone_roles, {}, "0 10", VLPoint(0, 0), VLPoint(40, 10), "",
         "{::vlDraw::createInsertionLine %L {20 0 20 10}}"},
        {"a frame's components 20, 30 and 40 high in 120", &vpList_webPageView_Frame_components,
         {VLPoint(50, 20), VLPoint(50, 30), VLPoint(50, 40)}, "50 110", VLPoint(0, 0), VLPoint(100, 120),
         "0 0/100 23;0 33/100 33;0 76/100 44;",
         "{::vlDraw::createInsertionLine %0 {0 -5 100 -5}} {::vlDraw::createInsertionLine %1 {0 28 100 28}}"
         " {::vlDraw::createInsertionLine %2 {0 71 100 71}} {::vlDraw::createInsertionLine %L {0 120 100 120}}"},
    };
    // An empty list draws its single line across the middle of its place, at 10 + 20 / 2 = 20 when
    // vertical. With a gap of 5 the half is rounded down to 2, so the horizontal lines are at 0 -
    // 2 = -2 and 25 - 2 = 23.
    for (ListCase const& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(loadRecorder());
        Elements e(c.sizes.size());
        VPDistributedList list;
        list.setUp(*c.slot);
        size(list, e, c.sizes);
        VisContainerPosition2* record = list.finishRequire(run);
        EXPECT_STREQ(list.box.oPreferedSize.getStringRep(), c.asks);
        // A parent drawing sees only the record, so it must carry the same size as the box, the
        // scaling alignment that gives the list its whole container, and the slot's container
        // name.
        EXPECT_EQ(text(record->element->preferedSize), c.asks);
        EXPECT_EQ(text(record->element->align), text(VisIntVector(VisAlignScale, VisAlignScale)));
        EXPECT_STREQ(record->containerName, c.slot->formElementName);
        EXPECT_EQ(list.isEmpty(), c.sizes.empty());

        list.place(run, c.position, c.actual);
        place(list, e);
        std::string places;
        for (auto const& cell : e.cells)
            places += std::string(cell.oPosition.getStringRep()) + "/" + cell.oActualSize.getStringRep() + ";";
        EXPECT_EQ(places, c.places);
        EXPECT_EQ(calls(), subst(c.calls, e));
    }
}

TEST_F(VPDistributedListTest, NumberedListsOfZeroOneAndThreeGetOneLineMoreThanElements)
{
    for (std::size_t n : {0u, 1u, 3u}) {
        SCOPED_TRACE(n);
        ASSERT_NO_FATAL_FAILURE(loadRecorder());
        Elements e(n);
        VPDistributedList list;
        list.setUp(vpList_webActionView_WebAction_operations);
        size(list, e, std::vector<VLPoint>(n, VLPoint(50, 20)));
        list.finishRequire(run);
        list.place(run, VLPoint(0, 0), list.box.oPreferedSize);
        place(list, e);
        // One line per element and one for the end of the list. The second count, over all
        // commands, shows that this slot draws no separators.
        EXPECT_EQ(eval("llength [::rec::calls ::vlDraw::createInsertionLine]"), std::to_string(n + 1));
        EXPECT_EQ(eval("llength [::rec::calls]"), std::to_string(n + 1));
        for (std::size_t i = 0; i < n; ++i)
            EXPECT_EQ(e.cells[i].numbering.number, static_cast<int>(i));
    }
}

TEST_F(VPDistributedListTest, AListInItsContainerOfAParentDrawing)
{
    // The style sheet's custom blocks: the list's record goes to the
    // drawing's container "custom" (scaled in x, centred in y), and the
    // list reads its place from its interface once the drawing is drawn.
    Elements e(3);
    VPDistributedList list;
    list.setUp(vpList_stylesheetView_StyleSheet_custom);
    size(list, e, {VLPoint(40, 20), VLPoint(60, 30), VLPoint(50, 10)});
    VisContainerPosition2* record = list.finishRequire(run);

    Tclinter_Object sheet;
    VPBox box;
    VPDrawnElement drawn;
    box.size(drawn.expand(run, StyleSheetDrawing, VLObjectPointer(&sheet), ConsVisContainerPosition2PtrList(record, nullptr)));
    box.placeTop();
    drawn.draw(box);
    // Without a position and size, place() takes them from the interface that the drawing has just
    // filled, so it has to come after draw().
    list.place(run);
    EXPECT_STREQ(list.box.iPosition.getStringRep(), "30 262");
    EXPECT_STREQ(list.box.iActualSize.getStringRep(), "370 100");

    // Drops the calls of the sheet's own figures, so that what follows counts the list's calls
    // alone.
    ASSERT_NO_FATAL_FAILURE(loadRecorder());
    place(list, e);
    // The list gets just the 100 it asks for, so the elements stay at 262, 302 and 352; half the
    // gap of 20 above them gives 252, 292 and 342, and the end line is at 262 + 100 = 362.
    EXPECT_EQ(calls("::vlDraw::createInsertionLine"),
              subst("{::vlDraw::createInsertionLine %0 {30 252 400 252}} {::vlDraw::createInsertionLine %1 {30 292 400 292}}"
                    " {::vlDraw::createInsertionLine %2 {30 342 400 342}} {::vlDraw::createInsertionLine %L {30 362 400 362}}",
                    e));
    EXPECT_EQ(eval("llength [::rec::calls ::vlDraw::createObject]"), "2");
}

TEST_F(VPDistributedListTest, DirectionAndAlignmentFromTheView)
{
    // A slot that leaves its direction and alignment to the view takes the
    // view's; the navigation bar's direction follows the bar's alignment.
    VPListSlot const byView{"testView", "Owner_list", VP_BY_VIEW, 10, 30, "components", VP_BY_VIEW, VP_BY_VIEW, ""};
    VPDistributedList list;
    list.setUp(byView, 2, ALIGN_LEFT, ALIGN_TOP);
    // Direction 2 is the horizontal one and leaves flip at 0.
    EXPECT_EQ(list.flip, 0);
    EXPECT_EQ(list.box.alignX, ALIGN_LEFT);
    EXPECT_EQ(list.box.alignY, ALIGN_TOP);
    // The view passes direction 1 and left alignment, but this slot has its own of both, and they
    // win. Setting up the same list again also replaces the alignment left by the first call.
    list.setUp(vpList_rootView_SubWebZone_roles, 1, ALIGN_LEFT, ALIGN_LEFT);
    EXPECT_EQ(list.flip, 0) << "a slot's own direction stands";
    EXPECT_EQ(list.box.alignX, ALIGN_SCALE);
    // A bar at the top or bottom runs horizontally; at either side, or with no alignment set, it
    // runs vertically. The first pair spells out its type so that the bare ones after it can be
    // converted.
    for (auto [alignment, direction] : {std::pair<char const*, int>{"top", 2}, {"bottom", 2}, {"left", 1},
                                        {"right", 1}, {"", 1}})
        EXPECT_EQ(vpNavigationBarDirection(alignment), direction) << alignment;
}

TEST(VPListSlotsTest, EverySlotNamesAContainerOfTheDrawings)
{
    std::set<std::string> containers, slots;
    for (VisDrawingEntry const& entry : visDrawings) {
        std::unique_ptr<VisVectorDrawing> d = entry.make();
        d->draw();
        // Names are read after draw() and copied into the set as strings, so they outlive the
        // drawing, which is destroyed at the end of each round. All drawings share one set: a slot
        // passes if any of them has its container.
        for (int i = 0; i < d->containerNames.getSize(); ++i)
            containers.insert(d->containerNames[i]);
    }
    for (VPListSlot const* slot : vpListSlots) {
        SCOPED_TRACE(std::string(slot->view) + " " + slot->owner);
        // View and owner together identify a slot; insert() reports false for a pair already
        // present.
        EXPECT_TRUE(slots.insert(std::string(slot->view) + " " + slot->owner).second) << "twice";
        // A slot may leave its container name empty; then only its uniqueness and its direction
        // are checked.
        if (*slot->formElementName) {
            EXPECT_EQ(containers.count(slot->formElementName), 1u) << slot->formElementName;
        }
        EXPECT_TRUE(slot->direction == 1 || slot->direction == 2 || slot->direction == VP_BY_VIEW);
    }
    // The count is fixed, so adding or removing a slot means changing this number too.
    EXPECT_EQ(slots.size(), 39u);
}

}  // namespace
