// The evaluator's reports of a visit gone wrong: a visit asked of a rule
// that has fewer, and a segmentation fault inside a visit, each name the
// rules, as a child reached by a position that holds another makes them.
#include "runtime/address_sanitizer.h"
#include "viewcore/tree/constructors.h"
#include "viewcore/tree/evaluator.h"
#include "views/root/rootView_constructors.gen.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace {

// A list cell rule of at least `k` visits whose visit k is the shared
// cellThenRest: it visits its element, then the rest of its list.
int cellRule(int k, VisitProc proc)
{
    VisitProc const* map = k == 1 ? VS1MAP : VS2MAP;
    for (int i = 0; i < vt::LIST_COUNT; ++i)
        for (int j = 0; j < vt::LISTS[i].kindCount; ++j) {
            int rule = vt::LISTS[i].kinds[j].cellRule;
            if (rule < VISIT_BOUNDS[k] && map[rule] == proc)
                return rule;
        }
    return -1;
}

}  // namespace

TEST(VisitFaultDeathTest, AVisitTheRuleHasNotNamesBothRules)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    NODEPTR leaf = MkprootView_WebPage_position(nullptr);
    EXPECT_DEATH(vt::visit(2, leaf, nullptr),
                 "^webvl: visit 2 of the rule prootView_WebPage_position, which has 1: a visit reached a child by a"
                 " position that holds another, as after a new attribute \\(docs/developing.md, \"A new attribute");
    int rule = cellRule(2, &_VS2cellThenRest);
    ASSERT_GE(rule, 0);
    vt::ListNode cell;
    cell._prod = rule;
    cell._desc1 = leaf;
    cell._desc2 = nullptr;
    EXPECT_DEATH(vt::visit(2, &cell, nullptr), "^webvl: visit 2 of the rule prootView_WebPage_position, which has 1,"
                                               " asked by visit 2 of the rule " +
                                                   std::string(vt::RULES[rule].name) + ": ");
}

TEST(VisitFaultDeathTest, ASegmentationFaultInAVisitNamesIt)
{
    if (WEBVL_ASAN)
        GTEST_SKIP() << "AddressSanitizer reports it, naming the visit's function";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    int rule = cellRule(1, &_VS1cellThenRest);
    ASSERT_GE(rule, 0);
    vt::ListNode cell;
    cell._prod = rule;
    cell._desc1 = reinterpret_cast<NODEPTR>(alignof(void*));  // no node: reading it faults
    cell._desc2 = nullptr;
    EXPECT_EXIT(MOVA_ATTREVAL(&cell), testing::KilledBySignal(SIGSEGV),
                "^webvl: a segmentation fault in visit 1 of the rule " + std::string(vt::RULES[rule].name) +
                    ": did a visit reach a child by a position that holds another");
}
