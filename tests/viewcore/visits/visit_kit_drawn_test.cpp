// The kit's root box and a grid of two named columns through the recording
// stand-in: the root box stands at (10, 10) with the size it asks for and
// places its slot inside itself; a two-column grid lays its columns 10
// apart and offers its pair to the container it names.
#include "viewcore/visits/kit.h"

#include "viewcore/drawing/drawings.gen.h"

#include "tests/viewcore/recorder_fixture.h"

#include <string>

namespace {

class VisitKitDrawnTest : public RecorderTest {
protected:
    kit::DrawContext c;
    Tclinter_Object element;
};

TEST_F(VisitKitDrawnTest, TheRootBoxStandsAtTenTenAndHoldsItsSlot)
{
    VisContainerInterface2* name = kit::offerSlot(c, VLPoint(40, 20), "name");
    VisContainerPosition2* pair = c.offered;
    VPBox box = kit::drawRootBox(c, GlobalFramerootViewDrawing, VLObjectPointer(&element), kit::formElements({pair}));
    EXPECT_STREQ(box.oPosition().getStringRep(), "10 10");
    EXPECT_STREQ(box.oActualSize().getStringRep(), box.oPreferedSize.getStringRep());
    VLPoint at = name->getPosition_point(), size = name->getSize_point();
    EXPECT_GE(at.getX(), 10);
    EXPECT_GE(at.getY(), 10);
    EXPECT_LE(at.getX() + size.getX(), 10 + box.oActualSize().getX());
    EXPECT_LE(at.getY() + size.getY(), 10 + box.oActualSize().getY());
    EXPECT_GE(size.getX(), 40);
    EXPECT_GE(size.getY(), 20);
    // Everything drawn names the root element.
    std::string drawn = calls("::vlDraw::createObject");
    EXPECT_NE(drawn, "");
    EXPECT_EQ(eval("llength [lsearch -all -inline -not -index 1 {" + drawn + "} " + handle(&element) + "]"), "0");
}

TEST_F(VisitKitDrawnTest, AGridOfTwoColumnsLaysThemTenApartAndNamesItsContainer)
{
    VPElementGrid g(2);
    VPNumberedElement rows[2];
    VPSpaceDistribElement spaces[2];
    g.startNumbering();
    for (auto& r : rows)
        g.number(r);
    g.finishNumbering();
    g.startRequire();
    g.raise(0, 30);
    g.raise(1, 12);
    g.require(rows[0], spaces[0], 14);
    g.raise(0, 20);
    g.raise(1, 50);
    g.require(rows[1], spaces[1], 20);
    VisContainerPosition2* pair = g.finishRequire(c.vp, "pairs");
    EXPECT_STREQ(pair->containerName, "pairs");
    EXPECT_EQ(g.absPos[0], 0);
    EXPECT_EQ(g.absPos[1], 40);
    EXPECT_EQ(g.preferedWidth, 90);
    EXPECT_STREQ(g.box.oPreferedSize.getStringRep(), "90 34");
    g.place(VLPoint(5, 5), VLPoint(90, 34), VLObjectPointer(&element));
    for (int i = 0; i < 2; ++i)
        g.placeRow(rows[i], spaces[i]);
    EXPECT_STREQ(g.cellPosition(1, spaces[1]).getStringRep(), "45 19");
    EXPECT_STREQ(g.cellSize(1, spaces[1]).getStringRep(), "50 20");
}

}  // namespace
