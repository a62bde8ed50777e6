// The evaluator's report of a visit asked of a rule that has fewer, as a
// child reached by a position that holds another makes it: it names the
// rule, outside a visit and inside one.
#include "viewcore/tree/constructors.h"
#include "viewcore/tree/evaluator.h"
#include "views/root/rootView_constructors.gen.h"

#include <gtest/gtest.h>

namespace {

// A list cell rule of two visits or more whose visit 2 is the shared
// cellThenRest: it visits its element, then the rest of its list.
int cellRule()
{
    for (int i = 0; i < vt::LIST_COUNT; ++i)
        for (int j = 0; j < vt::LISTS[i].kindCount; ++j) {
            int rule = vt::LISTS[i].kinds[j].cellRule;
            if (rule < VISIT_BOUNDS[2] && VS2MAP[rule] == &_VS2cellThenRest)
                return rule;
        }
    return -1;
}

}  // namespace

TEST(VisitFaultDeathTest, AVisitTheRuleHasNotNamesTheRule)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    char const* text = "^webvl: visit 2 of the rule prootView_WebPage_position, which has 1: a visit reached a child"
                       " by a position that holds another, as after a new attribute \\(docs/developing.md, \"A new"
                       " attribute of an element type\"\\)\n$";
    NODEPTR leaf = MkprootView_WebPage_position(nullptr);
    EXPECT_DEATH(vt::visit(2, leaf, nullptr), text);
    int rule = cellRule();
    ASSERT_GE(rule, 0);
    vt::ListNode cell;
    cell._prod = rule;
    cell._desc1 = leaf;
    cell._desc2 = nullptr;
    EXPECT_DEATH(vt::visit(2, &cell, nullptr), text);
}
