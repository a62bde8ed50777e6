// The kit's table grid through the recording stand-in: columns share out
// the grid's width front to back and store their width and x under their
// keys, which cells read; the required width only grows; rows share out a
// spare or missing height 3, 3, 4 and -3, -3, -4; the null column's key
// holds nothing.
#include "viewcore/visits/kit.h"

#include "tests/viewcore/recorder_fixture.h"

#include <string>
#include <vector>

namespace {

struct ElementNode : NODEPTR_struct {
    int _ATVPNumberedElement_number = 0;
    int _ATVPSpaceDistribElement_realPad = 0;
    int _ATVPSpaceDistribElement_required = 0;
};

class TableGridTest : public RecorderTest {
protected:
    kit::DrawContext c;

    // Elements of the given extents along the slot's axis, placed in a grid
    // area of the given size at (5, 7): each one's position and size.
    std::vector<std::string> share(VPListSlot const& slot, std::vector<int> const& extents, VLPoint const& size)
    {
        VPDistributedList l;
        l.setUp(slot);
        std::vector<ElementNode> nodes(extents.size());
        kit::Scoped<VPDistributedList*> in(c.list, &l);
        l.startNumbering(c.vp);
        for (ElementNode& n : nodes)
            kit::numberElement(&n, c);
        l.finishNumbering(c.vp);
        l.startRequire(c.vp);
        for (std::size_t i = 0; i < nodes.size(); ++i)
            kit::requireElement(&nodes[i], c, VLPoint(l.flip, extents[i], 0));
        l.space.finishRequire(l.chains.reqLength);
        l.place(c.vp, VLPoint(5, 7), size);
        std::vector<std::string> out;
        for (ElementNode& n : nodes) {
            VPDistributedListElement e = kit::placeListElement(&n, c);
            out.push_back(std::string(e.oPosition.getStringRep()) + " " + e.oActualSize.getStringRep());
        }
        return out;
    }
};

TEST_F(TableGridTest, ColumnsShareTheGridWidthAndStoreTheirPlaces)
{
    Tclinter_Object columns[3];
    int const widths[] = {110, 120, 130};
    std::vector<int> required;
    for (int i = 0; i < 3; ++i) {
        VLObjectPointer column(&columns[i]);
        kit::raiseColumnWidth(vlKey(column), widths[i]);
        kit::raiseColumnWidth(vlKey(column), 100);  // a narrower cell lowers nothing
        required.push_back(kit::columnRequiredWidth(column));
    }
    EXPECT_EQ(required, (std::vector<int>{110, 120, 130}));
    // 370 wide: 10 spare, 3, 3 and 4.
    std::vector<std::string> places = share(kit::tableColumns, required, VLPoint(370, 40));
    EXPECT_EQ(places, (std::vector<std::string>{"5 7 113 40", "118 7 123 40", "241 7 134 40"}));
    std::vector<std::string> stored;
    int const x[] = {0, 113, 236}, w[] = {113, 123, 134};
    for (int i = 0; i < 3; ++i) {
        VLObjectPointer column(&columns[i]);
        kit::storeColumnPlace(column, w[i], x[i]);
        DefTableKey key = vlKey(column);
        stored.push_back(std::to_string(kit::columnX(key)) + " " + std::to_string(kit::columnWidth(key)));
    }
    EXPECT_EQ(stored, (std::vector<std::string>{"0 113", "113 123", "236 134"}));
    // Each key was made once and is asked again through the element's "KEY".
    EXPECT_EQ(eval("llength [::rec::calls ::vlProperty::set]"), "3");
}

TEST_F(TableGridTest, RowsShareASpareOrMissingHeightFrontToBack)
{
    EXPECT_EQ(share(kit::tableRows, {10, 10, 10}, VLPoint(50, 40)),
              (std::vector<std::string>{"5 7 50 13", "5 20 50 13", "5 33 50 14"}));
    EXPECT_EQ(share(kit::tableRows, {10, 10, 10}, VLPoint(50, 20)),
              (std::vector<std::string>{"5 7 50 7", "5 14 50 7", "5 21 50 6"}));
    EXPECT_EQ(share(kit::tableRows, {}, VLPoint(50, 20)), (std::vector<std::string>{}));
}

TEST_F(TableGridTest, TheNullColumnHoldsNoPlace)
{
    DefTableKey key = vlKey(VLObjectPointer(static_cast<Tclinter_Object*>(nullptr)));
    EXPECT_EQ(kit::columnX(key), 0);
    EXPECT_EQ(kit::columnWidth(key), 0);
    EXPECT_EQ(calls("::vlProperty::*"), "{::vlProperty::get 0x0 KEY 0x0} {::vlProperty::set 0x0 KEY " +
                                            eval("lindex [::rec::calls ::vlProperty::set] 0 3") + "}");
}

}  // namespace
