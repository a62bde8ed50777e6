// The handle lists that carry condition definitions to their form: sharing,
// the set of distinct elements and the deadly reports.
#include "codegen/object_pointer_list.h"
#include "model/model.h"

#include <gtest/gtest.h>

namespace {

// Three elements for the whole process, as model elements live; two
// handle objects designate the first.
MEWebPage* element(int i)
{
    static MEWebPage* const pages[] = {new MEWebPage(), new MEWebPage(), new MEWebPage()};
    return pages[i];
}

struct Handles {
    MEWebPage* first = element(0);
    MEWebPage* second = element(1);
    MEWebPage* third = element(2);
    VLObjectPointer a{first}, b{second}, a2{first}, c{third};
};

TEST(ObjectPointerListTest, EmptyListAndSharing)
{
    Handles h;
    EXPECT_EQ(LengthVLObjectPointerPtrList(nullptr), 0);
    EXPECT_EQ(TailVLObjectPointerPtrList(nullptr), nullptr);
    auto l1 = ConsVLObjectPointerPtrList(&h.a, ConsVLObjectPointerPtrList(&h.b, nullptr));
    auto l2 = ConsVLObjectPointerPtrList(&h.c, nullptr);
    auto joined = AppVLObjectPointerPtrList(l1, l2);
    EXPECT_EQ(LengthVLObjectPointerPtrList(joined), 3);
    EXPECT_NE(joined, l1);  // l1's cells are copied ...
    EXPECT_EQ(TailVLObjectPointerPtrList(TailVLObjectPointerPtrList(joined)), l2);  // ... l2 is shared
    EXPECT_EQ(LengthVLObjectPointerPtrList(l1), 2);
    EXPECT_EQ(AppVLObjectPointerPtrList(nullptr, l2), l2);
    EXPECT_EQ(AppVLObjectPointerPtrList(l1, nullptr), l1);
}

TEST(ObjectPointerListTest, SetHoldsDistinctElementsLastFirst)
{
    Handles h;
    VLObjectPointerPtrList set = nullptr;
    for (VLObjectPointer* e : {&h.a, &h.b, &h.a2, &h.c})
        set = AddToSetVLObjectPointerPtrList(e, set, &CompVLObjectPointerPtrListElems);
    ASSERT_EQ(LengthVLObjectPointerPtrList(set), 3);
    EXPECT_EQ(IthElemVLObjectPointerPtrList(set, 1)->getValue(), h.third);
    EXPECT_EQ(IthElemVLObjectPointerPtrList(set, 2)->getValue(), h.second);
    EXPECT_EQ(IthElemVLObjectPointerPtrList(set, 3)->getValue(), h.first);
    EXPECT_EQ(CompVLObjectPointerPtrListElems(&h.a, &h.a2), 0);
    VLObjectPointer n1(static_cast<Tclinter_Object*>(nullptr)), n2(static_cast<Tclinter_Object*>(nullptr));
    EXPECT_EQ(CompVLObjectPointerPtrListElems(&n1, &n2), 0);
    EXPECT_EQ(CompVLObjectPointerPtrListElems(&h.a, &n1), 1);
}

TEST(ObjectPointerListDeathTest, NoSuchElementEndsTheProcess)
{
    Handles h;
    auto l = ConsVLObjectPointerPtrList(&h.a, nullptr);
    EXPECT_EXIT(IthElemVLObjectPointerPtrList(l, 0), testing::ExitedWithCode(1),
                "IthElemVLObjectPointerPtrList: no such element");
    EXPECT_EXIT(IthElemVLObjectPointerPtrList(l, 2), testing::ExitedWithCode(1),
                "IthElemVLObjectPointerPtrList: no such element");
    EXPECT_EXIT(HeadVLObjectPointerPtrList(nullptr), testing::ExitedWithCode(1),
                "HeadVLObjectPointerPtrList: empty list");
}

}  // namespace
