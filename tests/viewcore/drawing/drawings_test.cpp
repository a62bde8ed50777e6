// The 56 drawing specifications: each one keeps the rules the engine relies
// on, and drawn alone as a diagram's top element it draws its figures.
#include "viewcore/drawing/drawings.gen.h"

#include "tests/viewcore/recorder_fixture.h"
#include "viewcore/drawing/vis_container_interface.h"
#include "viewcore/drawing/vis_vector_drawing_trafo.h"
#include "tests/viewcore/vis_test_drawing.h"

#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// Rules of one axis: intervals ascend without overlapping, each has left <
// right, a priority of at least 0 and a quantum of at least 1.
void checkIntervals(char const* axis, VisVectorDrawingCoord const& pos, DynamicalArray<int> const& priority,
                    DynamicalArray<int> const& quantum)
{
    // Puts the axis name into each failure below, as the caller runs this check once for x and
    // once for y. An axis with no intervals passes here; it fails later only if the drawing has a
    // container, which then finds nothing to overlap.
    SCOPED_TRACE(axis);
    // pos holds left and right edges in turn, so an odd size would let pos[i + 1] read past the
    // end in the loop. A failed ASSERT leaves only this helper, which is why the caller wraps it
    // in ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(pos.getSize() % 2, 0);
    // One priority and one quantum per interval, not per edge: four positions call for two of
    // each. The loop indexes both with i / 2 and relies on these sizes.
    ASSERT_EQ(priority.getSize(), pos.getSize() / 2);
    ASSERT_EQ(quantum.getSize(), pos.getSize() / 2);
    // i steps over left edges, so i / 2 numbers the interval. With positions 0 10 10 40 the second
    // round has i = 2, checks 10 < 40, and compares the edge before it, pos[1] = 10, with pos[2] =
    // 10. The checks are EXPECTs, so one run reports each bad interval of the axis.
    for (int i = 0; i < pos.getSize(); i += 2) {
        EXPECT_LT(pos[i], pos[i + 1]) << "interval " << i / 2;
        if (i > 0) {
            // Less-or-equal lets neighbours share an edge and also lets a gap lie between them;
            // only a left edge before the previous right edge fails.
            EXPECT_LE(pos[i - 1], pos[i]) << "interval " << i / 2 << " overlaps or precedes the one before";
        }
        EXPECT_GE(priority[i / 2], 0) << "interval " << i / 2;
        EXPECT_GE(quantum[i / 2], 1) << "interval " << i / 2;
    }
}

// Container [a1, a2] overlaps at least one interval of the axis.
bool overlapsInterval(VisVectorDrawingCoord const& pos, int a1, int a2)
{
    // Both comparisons are strict, so touching is not overlapping. For an interval 20 to 30, a
    // container from 10 to 25 passes (20 < 25 and 30 > 10), but one from 10 to 20 does not, since
    // 20 < 20 is false. The loop reads pairs and so needs the even size that checkIntervals
    // asserted first.
    for (int i = 0; i < pos.getSize(); i += 2)
        if (pos[i] < a2 && pos[i + 1] > a1)
            return true;
    return false;
}

// Works on the declared tables alone, without a recorder: for each entry it makes a new object,
// lets draw() fill the tables and then checks how they refer to one another. The order matters
// inside an entry, because later checks index with sizes that earlier ASSERTs have established. A
// failed ASSERT ends the whole test, so the drawings after it go unchecked, whereas a failed
// EXPECT lets the run go on.
TEST(DrawingsTest, EveryDrawingKeepsTheRulesTheEngineReliesOn)
{
    // Both sets live across the whole loop. insert() gives second = false for a value already
    // there, so a repeat fails at its second entry.
    std::set<std::string> names;
    std::set<VisVectorDrawing*> objects;
    for (VisDrawingEntry const& entry : visDrawings) {
        SCOPED_TRACE(entry.name);
        EXPECT_TRUE(names.insert(entry.name).second);
        // Compares addresses: two entries that point at the same shared object fail here, even
        // though their names differ.
        EXPECT_TRUE(objects.insert(entry.object).second);

        // A fresh object has declared nothing; its draw() declares it all.
        std::unique_ptr<VisVectorDrawing> fresh = entry.make();
        VisVectorDrawing const& made = *fresh;
        // The factory has to build the same class as the entry's shared object. Otherwise the
        // tables checked here would belong to another drawing than the one the listing test draws
        // through entry.object.
        EXPECT_EQ(typeid(made), typeid(*entry.object));
        // Sizes are not negative, so a sum of 0 means that figures, containers and x intervals are
        // all empty before draw().
        EXPECT_EQ(fresh->figureProp.getSize() + fresh->containerNames.getSize() + fresh->intPosX.getSize(), 0);
        EXPECT_FALSE(fresh->inited);
        // Called directly on the new object, so the tables checked below come from this one call.
        // The shared entry.object is not drawn here, and what another test did with it can't
        // affect these checks.
        fresh->draw();
        VisVectorDrawing const& d = *fresh;

        // Each figure is followed by its points: rectangles and lines two,
        // images and texts one.
        int points = 0;
        // points counts the points used by the figures so far, which is where the next figure's
        // have to begin. A rectangle, an image and a text in that order need posId 0, 2 and 3 and
        // end with a total of 4.
        for (int i = 0; i < d.figureProp.getSize(); ++i) {
            VisVectorDrawingFigureProp const& f = d.figureProp[i];
            SCOPED_TRACE("figure " + std::to_string(i));
            EXPECT_EQ(f.posId, points);
            std::string kind = f.figure;
            // || binds tighter than ?:, so the 2 applies to both rectangles and lines, and
            // anything else is expected to have 1. An unknown kind with one point would pass,
            // which is why the next check lists the four known kinds.
            EXPECT_EQ(f.points, kind == "roundedRectangle" || kind == "line" ? 2 : 1) << kind;
            EXPECT_TRUE(kind == "roundedRectangle" || kind == "line" || kind == "image" || kind == "text") << kind;
            EXPECT_STRNE(f.figureStyle, "");
            // Adds the declared count, not the expected one, so a figure with a wrong count fails
            // once above and the figures after it are still checked against the layout the drawing
            // declares.
            points += f.points;
        }
        // The loop shows that the figures follow on without gaps; these totals show that no
        // coordinate is missing or left over at the end.
        EXPECT_EQ(d.figurePosX.getSize(), points);
        EXPECT_EQ(d.figurePosY.getSize(), points);

        // Runs before the container checks, since overlapsInterval reads these positions in pairs.
        // The wrapper turns a fatal failure inside the helper into an end of the test, which would
        // otherwise carry on with arrays of the wrong size.
        ASSERT_NO_FATAL_FAILURE(checkIntervals("x", d.intPosX, d.intPriorityX, d.intQuantumX));
        ASSERT_NO_FATAL_FAILURE(checkIntervals("y", d.intPosY, d.intPriorityY, d.intQuantumY));

        // Containers: one record per name, no buoy, corners ordered, each
        // overlapping a stretch interval on both axes.
        ASSERT_EQ(d.contProp.getSize(), d.containerNames.getSize());
        // Two coordinates per container and axis, left and right or top and bottom. These are
        // ASSERTs because the loop reads index 2 * i + 1 without another check.
        ASSERT_EQ(d.contPosX.getSize(), 2 * d.contProp.getSize());
        ASSERT_EQ(d.contPosY.getSize(), 2 * d.contProp.getSize());
        // Made anew for each drawing, so different drawings may use the same container name.
        std::set<std::string> containers;
        for (int i = 0; i < d.contProp.getSize(); ++i) {
            VisVectorDrawingContainerProp const& c = d.contProp[i];
            SCOPED_TRACE(std::string("container ") + d.containerNames[i]);
            EXPECT_TRUE(containers.insert(d.containerNames[i]).second) << "named twice";
            // The ids equal the record's own index, and the corners are read at twice that index:
            // container 3 has its pair at positions 6 and 7 on both axes.
            EXPECT_EQ(c.idX, i);
            EXPECT_EQ(c.idY, i);
            EXPECT_NE(c.alignX, VisAlignBuoy);
            EXPECT_NE(c.alignY, VisAlignBuoy);
            int x1 = d.contPosX[2 * i], x2 = d.contPosX[2 * i + 1];
            int y1 = d.contPosY[2 * i], y2 = d.contPosY[2 * i + 1];
            // Not covered by the overlap check: a container of no width at x = 25 would still
            // count as overlapping an interval 20 to 30, as 20 < 25 and 30 > 25.
            EXPECT_LT(x1, x2);
            EXPECT_LT(y1, y2);
            EXPECT_TRUE(overlapsInterval(d.intPosX, x1, x2)) << "no x interval";
            EXPECT_TRUE(overlapsInterval(d.intPosY, y1, y2)) << "no y interval";
        }
        // Uses the set already filled with the real containers, so a dummy may repeat neither a
        // container of this drawing nor another dummy.
        for (int i = 0; i < d.dummyContainerNames.getSize(); ++i)
            EXPECT_TRUE(containers.insert(d.dummyContainerNames[i]).second)
                << "dummy " << d.dummyContainerNames[i] << " named twice";
        // These three values are expected to be the same for each drawing after draw(): no
        // insertion line, -1 -1 for stretchIsometrical and 0 for boundingBox. A new drawing that
        // sets one of them fails here and needs the expectation changed along with it.
        EXPECT_EQ(d.insertionLineAfter.getSize(), 0);
        EXPECT_EQ(text(d.stretchIsometrical), "-1 -1");
        EXPECT_EQ(d.boundingBox, 0);
    }
    // The set holds each name once, so a repeated name lowers the count as well. Adding or
    // removing a drawing means changing this number and the matching row in listings.
    EXPECT_EQ(names.size(), 56u);
}

// A drawing's preferred size and the figures it draws at (10, 10): kind,
// canvas points and options of each createObject call, in order.
struct Listing {
    // Has to equal the name of the visDrawings entry at the same index; it also labels failures.
    char const* drawing;
    // Width and height as text() writes a point. The figures need not fill it:
    // WebActionDBOperationDrawing is 155 wide, but its rectangle ends 110 from the left edge.
    char const* size;
    // Each string is a Tcl list of three words: the kind, a list of coordinates and a list of
    // options. Empty braces inside the options are empty values. The order counts, as figure k is
    // compared with call k.
    std::vector<char const*> figures;
};

// The rows follow the order of visDrawings. Coordinates include the offset of 10:
// WebZonerootViewDrawing is 250 by 215 and its rectangle runs from 10 10 to 260 225. A row with an
// empty list, such as HeadingDrawing, still checks the size and that drawing makes no script call
// at all.
std::vector<Listing> const listings = {
    {"WebApplicationrootViewDrawing", "545 400", {
        R"(roundedRectangle {10 50 555 80} {-outline {} -width 1 -fill #194299 -stipple {} -dash {} -cornerradius 0})",
        R"(roundedRectangle {10 365 555 395} {-outline {} -width 1 -fill #194299 -stipple {} -dash {} -cornerradius 0})",
        R"(roundedRectangle {10 395 555 410} {-outline {} -width 1 -fill #cdd0d0 -stipple {} -dash {} -cornerradius 0})",
        R"(roundedRectangle {550 80 555 365} {-outline {} -width 1 -fill #194299 -stipple {} -dash {} -cornerradius 0})",
        R"(roundedRectangle {10 80 15 365} {-outline {} -width 1 -fill #194299 -stipple {} -dash {} -cornerradius 0})"}},
    {"FormalParameterrootViewDrawing", "75 15", {}},
    {"WebZonerootViewDrawing", "250 215", {
        R"(roundedRectangle {10 10 260 225} {-outline {} -width 1 -fill #ffffff -stipple {} -dash {} -cornerradius 0})"}},
    {"SubZonerootViewDrawing", "170 130", {
        R"(roundedRectangle {10 10 180 140} {-outline #000000 -width 2 -fill #ffffff -stipple {} -dash {} -cornerradius 20})",
        R"(line {10 35 180 35} {-fill #000000 -width 2 -dash {} -smooth 0 -arrow none})",
        R"(line {10 40 180 40} {-fill #000000 -width 2 -dash {} -smooth 0 -arrow none})"}},
    {"GlobalFramerootViewDrawing", "105 30", {
        R"(roundedRectangle {10 15 35 35} {-outline #000000 -width 1 -fill {} -stipple {} -dash {} -cornerradius 0})",
        R"(roundedRectangle {15 20 30 30} {-outline #000000 -width 1 -fill {} -stipple {} -dash {6 6} -cornerradius 0})"}},
    {"WebRolerootViewDrawing", "80 20", {}},
    {"GlobalParameterrootViewDrawing", "85 20", {}},
    {"WebPagerootViewDrawing", "105 25", {
        R"(roundedRectangle {10 10 115 35} {-outline #000000 -width 1 -fill #c4f4be -stipple {} -dash {} -cornerradius 0})",
        R"(line {10 30 115 30} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none})"}},
    {"WebPageInNavirootViewDrawing", "150 25", {
        R"(roundedRectangle {10 10 160 35} {-outline {} -width 1 -fill #ffffff -stipple {} -dash {} -cornerradius 0})",
        R"(image {10 10} {-anchor nw -image img::navi})",
        R"(roundedRectangle {55 10 160 35} {-outline #000000 -width 1 -fill #c4f4be -stipple {} -dash {} -cornerradius 0})",
        R"(line {55 30 160 30} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none})",
        R"(line {35 20 55 25} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow last})"}},
    {"WebActionrootViewDrawing", "105 25", {
        R"(roundedRectangle {10 10 115 35} {-outline #000000 -width 1 -fill #f3abad -stipple {} -dash {} -cornerradius 0})",
        R"(line {10 30 115 30} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none})"}},
    {"WebActionInNavirootViewDrawing", "150 25", {
        R"(roundedRectangle {10 10 160 35} {-outline {} -width 1 -fill #ffffff -stipple {} -dash {} -cornerradius 0})",
        R"(image {10 10} {-anchor nw -image img::navi})",
        R"(roundedRectangle {55 10 160 35} {-outline #000000 -width 1 -fill #f3abad -stipple {} -dash {} -cornerradius 0})",
        R"(line {55 30 160 30} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none})",
        R"(line {35 20 55 25} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow last})"}},
    {"LinkExternrootViewDrawing", "125 20", {
        R"(roundedRectangle {10 10 135 30} {-outline {} -width 1 -fill #194299 -stipple {} -dash {} -cornerradius 0})",
        R"(line {90 20 70 20} {-fill #b4c1de -width 1 -dash {} -smooth 0 -arrow first})"}},
    {"MetaInfoDrawing", "140 35", {
        R"(roundedRectangle {10 10 150 45} {-outline {} -width 1 -fill #194299 -stipple {} -dash {} -cornerradius 0})",
        R"(image {15 10} {-anchor nw -image img::meta1})",
        R"(text {86 28} {-text MetaInfos -font {Courier 10 normal roman} -anchor c -fill #b4c1de})"}},
    {"DatabaseIconDrawing", "120 35", {
        R"(roundedRectangle {10 10 130 45} {-outline {} -width 1 -fill #194299 -stipple {} -dash {} -cornerradius 0})",
        R"(image {10 13} {-anchor nw -image img::database1})",
        R"(text {77 28} {-text Database -font {Courier 10 normal roman} -anchor c -fill #b4c1de})"}},
    {"StyleSheetIconDrawing", "145 35", {
        R"(roundedRectangle {10 10 155 45} {-outline {} -width 1 -fill #194299 -stipple {} -dash {} -cornerradius 0})",
        R"(image {15 10} {-anchor nw -image img::stylesheet1})",
        R"(text {90 28} {-text Stylesheet -font {Courier 10 normal roman} -anchor c -fill #b4c1de})"}},
    {"NavigationBarIconDrawing", "165 35", {
        R"(roundedRectangle {10 10 175 45} {-outline {} -width 1 -fill #194299 -stipple {} -dash {} -cornerradius 0})",
        R"(image {15 15} {-anchor nw -image img::navi})",
        R"(text {102 28} {-text NavigationBar -font {Courier 10 normal roman} -anchor c -fill #b4c1de})"}},
    {"NavigationBarTopDrawing", "420 305", {
        R"(roundedRectangle {10 10 30 315} {-outline {} -width 3 -fill #cdd0d0 -stipple {} -dash {} -cornerradius 0})",
        R"(roundedRectangle {425 10 430 315} {-outline {} -width 3 -fill #cdd0d0 -stipple {} -dash {} -cornerradius 0})",
        R"(roundedRectangle {10 10 430 50} {-outline {} -width 1 -fill #194299 -stipple {} -dash {} -cornerradius 0})",
        R"(roundedRectangle {10 310 430 315} {-outline {} -width 1 -fill #cdd0d0 -stipple {} -dash {} -cornerradius 0})",
        R"(roundedRectangle {50 70 400 290} {-outline #cdd0d0 -width 1 -fill #ffffff -stipple {} -dash {6 6} -cornerradius 0})"}},
    {"NavigationBarBottomDrawing", "420 305", {
        R"(roundedRectangle {10 10 30 315} {-outline {} -width 3 -fill #cdd0d0 -stipple {} -dash {} -cornerradius 0})",
        R"(roundedRectangle {425 10 430 315} {-outline {} -width 3 -fill #cdd0d0 -stipple {} -dash {} -cornerradius 0})",
        R"(roundedRectangle {10 275 430 315} {-outline {} -width 1 -fill #194299 -stipple {} -dash {} -cornerradius 0})",
        R"(roundedRectangle {10 10 430 15} {-outline {} -width 1 -fill #cdd0d0 -stipple {} -dash {} -cornerradius 0})",
        R"(roundedRectangle {50 35 400 255} {-outline #cdd0d0 -width 1 -fill #ffffff -stipple {} -dash {6 6} -cornerradius 0})"}},
    {"NavigationBarLeftDrawing", "420 305", {
        R"(roundedRectangle {10 10 430 15} {-outline {} -width 3 -fill #cdd0d0 -stipple {} -dash {} -cornerradius 0})",
        R"(roundedRectangle {425 10 430 315} {-outline {} -width 3 -fill #cdd0d0 -stipple {} -dash {} -cornerradius 0})",
        R"(roundedRectangle {10 10 110 315} {-outline {} -width 1 -fill #194299 -stipple {} -dash {} -cornerradius 0})",
        R"(roundedRectangle {10 310 430 315} {-outline {} -width 1 -fill #cdd0d0 -stipple {} -dash {} -cornerradius 0})",
        R"(roundedRectangle {135 35 400 295} {-outline #cdd0d0 -width 1 -fill #ffffff -stipple {} -dash {6 6} -cornerradius 0})"}},
    {"NavigationBarRightDrawing", "420 305", {
        R"(roundedRectangle {10 10 430 15} {-outline {} -width 3 -fill #cdd0d0 -stipple {} -dash {} -cornerradius 0})",
        R"(roundedRectangle {10 10 15 315} {-outline {} -width 3 -fill #cdd0d0 -stipple {} -dash {} -cornerradius 0})",
        R"(roundedRectangle {330 10 430 315} {-outline {} -width 1 -fill #194299 -stipple {} -dash {} -cornerradius 0})",
        R"(roundedRectangle {10 310 430 315} {-outline {} -width 1 -fill #cdd0d0 -stipple {} -dash {} -cornerradius 0})",
        R"(roundedRectangle {35 30 310 290} {-outline #cdd0d0 -width 1 -fill #ffffff -stipple {} -dash {6 6} -cornerradius 0})"}},
    {"DataBaseDrawing", "410 525", {
        R"(roundedRectangle {10 10 420 535} {-outline {} -width 1 -fill #ffffff -stipple {} -dash {} -cornerradius 0})",
        R"(line {10 265 415 265} {-fill #cdd0d0 -width 4 -dash {6 6} -smooth 0 -arrow none})",
        R"(roundedRectangle {10 10 420 50} {-outline {} -width 1 -fill #194299 -stipple {} -dash {} -cornerradius 0})",
        R"(image {10 18} {-anchor nw -image img::database1})",
        R"(roundedRectangle {10 50 15 530} {-outline {} -width 1 -fill #194299 -stipple {} -dash {} -cornerradius 0})",
        R"(roundedRectangle {415 50 420 530} {-outline {} -width 1 -fill #194299 -stipple {} -dash {} -cornerradius 0})",
        R"(roundedRectangle {10 530 420 535} {-outline {} -width 1 -fill #194299 -stipple {} -dash {} -cornerradius 0})"}},
    {"TableDataSourceDrawing", "90 50", {
        R"(roundedRectangle {10 10 100 60} {-outline #000000 -width 1 -fill #b4c1de -stipple {} -dash {} -cornerradius 0})",
        R"(image {10 10} {-anchor nw -image img::Table})",
        R"(line {10 35 100 35} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none})"}},
    {"DataSourceJoinDrawing", "90 50", {
        R"(roundedRectangle {10 10 100 60} {-outline #000000 -width 1 -fill #b4c1de -stipple {} -dash {} -cornerradius 0})",
        R"(image {10 10} {-anchor nw -image img::Filter})",
        R"(line {10 35 100 35} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none})"}},
    {"LimitDataSourceDrawing", "90 75", {
        R"(roundedRectangle {10 10 100 85} {-outline #000000 -width 1 -fill #b4c1de -stipple {} -dash {} -cornerradius 0})",
        R"(image {15 15} {-anchor nw -image img::limit2})",
        R"(line {10 35 100 35} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none})",
        R"(line {10 60 100 60} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none})"}},
    {"DataSourceProjectionFilterDrawing", "90 95", {
        R"(roundedRectangle {10 10 100 105} {-outline #000000 -width 1 -fill #b4c1de -stipple {} -dash {} -cornerradius 0})",
        R"(image {12 12} {-anchor nw -image img::select3})",
        R"(line {10 35 100 35} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none})",
        R"(line {10 60 100 60} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none})",
        R"(line {10 85 100 85} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none})"}},
    {"DataSourceInsertDrawing", "160 80", {
        R"(roundedRectangle {10 10 170 90} {-outline #000000 -width 1 -fill #fffbc2 -stipple {} -dash {} -cornerradius 0})",
        R"(line {10 35 170 35} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none})",
        R"(line {10 60 170 60} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none})",
        R"(line {15 15 30 30} {-fill #000000 -width 2 -dash {} -smooth 0 -arrow last})"}},
    {"DataSourceUpdateDrawing", "160 105", {
        R"(roundedRectangle {10 10 170 115} {-outline #000000 -width 1 -fill #fffbc2 -stipple {} -dash {} -cornerradius 0})",
        R"(line {10 35 170 35} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none})",
        R"(line {10 60 170 60} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none})",
        R"(line {15 15 30 30} {-fill #000000 -width 2 -dash {} -smooth 0 -arrow both})",
        R"(line {10 85 170 85} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none})"}},
    {"DataSourceDeleteDrawing", "160 80", {
        R"(roundedRectangle {10 10 170 90} {-outline #000000 -width 1 -fill #fffbc2 -stipple {} -dash {} -cornerradius 0})",
        R"(line {10 35 170 35} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none})",
        R"(line {10 60 170 60} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none})",
        R"(line {15 15 30 30} {-fill #000000 -width 2 -dash {} -smooth 0 -arrow none})",
        R"(line {15 30 30 15} {-fill #000000 -width 2 -dash {} -smooth 0 -arrow none})"}},
    {"WebPageDrawing", "440 160", {
        R"(line {180 55 10 165} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none})",
        R"(line {450 170 280 55} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none})",
        R"(roundedRectangle {180 10 280 55} {-outline #000000 -width 1 -fill #c4f4be -stipple {} -dash {} -cornerradius 0})",
        R"(line {180 35 280 35} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none})",
        R"(roundedRectangle {10 125 450 145} {-outline {} -width 1 -fill #194299 -stipple {} -dash {} -cornerradius 0})",
        R"(line {10 125 180 10} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none})",
        R"(line {280 10 450 125} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none})"}},
    {"FrameDrawing", "110 55", {
        R"(roundedRectangle {10 10 120 65} {-outline {} -width 1 -fill #cdd0d0 -stipple gray50 -dash {2 4} -cornerradius 0})",
        R"(roundedRectangle {15 15 115 60} {-outline {} -width 1 -fill #ffffff -stipple {} -dash {} -cornerradius 0})"}},
    {"FormularRDrawing", "300 165", {
        R"(roundedRectangle {10 10 310 175} {-outline #cdd0d0 -width 1 -fill #ffffff -stipple {} -dash {2 4} -cornerradius 0})",
        R"(roundedRectangle {140 115 270 165} {-outline #000000 -width 1 -fill #f3abad -stipple {} -dash {} -cornerradius 0})",
        R"(line {140 145 270 145} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none})",
        R"(image {35 125} {-anchor nw -image img::Submit})",
        R"(line {105 135 130 135} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow last})"}},
    {"FormularGDrawing", "300 165", {
        R"(roundedRectangle {10 10 310 175} {-outline #cdd0d0 -width 1 -fill #ffffff -stipple {} -dash {2 4} -cornerradius 0})",
        R"(roundedRectangle {140 115 270 165} {-outline #000000 -width 1 -fill #c4f4be -stipple {} -dash {} -cornerradius 0})",
        R"(line {140 145 270 145} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none})",
        R"(image {35 125} {-anchor nw -image img::Submit})",
        R"(line {105 135 130 135} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow last})"}},
    {"ListOutputElementDrawing", "230 105", {
        R"(roundedRectangle {10 10 240 115} {-outline #cdd0d0 -width 1 -fill #ffffff -stipple {} -dash {6 6} -cornerradius 0})",
        R"(roundedRectangle {60 15 190 55} {-outline #000000 -width 1 -fill #b4c1de -stipple {} -dash {} -cornerradius 0})",
        R"(line {60 35 185 35} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none})",
        R"(line {55 85 55 85} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none})",
        R"(line {125 55 125 80} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow last})",
        R"(roundedRectangle {85 80 170 110} {-outline #000000 -width 1 -fill {} -stipple {} -dash {} -cornerradius 0})",
        R"(roundedRectangle {110 80 145 110} {-outline #000000 -width 1 -fill {} -stipple {} -dash {} -cornerradius 0})",
        R"(roundedRectangle {85 90 170 100} {-outline #000000 -width 1 -fill {} -stipple {} -dash {} -cornerradius 0})"}},
    {"ParagraphDrawing", "105 35", {
        R"(roundedRectangle {10 10 115 45} {-outline #cdd0d0 -width 1 -fill #ffffff -stipple {} -dash {2 4} -cornerradius 0})"}},
    {"TextFragmentDrawing", "175 30", {}},
    {"HeadingDrawing", "175 35", {}},
    {"OutputElementDrawing", "150 30", {
        R"(roundedRectangle {10 10 160 40} {-outline {} -width 1 -fill #cdd0d0 -stipple {} -dash {} -cornerradius 0})",
        R"(line {45 25 65 25} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow first})",
        R"(image {10 10} {-anchor nw -image img::bubble1})"}},
    {"FormularRadioGroupElementDrawing", "105 15", {
        R"(roundedRectangle {10 10 115 25} {-outline #000000 -width 1 -fill #ffffff -stipple {} -dash {} -cornerradius 0})"}},
    {"FormularRadioElementDisabledDrawing", "125 20", {
        R"(image {10 10} {-anchor nw -image img::Radio0})"}},
    {"FormularRadioElementEnabledDrawing", "125 20", {
        R"(image {10 10} {-anchor nw -image img::Radio1})"}},
    {"FormularCheckboxElementDisabledDrawing", "125 20", {
        R"(image {10 10} {-anchor nw -image img::Checkbox0})"}},
    {"FormularCheckboxElementEnabledDrawing", "125 20", {
        R"(image {10 10} {-anchor nw -image img::Checkbox1})"}},
    {"FormularSingleSelectElementDrawing", "80 55", {
        R"(roundedRectangle {15 15 85 60} {-outline #000000 -width 1 -fill #ffffff -stipple {} -dash {} -cornerradius 0})",
        R"(roundedRectangle {15 25 85 35} {-outline {} -width 1 -fill #194299 -stipple {} -dash {} -cornerradius 0})",
        R"(roundedRectangle {10 10 90 65} {-outline #000000 -width 1 -fill {} -stipple {} -dash {} -cornerradius 0})"}},
    {"FormularMultipleSelectElementDrawing", "80 55", {
        R"(roundedRectangle {15 15 85 60} {-outline #000000 -width 1 -fill #ffffff -stipple {} -dash {} -cornerradius 0})",
        R"(roundedRectangle {15 25 85 35} {-outline {} -width 1 -fill #194299 -stipple {} -dash {} -cornerradius 0})",
        R"(roundedRectangle {10 10 90 65} {-outline #000000 -width 1 -fill {} -stipple {} -dash {} -cornerradius 0})",
        R"(roundedRectangle {15 45 85 55} {-outline {} -width 1 -fill #194299 -stipple {} -dash {} -cornerradius 0})"}},
    {"WebActionDrawing", "355 355", {
        R"(line {10 365 115 60} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none})",
        R"(line {245 60 365 365} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none})",
        R"(roundedRectangle {115 10 245 60} {-outline #000000 -width 1 -fill #f3abad -stipple {} -dash {} -cornerradius 0})",
        R"(line {115 35 245 35} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none})",
        R"(roundedRectangle {10 120 365 365} {-outline #000000 -width 2 -fill #ffffff -stipple {} -dash {} -cornerradius 0})",
        R"(line {75 130 75 315} {-fill #000000 -width 2 -dash {} -smooth 0 -arrow last})",
        R"(line {115 10 10 120} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none})",
        R"(line {365 120 245 10} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none})"}},
    {"WebActionDBOperationDrawing", "155 40", {
        R"(roundedRectangle {10 10 120 50} {-outline #000000 -width 1 -fill #fffbc2 -stipple {} -dash {} -cornerradius 0})",
        R"(line {10 30 120 30} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none})"}},
    {"PHPOperationDrawing", "165 60", {
        R"(roundedRectangle {10 10 130 70} {-outline #000000 -width 1 -fill #cdd0d0 -stipple {} -dash {} -cornerradius 0})",
        R"(image {15 15} {-anchor nw -image img::php})"}},
    {"OperationDrawing", "180 30", {
        R"(roundedRectangle {10 10 85 40} {-outline #000000 -width 1 -fill #800080 -stipple {} -dash {} -cornerradius 0})",
        R"(text {42 23} {-text {to do...} -font {Courier 10 normal roman} -anchor c -fill #000000})"}},
    {"ActionHandlerDrawing", "170 50", {
        R"(roundedRectangle {70 10 180 60} {-outline #000000 -width 1 -fill #c4f4be -stipple {} -dash {} -cornerradius 0})",
        R"(line {10 30 60 30} {-fill #ff0000 -width 1 -dash {6 6} -smooth 0 -arrow last})",
        R"(text {35 36} {-text error -font {Courier 10 normal roman} -anchor s -fill #ff0000})",
        R"(line {70 35 180 35} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none})"}},
    {"StyleSheetDrawing", "410 385", {
        R"(roundedRectangle {10 10 420 50} {-outline {} -width 1 -fill #194299 -stipple {} -dash {} -cornerradius 0})",
        R"(image {15 15} {-anchor nw -image img::stylesheet1})",
        R"(roundedRectangle {10 50 15 395} {-outline {} -width 1 -fill #194299 -stipple {} -dash {} -cornerradius 0})",
        R"(roundedRectangle {415 50 420 395} {-outline {} -width 1 -fill #194299 -stipple {} -dash {} -cornerradius 0})",
        R"(roundedRectangle {10 390 420 395} {-outline {} -width 1 -fill #194299 -stipple {} -dash {} -cornerradius 0})",
        R"(text {95 28} {-text StyleSheet -font {Courier 10 normal roman} -anchor c -fill #b4c1de})",
        R"(roundedRectangle {15 50 415 70} {-outline {} -width 1 -fill #b4c1de -stipple {} -dash {} -cornerradius 0})",
        R"(text {223 58} {-text default -font {Courier 10 normal roman} -anchor c -fill #000000})",
        R"(roundedRectangle {15 215 415 235} {-outline {} -width 1 -fill #b4c1de -stipple {} -dash {} -cornerradius 0})",
        R"(roundedRectangle {10 210 420 215} {-outline {} -width 1 -fill #194299 -stipple {} -dash {} -cornerradius 0})",
        R"(text {224 223} {-text custom -font {Courier 10 normal roman} -anchor c -fill #000000})"}},
    {"StyleSheetBlockDrawing", "125 45", {
        R"(roundedRectangle {10 10 135 30} {-outline {} -width 1 -fill #194299 -stipple {} -dash {} -cornerradius 0})",
        R"(roundedRectangle {10 30 135 55} {-outline {} -width 1 -fill #cdd0d0 -stipple {} -dash {} -cornerradius 0})"}},
    {"StyleSheetPairValueDrawing", "35 10", {}},
    {"GlobalFrameDrawing", "340 255", {
        R"(roundedRectangle {130 10 240 50} {-outline #000000 -width 1 -fill #cdd0d0 -stipple {} -dash {} -cornerradius 0})",
        R"(roundedRectangle {10 135 350 265} {-outline #000000 -width 1 -fill #ffffff -stipple {} -dash {} -cornerradius 0})",
        R"(line {125 15 15 130} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none})",
        R"(line {125 50 20 130} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none})",
        R"(line {345 130 245 50} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none})",
        R"(line {350 130 245 10} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow none})"}},
    {"DataSourceActualParamDrawing", "80 20", {}},
    {"WebPageActualParamDrawing", "90 20", {}},
    {"ActualParamDrawing", "120 20", {
        R"(line {90 20 60 20} {-fill #000000 -width 1 -dash {} -smooth 0 -arrow last})"}}
};

class DrawingsDrawTest : public RecorderTest {
protected:
    // As a fixture member it outlives the trafo, which is given a pointer to it and is destroyed
    // at the end of each round.
    Tclinter_Object element;
};

// Takes the shared objects through the engine's steps: getDrawingTrafo(), setting the node,
// expand(), topElement(), draw(). The logged script calls are then compared one by one with the
// row in listings, so the test covers the layout and the arguments of the calls, not how the
// result looks on a canvas.
TEST_F(DrawingsDrawTest, EachDrawingAsTopElementDrawsItsListing)
{
    // The loop indexes visDrawings with positions from listings, so a longer listings would run
    // past the table and a shorter one would leave drawings out without notice. The cast gives
    // both sides an unsigned type.
    ASSERT_EQ(listings.size(), static_cast<std::size_t>(visDrawingCount));
    std::string const h = handle(&element);
    for (std::size_t i = 0; i < listings.size(); ++i) {
        Listing const& l = listings[i];
        VisDrawingEntry const& entry = visDrawings[i];
        SCOPED_TRACE(l.drawing);
        // Fatal, because one missing or swapped row would otherwise set the rows after it against
        // the wrong drawings and bury the cause in failures.
        ASSERT_STREQ(entry.name, l.drawing) << "declared out of order";
        // A recorder loaded for each round keeps the calls of the drawing before out of the count
        // and out of the indices used below.
        ASSERT_NO_FATAL_FAILURE(loadRecorder());

        // The unique_ptr keeps the trafo for one round. top below is a plain pointer that is not
        // freed here and is used only while the trafo is alive.
        std::unique_ptr<VisDrawingTrafo> trafo = entry.object->getDrawingTrafo();
        // Set before expand() and draw(), so the element is in place when they run; its handle is
        // what the first argument of each createObject call has to show.
        trafo->nodePtr = VLObjectPointer(&element);
        VisContainerInterface2* top = trafo->expand();
        // The size is read once expand() has run, before topElement() and draw(). A wrong size
        // does not stop the round, so the figures are compared as well.
        EXPECT_EQ(text(top->preferedSize), l.size);
        top->topElement();
        trafo->draw(0, visNoNode());

        // Counts calls of any command, so a script call other than createObject fails too. It is
        // fatal because lindex beyond the end gives an empty string in Tcl, and the comparisons
        // below would only repeat the failure.
        ASSERT_EQ(eval("llength [::rec::calls]"), std::to_string(l.figures.size()));
        for (std::size_t k = 0; k < l.figures.size(); ++k) {
            SCOPED_TRACE("figure " + std::to_string(k));
            // Only text at this point: Tcl runs the brackets when the eval() calls below execute
            // the script, and the logged call then reaches lrange as one word. For k = 2 the text
            // is [lindex [::rec::calls] 2].
            std::string call = "[lindex [::rec::calls] " + std::to_string(k) + "]";
            EXPECT_EQ(eval("lrange " + call + " 0 1"), "::vlDraw::createObject " + h);
            // The row is put through Tcl as well, so that both sides get the same list quoting.
            // {*} spreads its three words and {} adds an empty fourth: image {10 10} {...} becomes
            // image {10 10} {...} {}. In that last argument vlCreateLine passes the width and
            // colour of its line; the drawings here leave it empty.
            EXPECT_EQ(eval("lrange " + call + " 2 end"), eval(std::string("list {*}{") + l.figures[k] + "} {}"));
        }
    }
}

}  // namespace
