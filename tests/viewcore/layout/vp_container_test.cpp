// The optional slot of at most one child: an empty slot asks for 10 x 10,
// widens its column to at least that, and shows an insertion point.
#include "viewcore/layout/vp_container.h"

#include "tests/viewcore/recorder_fixture.h"

#include <string>
#include <vector>

namespace {

class VPContainerTest : public RecorderTest {
protected:
    Tclinter_Object element, optionsAttribute;
};

TEST_F(VPContainerTest, AnEmptySlotShowsItsInsertionPoint)
{
    struct Case {
        char const* name;
        int count;
        VLPoint child;
        int columnBefore;
        char const* asks;
        char const* column;  // the column's width afterwards
        char const* inner;   // iPosition and iActualSize
        char const* calls;   // %A the options attribute
    };
    std::vector<Case> const cases = {
        {"empty", 0, VLPoint(32, 20), 0, "10 10", "10", "100 60 40 10",
         "{::vlDraw::createInsertionPoint %A {100 60 140 70}}"},
        {"empty in a wider column", 0, VLPoint(), 40, "10 10", "40", "100 60 40 10",
         "{::vlDraw::createInsertionPoint %A {100 60 140 70}}"},
        {"one child", 1, VLPoint(32, 20), 16, "32 20", "32", "100 55 40 20", ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(loadRecorder());
        VLHashtable columnWidths;
        if (c.columnBefore)
            columnWidths.set("condition", VLInt(c.columnBefore));
        VPContainer slot;
        slot.box.alignX = ALIGN_SCALE;
        slot.box.alignY = ALIGN_CENTER;
        slot.size(c.count, c.child);
        EXPECT_EQ(slot.showInsertionPoint, c.count == 0);
        EXPECT_STREQ(slot.box.oPreferedSize.getStringRep(), c.asks);
        slot.recordWidth(columnWidths, "condition");
        EXPECT_STREQ(columnWidths.get("condition").getStringRep(), c.column);

        // The row gives the column's width and the row's height.
        slot.place(VLPoint(100, 50), VLPoint(40, 30), VLObjectPointer(&element));
        EXPECT_EQ(std::string(slot.box.iPosition.getStringRep()) + " " + slot.box.iActualSize.getStringRep(), c.inner);
        slot.drawInsertionPoint(VLObjectPointer(&optionsAttribute));
        std::string expected = c.calls;
        for (std::size_t at; (at = expected.find("%A")) != std::string::npos;)
            expected.replace(at, 2, handle(&optionsAttribute));
        EXPECT_EQ(calls(), expected);
    }
}

}  // namespace
