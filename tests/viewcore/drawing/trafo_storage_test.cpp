// Lists in storage their owner hands them: an array copied into a block
// holds its own values there, grows out of it onto the heap without
// touching it, and its copies own theirs; the lists of a transformation
// share one block without overlapping, each transformation its own.
#include "tests/viewcore/vis_test_drawing.h"

#include <gtest/gtest.h>

namespace {

DynamicalArray<int> numbers(int n)
{
    DynamicalArray<int> a;
    for (int i = 1; i <= n; ++i)
        a.add(i);
    return a;
}

TEST(DynamicalArrayStorage, CopiedIntoABlockAndGrownOutOfIt)
{
    DynamicalArray<int> const source = numbers(3);
    int block[5] = {-1, -1, -1, -1, -1};
    DynamicalArray<int> a;
    a.copyInto(source, block + 1);
    EXPECT_EQ(text(a), "1 2 3");
    EXPECT_EQ(&a[0], block + 1);
    EXPECT_EQ(a.getBufferSize(), 3);
    a[0] = 7;
    EXPECT_EQ(block[1], 7);
    EXPECT_EQ(text(source), "1 2 3");
    // Full: the next element moves the list onto the heap; the block keeps
    // what it held and nothing is written beyond the list's slots.
    a.add(4);
    EXPECT_EQ(text(a), "7 2 3 4");
    EXPECT_NE(&a[0], block + 1);
    EXPECT_EQ(block[0], -1);
    EXPECT_EQ(block[4], -1);
    a[1] = 9;
    EXPECT_EQ(block[2], 2);
    // A copy of a list in a block owns its slots.
    DynamicalArray<int> b;
    b.copyInto(source, block + 1);
    DynamicalArray<int> c = b;
    c[0] = 5;
    EXPECT_EQ(text(b), "1 2 3");
    EXPECT_NE(&c[0], &b[0]);
}

TEST(DynamicalArrayStorage, SizedInABlockOrEmpty)
{
    int block[3] = {4, 4, 4};
    DynamicalArray<int> a = numbers(9);  // heap slots, given up for the block
    a.setSizeInto(2, block);
    EXPECT_EQ(text(a), "0 0");
    EXPECT_EQ(block[2], 4);
    DynamicalArray<int> const none;
    a.copyInto(none, nullptr);
    EXPECT_EQ(a.getSize(), 0);
    a.add(8);
    EXPECT_EQ(text(a), "8");
    a.setSizeInto(0, nullptr);
    a.add(3);
    a.add(6);
    EXPECT_EQ(text(a), "3 6");
}

// Two containers, intervals on both axes, figures and an insertion line:
// every list of the transformation is filled.
void everyList(VisVectorDrawing& s)
{
    s.figure(2, "line", "");
    s.point(0, 0);
    s.point(100, 50);
    s.figure(3, "line", "");
    s.point(10, 10);
    s.point(20, 20);
    s.point(30, 40);
    s.container("left", 10, 10, 40, 40, VisAlignmentDefinition(VisAlignScale),
                VisAlignmentDefinition(VisAlignBuoy, 25));
    s.container("right", 60, 10, 90, 40, VisAlignmentDefinition(VisAlignScale),
                VisAlignmentDefinition(VisAlignScale));
    s.stretchX(20, 30, 0, 1);
    s.stretchX(70, 80, 0, 1);
    s.stretchY(20, 30, 0, 1);
    s.insertionLine(nullptr, 0, 45, 100, 45);
}

std::string lists(VisVectorDrawingTrafo const& t)
{
    return text(t.contPosX) + "|" + text(t.contPosY) + "|" + text(t.intPosX) + "|" + text(t.intPosY) + "|" +
           text(t.figurePosX) + "|" + text(t.figurePosY) + "|" + text(t.boundPosX) + "|" + text(t.boundPosY) +
           "|" + text(t.insertionLineX) + "|" + text(t.insertionLineY) + "|" + text(t.contXPreferedSize) + "|" +
           text(t.contYPreferedSize);
}

TEST(DynamicalArrayStorage, TransformationsKeepTheirListsApart)
{
    TestDrawing d(everyList);
    auto grown = d.trafo();
    auto plain = d.trafo();
    std::string const before = lists(*plain);
    EXPECT_EQ(before, "10 40 60 90|10 25 25 40 10 40|20 30 70 80|20 30|0 100 10 20 30|0 50 10 20 40|"
                      "0 100 0|0 50 0|0 100|45 45|0 0|0 0 0");
    VisContainerInterface2 wide = leaf(50, 60), narrow = leaf(5, 5);
    grown->setSubElement(&wide, "left");
    grown->setSubElement(&narrow, "right");
    EXPECT_EQ(grown->interface[0], &wide);
    EXPECT_EQ(grown->interface[1], &narrow);
    grown->expand();
    // Every list of the grown one moved as its intervals widened; the
    // other transformation and the drawing kept theirs.
    EXPECT_EQ(lists(*grown), "10 60 80 110|10 70 70 130 10 130|20 50 90 100|20 120|0 120 10 20 50|"
                             "0 140 10 20 130|0 120 0|0 140 0|0 120|135 135|50 5|0 60 5");
    EXPECT_EQ(lists(*plain), before);
    EXPECT_EQ(plain->interface[0], nullptr);
    EXPECT_EQ(plain->interface[1], nullptr);
    EXPECT_EQ(text(d.contPosX), "10 40 60 90");
}

}  // namespace
