// Transformations made in a run's store: each in one piece with its lists,
// in the order the run makes them, drawing as one made alone does, and
// destroyed with the run; a drawing that has no such piece is kept as a
// transformation of its own.
#include "viewcore/layout/vp_run.h"

#include "tests/viewcore/recorder_fixture.h"
#include "tests/viewcore/vis_test_drawing.h"
#include "viewcore/drawing/vis_tile_drawing.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// A box with a stretchable middle on both axes around one container.
void box(VisVectorDrawing& s)
{
    s.figure(2, "roundedRectangle", "-fill red");
    s.point(0, 0);
    s.point(40, 30);
    s.container("inside", 10, 10, 30, 20, VisAlignmentDefinition(VisAlignScale),
                VisAlignmentDefinition(VisAlignScale));
    s.stretchX(15, 25, 0, 1);
    s.stretchY(12, 18, 0, 1);
}

class VPRunStoreTest : public RecorderTest {
protected:
    // Expands t around a sub-element of 50 x 40, places it at (5, 7) and
    // draws it; the recorded calls.
    std::string drawn(VisDrawingTrafo& t)
    {
        run("::rec::reset");
        VisContainerInterface2 inner = leaf(50, 40);
        t.nodePtr = VLObjectPointer(&element);
        t.setSubElement(&inner, "inside");
        VisContainerInterface2* ci = t.expand();
        ci->position = VisIntVector(5, 7);
        ci->size = ci->preferedSize;
        ci->align = VisIntVector(VisAlignScale, VisAlignScale);
        t.draw(0, VLObjectPointer(static_cast<Tclinter_Object*>(nullptr)));
        return calls() + " inside " + text(inner.position) + " " + text(inner.size);
    }
    // Holds the element's handle object, whose references then count the
    // handles that the run's records keep; its count now.
    int hold()
    {
        held = VLObjectPointer(&element).getObj();
        Tcl_IncrRefCount(held);
        return held->refCount;
    }
    void TearDown() override
    {
        if (held)
            Tcl_DecrRefCount(held);
        RecorderTest::TearDown();
    }
    Tclinter_Object element;
    Tcl_Obj* held = nullptr;
};

bool within(void const* p, void const* begin, std::size_t bytes)
{
    auto const a = reinterpret_cast<std::uintptr_t>(p), b = reinterpret_cast<std::uintptr_t>(begin);
    return a >= b && a < b + bytes;
}

TEST_F(VPRunStoreTest, OnePiecePerTransformationInTheOrderMade)
{
    TestDrawing d(box);
    std::size_t const bytes = d.drawingTrafoBytes();
    ASSERT_GT(bytes, sizeof(VisVectorDrawingTrafo));
    VPRun r;
    auto* first = static_cast<VisVectorDrawingTrafo*>(r.newTrafo(d));
    auto* second = static_cast<VisVectorDrawingTrafo*>(r.newTrafo(d));
    for (auto* t : {first, second}) {
        EXPECT_TRUE(within(&t->contPosX[0], t, bytes));
        EXPECT_TRUE(within(&t->contYPreferedSize[0], t, bytes));
        EXPECT_TRUE(within(&t->interface[0], t, bytes));
        EXPECT_EQ(t->interface[0], nullptr);
    }
    EXPECT_GE(reinterpret_cast<char*>(second), reinterpret_cast<char*>(first) + bytes);
    // Drawn as a transformation of its own draws.
    auto alone = d.trafo();
    std::string const expected = drawn(*alone);
    EXPECT_NE(expected.find("roundedRectangle"), std::string::npos);
    EXPECT_EQ(drawn(*second), expected);
    EXPECT_EQ(drawn(*first), expected);
    EXPECT_EQ(text(first->contPosX), text(alone->contPosX));
    EXPECT_EQ(text(d.contPosX), "10 30");
}

TEST_F(VPRunStoreTest, TheRunsEndReleasesWhatItsTransformationsHold)
{
    TestDrawing d(box);
    int const before = hold();
    {
        VPRun r;
        for (int i = 0; i < 200; ++i)  // more than one chunk of the store
            r.newTrafo(d)->nodePtr = VLObjectPointer(&element);
        EXPECT_EQ(held->refCount, before + 200);
    }
    EXPECT_EQ(held->refCount, before);
}

TEST_F(VPRunStoreTest, InterfacesAndPositionsLiveInTheStoreUntilTheRunsEnd)
{
    TestDrawing d(box);
    int const before = hold();
    {
        VPRun r;
        std::vector<VisContainerInterface2*> made;
        std::vector<VisContainerPosition2*> pairs;
        for (int i = 0; i < 500; ++i) {
            made.push_back(r.newInterface(VisIntVector(i, 2 * i), VLObjectPointer(&element)));
            pairs.push_back(r.newPosition(made.back(), "inside"));
            r.newTrafo(d);
        }
        EXPECT_EQ(held->refCount, before + 500);
        // Each record kept its values while the ones after it were made.
        for (int i = 0; i < 500; ++i) {
            EXPECT_EQ(text(made[i]->preferedSize), text(VisIntVector(i, 2 * i)));
            EXPECT_EQ(pairs[i]->element, made[i]);
            EXPECT_STREQ(pairs[i]->containerName, "inside");
        }
    }
    EXPECT_EQ(held->refCount, before);
}

// A one-tile drawing: its transformation is a copy of itself.
class Tile : public VisTileDrawing {
public:
    void initDrawing() override
    {
        setGrid(1, 1);
        setTile(0, 0, "img::one");
        addContainer("inside", VisFloatVector(0, 0), VisFloatVector(1, 1), VisIntVector(VisAlignScale, VisAlignScale));
    }
};

TEST_F(VPRunStoreTest, ADrawingWithoutAPieceIsKeptWhole)
{
    Tile tile;
    EXPECT_EQ(tile.drawingTrafoBytes(), 0u);
    VPRun r;
    VisDrawingTrafo* t = r.newTrafo(tile);
    ASSERT_NE(t, nullptr);
    EXPECT_NE(t, static_cast<VisDrawingTrafo*>(&tile));
    EXPECT_EQ(t->containerExists("inside"), 1);
    EXPECT_NE(t->expand(), nullptr);
}

}  // namespace
