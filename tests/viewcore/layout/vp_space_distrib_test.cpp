// Space distribution along a list: the required length with the gaps, and
// the offsets and lengths the elements get of a longer or shorter place.
#include "viewcore/layout/vp_numbered_list.h"
#include "viewcore/layout/vp_space_distrib.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks how a list's length is summed up and then shared out among its elements. The elements are
// numbered first, because the closed count tells each one whether it is the last. The require pass
// then adds extents and gaps into a running sum, and the distribute pass hands each element its
// part of the spare or missing length while a running offset moves on. These sums live in plain
// int chains that the caller passes from element to element, so the calls must follow list order.
struct SpaceCase {
    char const* name;
    std::vector<int> extents;
    int pad;
    int provided;
    int required;
    // In a non-empty case the extras add up to provided minus required, and each length is the
    // element's extent plus its extra.
    std::vector<int> extra, offsets, lengths;
};

TEST(VPSpaceDistribTest, SharesTheSpareLengthTowardTheLaterElements)
{
    std::vector<SpaceCase> const cases = {
        {"longer place", {20, 30, 10}, 10, 90, 80, {3, 3, 4}, {0, 33, 76}, {23, 33, 14}},
        {"spare 5", {20, 30, 10}, 0, 65, 60, {1, 2, 2}, {0, 21, 53}, {21, 32, 12}},
        {"short by 5", {20, 30, 10}, 0, 55, 60, {-1, -2, -2}, {0, 19, 47}, {19, 28, 8}},
        {"spare 10", {10, 10, 10}, 0, 40, 30, {3, 3, 4}, {0, 13, 26}, {13, 13, 14}},
        {"short by 10", {10, 10, 10}, 0, 20, 30, {-3, -3, -4}, {0, 7, 14}, {7, 7, 6}},
        {"spare 5 over two", {10, 10}, 0, 25, 20, {2, 3}, {0, 12}, {12, 13}},
        {"short by 5 over two", {10, 10}, 0, 15, 20, {-2, -3}, {0, 8}, {8, 7}},
        {"exact", {20, 30}, 5, 55, 55, {0, 0}, {0, 25}, {20, 30}},
        {"one element", {12}, 10, 30, 12, {18}, {0}, {30}},
        {"empty", {}, 10, 30, 0, {}, {}, {}},
        // Sums beyond the int range stay at its limits.
        {"longer than ints", {2000000000, 2000000000}, 10, 2147483647, 2147483647, {0, 0}, {0, 2000000010},
         {2000000000, 2000000000}},
    };
    for (SpaceCase const& c : cases) {
        SCOPED_TRACE(c.name);
        int numberChain, reqLengthChain, relPosChain, extraChain;
        VPNumberedList list;
        std::vector<VPNumberedElement> numbers(c.extents.size());
        VPNumberedList::start(numberChain);
        for (VPNumberedElement& n : numbers)
            n.take(numberChain);
        list.finish(numberChain);
        ASSERT_EQ(list.elementCount, static_cast<int>(c.extents.size()));

        VPSpaceDistrib space;
        space.pad = c.pad;
        std::vector<VPSpaceDistribElement> elements(c.extents.size());
        VPSpaceDistrib::startRequire(reqLengthChain);
        for (std::size_t i = 0; i < elements.size(); ++i) {
            numbers[i].ends(list.elementCount);
            // The gap counts after each element but the last: 20 + 10 + 30 + 10 + 10 = 80 for
            // "longer place", and 12 for the single element despite its pad of 10.
            elements[i].require(c.extents[i], numbers[i].isLast, space.pad, reqLengthChain);
        }
        space.finishRequire(reqLengthChain);
        EXPECT_EQ(space.required, c.required);

        space.startDistribute(c.provided, relPosChain, extraChain);
        std::vector<int> extra, offsets, lengths;
        for (std::size_t i = 0; i < elements.size(); ++i) {
            // The expected shares are the spare length still left, divided by the elements still
            // to come and cut toward zero. A spare of 5 over three gives 5 / 3 = 1, then 4 / 2 =
            // 2, then 2 / 1 = 2, so the last one takes up what the divisions left over.
            elements[i].distribute(numbers[i].number, list.elementCount, relPosChain, extraChain);
            extra.push_back(elements[i].myExtraSpace);
            offsets.push_back(elements[i].relPos);
            lengths.push_back(elements[i].provided);
        }
        EXPECT_EQ(extra, c.extra);
        EXPECT_EQ(offsets, c.offsets);
        EXPECT_EQ(lengths, c.lengths);
        // With no element nobody takes the spare 30 or moves the offset, so these two end
        // conditions hold for non-empty lists alone.
        if (!elements.empty()) {
            EXPECT_EQ(extraChain, 0) << "all of the spare length is given out";
            EXPECT_EQ(relPosChain, c.provided) << "the last element ends where the place ends";
        }
    }
}

TEST(VPSpaceDistribTest, FirstAndLastFlagsAndNumbersResumedFromASavedChain)
{
    int chain = 0;
    VPNumberedElement a, b, nested, c;
    VPNumberedList::start(chain);
    a.take(chain);
    int saved = chain;  // b's own subtree numbers a list of its own
    VPNumberedList::start(chain);
    nested.take(chain);
    // The nested list has overwritten chain by now. Taking from saved gives b the number 1 and
    // puts chain back at 2, ready for c.
    b.takeFrom(saved, chain);
    c.take(chain);
    for (VPNumberedElement* e : {&a, &b, &c})
        e->ends(chain);
    EXPECT_EQ(chain, 3);
    EXPECT_EQ((std::vector<int>{a.number, b.number, c.number}), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ((std::vector<int>{a.isFirst, b.isFirst, c.isFirst}), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ((std::vector<int>{a.isLast, b.isLast, c.isLast}), (std::vector<int>{0, 0, 1}));
}

TEST(VPSpaceDistribTest, AnElementBeyondTheCountGetsNoShare)
{
    // A list element numbered past its list's count (a parameter line inside
    // a select row counts on from its option's index) takes its length as
    // required, without dividing by a zero or negative count.
    int relPos = 5, extra = 7;
    VPSpaceDistribElement e;
    e.required = 20;
    // Count minus number is 3 - 3 = 0 here and 3 - 4 = -1 in the next call; both leave extra at 7.
    e.distribute(3, 3, relPos, extra);
    EXPECT_EQ(e.myExtraSpace, 0);
    EXPECT_EQ(e.provided, 20);
    EXPECT_EQ(e.relPos, 5);
    e.distribute(4, 3, relPos, extra);
    EXPECT_EQ(e.myExtraSpace, 0);
    EXPECT_EQ(extra, 7);
}

}  // namespace
