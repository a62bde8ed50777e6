// The pointer-list template through its untyped instance VoidPtrList.
#include "runtime/void_ptr_list.h"

#include <gtest/gtest.h>
#include <obstack.h>

#include <functional>
#include <string>

namespace {

using testing::ExitedWithCode;

// List elements here are addresses of these ten ints. listOf builds a list from digits, text
// spells it back as a string of digits, and compare orders by the ints behind the pointers. The
// tests check contents through the digits and the sharing of cells through pointer equality.
int items[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

// The index is not checked, so i must stay within 0 to 9.
void* item(int i) { return &items[i]; }
int value(void* p) { return *static_cast<int*>(p); }

int compare(void* a, void* b)
{
    return value(a) < value(b) ? -1 : value(a) > value(b) ? 1 : 0;
}

// Same value, other object: equal for compare, not the same pointer.
int twin[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

// end holds the address of the link that the next cell goes into. It starts at l itself, so the
// first element sets the head and no case for the empty list is needed; each later one fills the
// tail link of the cell before. An empty braces list gives nullptr.
VoidPtrList listOf(std::initializer_list<int> values)
{
    VoidPtrList l = nullptr;
    VoidPtrList* end = &l;
    for (int v : values)
        end = RefEndConsVoidPtrList(end, item(v));
    return l;
}

// One digit per element, so the string is unambiguous just for the values 0 to 9. An empty list
// gives "".
std::string text(VoidPtrList l)
{
    std::string s;
    for (; l; l = TailVoidPtrList(l))
        s += std::to_string(value(HeadVoidPtrList(l)));
    return s;
}

TEST(VoidPtrList, ConsHeadTailLength)
{
    // The null pointer is the empty list: its length and tail have an answer, while asking for its
    // head ends the program (see Failures).
    EXPECT_EQ(LengthVoidPtrList(nullptr), 0);
    EXPECT_EQ(TailVoidPtrList(nullptr), nullptr);
    VoidPtrList l = ConsVoidPtrList(item(1), ConsVoidPtrList(item(2), nullptr));
    EXPECT_EQ(text(l), "12");
    EXPECT_EQ(LengthVoidPtrList(l), 2);
    EXPECT_EQ(HeadVoidPtrList(l), item(1));
    // Elements count from 1, so in this list 1 and 2 are valid, and 0 and 3 are fatal.
    EXPECT_EQ(IthElemVoidPtrList(l, 1), item(1));
    EXPECT_EQ(IthElemVoidPtrList(l, 2), item(2));
    _VoidPtrLE* cell = l;
    EXPECT_EQ(cell->head, item(1));
}

TEST(VoidPtrList, AppSharesTheSecondList)
{
    VoidPtrList a = listOf({1, 2}), b = listOf({3, 4});
    // With one operand empty, the other list itself comes back and no cell is copied.
    EXPECT_EQ(AppVoidPtrList(a, nullptr), a);
    EXPECT_EQ(AppVoidPtrList(nullptr, b), b);
    VoidPtrList ab = AppVoidPtrList(a, b);
    EXPECT_EQ(text(ab), "1234");
    EXPECT_EQ(text(a), "12");
    EXPECT_NE(ab, a);
    // The cells of 1 and 2 are copies and the third link leads to b's own first cell. A change in
    // place to b would therefore show in ab, but one to a would not.
    EXPECT_EQ(ab->tail->tail, b);
}

TEST(VoidPtrList, InPlaceOperations)
{
    // An empty list has no cell to link behind, so the result must be kept. With a cell present,
    // the next call links at the end and returns the same head.
    VoidPtrList l = AppElVoidPtrList(nullptr, item(1));
    EXPECT_EQ(AppElVoidPtrList(l, item(3)), l);
    InsertAfterVoidPtrList(l, item(2));
    EXPECT_EQ(text(l), "123");

    VoidPtrList built = nullptr;
    VoidPtrList* end = RefEndConsVoidPtrList(&built, item(5));
    // Each call returns the link behind the last cell it added, which the next call must use:
    // after 6 and 7 it is the tail link of 7. Adding an empty list moves nothing, so the same link
    // comes back.
    end = RefEndAppVoidPtrList(end, listOf({6, 7}));
    EXPECT_EQ(RefEndAppVoidPtrList(end, nullptr), end);
    RefEndConsVoidPtrList(end, item(8));
    EXPECT_EQ(text(built), "5678");
}

TEST(VoidPtrList, OrderedInsertionAndSets)
{
    VoidPtrList l = listOf({2, 4});
    // The result is assigned back because insertion may give a new head: 3 lands between 2 and 4,
    // 9 at the end, and 0 in front of 2.
    l = OrderedInsertVoidPtrList(l, item(3), compare);
    l = OrderedInsertVoidPtrList(l, item(9), compare);
    l = OrderedInsertVoidPtrList(l, item(0), compare);
    EXPECT_EQ(text(l), "02349");
    VoidPtrList equalHead = OrderedInsertVoidPtrList(l, &twin[0], compare);
    EXPECT_EQ(HeadVoidPtrList(equalHead), &twin[0]);  // in front of the equal head

    // twin[3] compares equal to the stored 3, so the set comes back as the same pointer with
    // nothing added.
    EXPECT_EQ(AddToOrderedSetVoidPtrList(&twin[3], l, compare), l);
    EXPECT_EQ(text(l), "02349");
    EXPECT_EQ(text(AddToOrderedSetVoidPtrList(item(5), l, compare)), "023459");

    VoidPtrList set = nullptr;
    // New members go in front and the second 1 is dropped, so 1, 2, 1, 3 gives "321". Membership
    // goes by compare: item(2) is found although the set holds &twin[2].
    for (int v : {1, 2, 1, 3})
        set = AddToSetVoidPtrList(&twin[v], set, compare);
    EXPECT_EQ(text(set), "321");
    EXPECT_EQ(ElemInVoidPtrList(item(2), set, compare), 1);
    EXPECT_EQ(ElemInVoidPtrList(item(7), set, compare), 0);
}

TEST(VoidPtrList, CompareMapSum)
{
    // The first differing element decides, whatever the lengths: {1, 2} is below {3}. If one list
    // is the start of the other, the shorter is smaller.
    EXPECT_EQ(CompVoidPtrList(listOf({1}), listOf({1, 2}), compare), -1);
    EXPECT_EQ(CompVoidPtrList(listOf({1, 2}), listOf({3}), compare), -1);
    EXPECT_EQ(CompVoidPtrList(listOf({1, 2}), listOf({1}), compare), 1);
    EXPECT_EQ(CompVoidPtrList(listOf({4, 2}), listOf({4, 2}), compare), 0);
    EXPECT_EQ(CompVoidPtrList(nullptr, nullptr, compare), 0);

    // Makes 1 into 2 and 5 into 6. A value of 9 would step past the end of items.
    auto next = [](void* p) -> void* { return item(value(p) + 1); };
    VoidPtrList l = listOf({1, 5});
    EXPECT_EQ(text(MapVoidPtrList(l, next)), "26");
    EXPECT_EQ(text(CopyVoidPtrList(l, next)), "26");
    EXPECT_EQ(MapVoidPtrList(nullptr, next), nullptr);
    auto larger = [](void* a, void* b) -> void* { return value(a) >= value(b) ? a : b; };
    // Combines the elements with the start value, here to the largest, 8; the result is one of the
    // pointers, not a new object. With no elements the start value itself comes back.
    EXPECT_EQ(SumVoidPtrList(listOf({3, 8, 2}), larger, item(0)), item(8));
    EXPECT_EQ(SumVoidPtrList(nullptr, larger, item(4)), item(4));
}

TEST(VoidPtrList, FinlReleasesAndCellsComeAgain)
{
    VoidPtrList l = listOf({1, 2, 3});
    EXPECT_EQ(text(l), "123");
    // l must not be read after this. New lists can be built at once, with no call to set the
    // storage up again.
    FinlVoidPtrList();
    EXPECT_EQ(text(listOf({4, 5})), "45");
}

// The storage of an instance of its own, whose obstack is then asked for
// a chunk larger than the heap can give.
void exhaustSpace()
{
    PtrListSpace space{};
    // This first allocation sets up space.obs, which the next line calls through.
    ptrListAllocate(space, "TestPtrList", sizeof(void*));
    space.obs->chunkfun(space.obs->extra_arg, long(1) << 62);
}

TEST(VoidPtrListDeathTest, Failures)
{
    VoidPtrList l = listOf({1, 2});
    struct Case { std::function<void()> call; char const* text; };
    Case const cases[] = {
        {[] { HeadVoidPtrList(nullptr); }, "HeadVoidPtrList: empty list"},
        {[l] { IthElemVoidPtrList(l, 0); }, "IthElemVoidPtrList: no such element"},
        {[l] { IthElemVoidPtrList(l, 3); }, "IthElemVoidPtrList: no such element"},
        {[] { InsertAfterVoidPtrList(nullptr, item(1)); }, "InserAfterVoidPtrList: null list"},
        {[] { RefEndConsVoidPtrList(nullptr, item(1)); }, "RefEndConsVoidPtrList: no VoidPtrList ref"},
        {[l] { RefEndAppVoidPtrList(nullptr, l); }, "RefEndAppVoidPtrList: no VoidPtrList ref"},
    };
    // Each call runs in a child process, so its exit does not end the test run. The pattern is
    // anchored at both ends: the report must be all that the child writes to stderr.
    for (Case const& c : cases)
        EXPECT_EXIT(c.call(), ExitedWithCode(1), std::string("^\"\\.\", line 0:0 DEADLY: ") + c.text + "\n$")
            << c.text;
    // The sanitizer build warns of the failed allocation before the report.
    EXPECT_EXIT(exhaustSpace(), ExitedWithCode(1), "\"\\.\", line 0:0 DEADLY: no space for TestPtrList\n$");
}

}  // namespace
