// The element grid of a form through the recording stand-in: its columns'
// widths and offsets, what it asks for, the rows' places and shares of
// spare height, the cells' places, the grid's line along its bottom and
// each row's along its top.
#include "viewcore/layout/vp_element_grid.h"

#include "tests/viewcore/recorder_fixture.h"

#include <string>
#include <vector>

namespace {

class VPElementGridTest : public RecorderTest {
protected:
    VPRun run;
    Tclinter_Object list;
    std::vector<Tclinter_Object> rows = std::vector<Tclinter_Object>(3);

    // The size visit of a grid of rows with the given heights, each row's
    // cells raising their columns by the widths given.
    void size(VPElementGrid& g, std::vector<VPNumberedElement>& numbers, std::vector<VPSpaceDistribElement>& spaces,
              std::vector<int> const& heights, std::vector<std::vector<int>> const& widths)
    {
        numbers.assign(heights.size(), {});
        spaces.assign(heights.size(), {});
        g.startNumbering();
        for (auto& n : numbers)
            g.number(n);
        g.finishNumbering();
        g.startRequire();
        for (std::size_t i = 0; i < heights.size(); ++i) {
            for (int col = 0; col < VPElementGrid::COLUMNS; ++col)
                g.raise(static_cast<VPElementGrid::Column>(col), widths[i][col]);
            g.require(numbers[i], spaces[i], heights[i]);
        }
    }
};

TEST_F(VPElementGridTest, AnEmptyGridAsksForItsGapsAndDrawsItsBottomLine)
{
    VPElementGrid g;
    std::vector<VPNumberedElement> numbers;
    std::vector<VPSpaceDistribElement> spaces;
    size(g, numbers, spaces, {}, {});
    VisContainerPosition2* record = g.finishRequire(run);
    EXPECT_STREQ(record->containerName, "elements");
    EXPECT_STREQ(g.box.oPreferedSize.getStringRep(), "30 0");
    EXPECT_EQ((std::vector<int>(g.absPos, g.absPos + 4)), (std::vector<int>{0, 10, 20, 30}));
    EXPECT_TRUE(g.isEmpty());
    g.place(VLPoint(5, 15), VLPoint(290, 0), VLObjectPointer(&list));
    EXPECT_EQ(calls(), "{::vlDraw::createInsertionLine " + handle(&list) + " {5 15 295 15}}");
}

TEST_F(VPElementGridTest, ColumnsTakeTheirWidestCellAndRowsTheirShare)
{
    VPElementGrid g;
    std::vector<VPNumberedElement> numbers;
    std::vector<VPSpaceDistribElement> spaces;
    size(g, numbers, spaces, {24, 31, 20}, {{50, 16, 16, 10}, {20, 100, 20, 10}, {30, 0, 10, 0}});
    g.finishRequire(run);
    EXPECT_EQ((std::vector<int>(g.absPos, g.absPos + 4)), (std::vector<int>{0, 60, 170, 200}));
    EXPECT_EQ(g.preferedWidth, 210);
    EXPECT_STREQ(g.box.oPreferedSize.getStringRep(), "210 75");
    EXPECT_EQ(numbers[2].number, 2);
    EXPECT_EQ(spaces[2].realPad, 0);

    // Given 10 more than it asks: 3, 3 and 4 to the rows in turn.
    g.place(VLPoint(100, 50), VLPoint(290, 85), VLObjectPointer(&list));
    std::string lines;
    for (std::size_t i = 0; i < spaces.size(); ++i) {
        g.placeRow(numbers[i], spaces[i]);
        g.drawRowLine(spaces[i], VLObjectPointer(&rows[i]));
    }
    EXPECT_EQ(spaces[0].provided, 27);
    EXPECT_EQ(spaces[1].provided, 34);
    EXPECT_EQ(spaces[2].provided, 24);
    EXPECT_EQ(spaces[2].relPos, 61);
    EXPECT_STREQ(g.cellPosition(VPElementGrid::CONDITION, spaces[1]).getStringRep(), "270 77");
    EXPECT_STREQ(g.cellSize(VPElementGrid::CONDITION, spaces[1]).getStringRep(), "20 34");
    EXPECT_EQ(calls(), "{::vlDraw::createInsertionLine " + handle(&list) + " {100 135 390 135}}"
                       " {::vlDraw::createInsertionLine " + handle(&rows[0]) + " {100 50 310 50}}"
                       " {::vlDraw::createInsertionLine " + handle(&rows[1]) + " {100 77 310 77}}"
                       " {::vlDraw::createInsertionLine " + handle(&rows[2]) + " {100 111 310 111}}");
}

}  // namespace
