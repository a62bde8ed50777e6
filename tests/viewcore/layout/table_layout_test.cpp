// Table columns: offsets and total width from the column widths; cell
// borders as four "line" objects.
#include "viewcore/layout/table_layout.h"

#include "tests/viewcore/recorder_fixture.h"

#include <vector>

namespace {

// Checks two layout functions by their results: column offsets and total width from stored widths,
// and the border lines of one cell. The column test is a table of cases, each with fresh width and
// offset hashtables; the border test compares the recorded calls, object handles included.
class TableLayoutTest : public RecorderTest {};

TEST_F(TableLayoutTest, ColumnOffsetsAndTotalWidth)
{
    struct Case {
        std::vector<std::pair<char const*, int>> widths;  // stored widths
        char const* rows;
        int pad;
        char const* offsets;  // relPos of each row key, in order
        int total;
    };
    // Padding goes between columns and not after the last: 30 + 10 + 50 + 10 puts the third at
    // 100, and its width 20 makes the total 120. In the last case the sum is too large for an int
    // and the total stops at 2147483647.
    std::vector<Case> const cases = {
        {{{"label", 30}, {"type", 50}, {"condition", 20}}, "label type condition", 10, "0 40 100", 120},
        {{{"label", 30}}, "label", 10, "0", 30},
        {{}, "", 10, "", 0},
        {{{"a", 5}}, "a missing", 3, "0 8", 8},            // a missing width reads 0
        {{{"a", 2147483000}, {"b", 2147483000}}, "a b", 0, "0 2147483000", 2147483647},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.rows);
        VLHashtable cellWidth, relPos;
        for (auto const& [key, w] : c.widths)
            cellWidth.set(key, VLInt(w));
        VLList rows(c.rows);
        EXPECT_EQ(distributeTableColumns(&cellWidth, &relPos, rows, c.pad), c.total);
        VLList offsets;
        for (int i = 0; i < rows.getLength(); ++i)
            offsets.append(relPos.get(rows.getIndex(i)));
        EXPECT_STREQ(offsets.getStringRep(), c.offsets);
    }
}

TEST_F(TableLayoutTest, CellBorderIsFourLines)
{
    Tclinter_Object row, column;
    vlCreateCellBorder(10, 20, 100, 30, VLObjectPointer(&row), VLObjectPointer(&column), "-fill grey");
    std::string r = handle(&row), c = handle(&column);
    // The right edge is 10 + 100 = 110 and the bottom 20 + 30 = 50; the upright lines belong to
    // the row object, the level ones to the column object.
    EXPECT_EQ(calls(), "{::vlDraw::createObject " + r + " line {10 20 10 50} {-fill grey} {}}"
                       " {::vlDraw::createObject " + r + " line {110 20 110 50} {-fill grey} {}}"
                       " {::vlDraw::createObject " + c + " line {10 20 110 20} {-fill grey} {}}"
                       " {::vlDraw::createObject " + c + " line {10 50 110 50} {-fill grey} {}}");
}

}  // namespace
