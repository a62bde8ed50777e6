// The builders' departures from the common rule, as tree dumps: grouped
// slots, keyword leaves, left-out and reordered attributes, the checkbox's
// grouped type slot, and the differences between the page and frame views.
#include "model/elements.gen.h"
#include "tests/viewcore/model_fixture.h"
#include "tree_dump.h"
#include "views/page/webPageView_constructors.gen.h"

#include <gtest/gtest.h>

#include <string>

using viewtest::add;
using viewtest::dump;

namespace {

// Fills small model elements by hand, has each one build its tree for a single view through
// getTreeNode_, and compares the dump with the whole expected text, so an extra, lost or moved
// node fails. A dump line is the name of a node's rule, and two spaces of indentation lead from a
// node to its children. Each case makes its own model and starts no view run. The checkbox case
// also calls a slot constructor directly, and the last case compares two views of one element.
TEST(BuilderDepartureTest, GroupedSlotsOfALimitedDataSource)
{
    // Just minRow gets an expression, so one dump shows both forms of a list: a cell followed by
    // the LST_0 end node under minRow, and the bare end node under maxRow.
    auto* limit = new MELimitDataSource();
    add(limit->getAttr_minRow(), new MEConstantExpression());
    // The condition node groups minRow, dots and maxRow, and the connection node groups from and
    // sourceDataSouce. Those slots therefore stand one level deeper than name and
    // formalParameters.
    EXPECT_EQ(dump(limit->getTreeNode_dataBaseView()),
              "pdataBaseView_LimitDataSource\n"
              "  pdataBaseView_LimitDataSource_name\n"
              "  pdataBaseView_LimitDataSource_formalParameters\n"
              "    LST_0pdataBaseView_LimitDataSource_formalParameters\n"
              "  pdataBaseView_LimitDataSource_condition\n"
              "    pdataBaseView_LimitDataSource_minRow\n"
              "      LST_dataBaseView_ConstantExpressionpdataBaseView_LimitDataSource_minRow\n"
              "        pdataBaseView_ConstantExpression\n"
              "          pdataBaseView_ConstantExpression_keyword1\n"
              "          pdataBaseView_ConstantExpression_value\n"
              "          pdataBaseView_ConstantExpression_keyword2\n"
              "        LST_0pdataBaseView_LimitDataSource_minRow\n"
              "    pdataBaseView_LimitDataSource_dots\n"
              "    pdataBaseView_LimitDataSource_maxRow\n"
              "      LST_0pdataBaseView_LimitDataSource_maxRow\n"
              "  pdataBaseView_LimitDataSource_connection\n"
              "    pdataBaseView_LimitDataSource_from\n"
              "    pdataBaseView_LimitDataSource_sourceDataSouce\n");
}

TEST(BuilderDepartureTest, KeywordsAroundReorderedAttributes)
{
    // An element without values is enough here, because a leaf is built even when its attribute
    // was not set. The computation comes first, and the column stands between the two keywords.
    EXPECT_EQ(dump((new MEComputationProjection())->getTreeNode_dataBaseView()),
              "pdataBaseView_ComputationProjection\n"
              "  pdataBaseView_ComputationProjection_computation\n"
              "  pdataBaseView_ComputationProjection_keyword1\n"
              "  pdataBaseView_ComputationProjection_column\n"
              "  pdataBaseView_ComputationProjection_keyword2\n");
    // Three keywords precede the list and a fourth follows it. The member numbers its own keywords
    // from 1 again, one after the property and one after the value.
    auto* meta = new MEMetaInformation();
    add(meta->getAttr_elements(), new MEMetaInformationElement());
    EXPECT_EQ(dump(meta->getTreeNode_metaInformation()),
              "pmetaInformation_MetaInformation\n"
              "  pmetaInformation_MetaInformation_keyword1\n"
              "  pmetaInformation_MetaInformation_keyword2\n"
              "  pmetaInformation_MetaInformation_keyword3\n"
              "  pmetaInformation_MetaInformation_elements\n"
              "    LST_metaInformation_MetaInformationElementpmetaInformation_MetaInformation_elements\n"
              "      pmetaInformation_MetaInformationElement\n"
              "        pmetaInformation_MetaInformationElement_property\n"
              "        pmetaInformation_MetaInformationElement_keyword1\n"
              "        pmetaInformation_MetaInformationElement_value\n"
              "        pmetaInformation_MetaInformationElement_keyword2\n"
              "      LST_0pmetaInformation_MetaInformation_elements\n"
              "  pmetaInformation_MetaInformation_keyword4\n");
}

TEST(BuilderDepartureTest, CheckboxTypeSlotGroupsItsName)
{
    // The condition fills its slot through the chain node rule_145, so the dump shows that rule
    // where other slots show their own name.
    auto* box = new MEFormularCheckboxElement();
    add(box->getAttr_condition(), new MEFormularCondition());
    EXPECT_EQ(dump(box->getTreeNode_webPageView()),
              "pwebPageView_FormularCheckboxElement\n"
              "  pwebPageView_FormularCheckboxElement_label\n"
              "  pwebPageView_FormularCheckboxElement_type\n"
              "    pwebPageView_FormularCheckboxElement_name\n"
              "  rule_145\n"
              "    pwebPageView_FormularCondition\n"
              "      pwebPageView_FormularCondition_condition\n"
              "      pwebPageView_FormularCondition_params\n"
              "        LST_0pwebPageView_FormularCondition_params\n"
              "  pwebPageView_FormularCheckboxElement_description\n");
    // The name slot stands where the type slot is required, wrapped in it.
    NODEPTR name = MkpwebPageView_FormularCheckboxElement_name(nullptr);
    // The constructor without the p before the view's name coerces: it takes a finished node and
    // answers one that fits the slot. The assertion leaves the test on null, since the next line
    // reads the node's rule number.
    NODEPTR type = MkwebPageView_FormularCheckboxElement_type(nullptr, name);
    ASSERT_NE(type, nullptr);
    EXPECT_STREQ(vt::RULES[type->_prod].name, "pwebPageView_FormularCheckboxElement_type");
}

TEST(BuilderDepartureTest, SelectLeavesOutItsNameValueConditionAndSize)
{
    // An option is added so that the list has a cell. The slots that remain are label, multiple,
    // options and description, in that order.
    auto* select = new MEFormularSelectElement();
    add(select->getAttr_options(), new MEFormularConstantSelectOption());
    EXPECT_EQ(dump(select->getTreeNode_globalFrameView()),
              "pglobalFrameView_FormularSelectElement\n"
              "  pglobalFrameView_FormularSelectElement_label\n"
              "  pglobalFrameView_FormularSelectElement_multiple\n"
              "  pglobalFrameView_FormularSelectElement_options\n"
              "    LST_globalFrameView_FormularConstantSelectOptionpglobalFrameView_FormularSelectElement_options\n"
              "      pglobalFrameView_FormularConstantSelectOption\n"
              "        pglobalFrameView_FormularConstantSelectOption_values\n"
              "      LST_0pglobalFrameView_FormularSelectElement_options\n"
              "  pglobalFrameView_FormularSelectElement_description\n");
}

// A table cell's frame comes through rule_150 in the page view and
// rule_128 in the frame view; the trees are otherwise twins.
TEST(BuilderDepartureTest, PageAndFrameViewsDifferInTheirChainRules)
{
    // Both trees are built from the same cell, so a difference between them can come only from the
    // views.
    auto* cell = new METableCell();
    add(cell->getAttr_content(), new MEFrame());
    std::string page = dump(cell->getTreeNode_webPageView());
    std::string frame = dump(cell->getTreeNode_globalFrameView());
    EXPECT_EQ(page,
              "pwebPageView_TableCell\n"
              "  pwebPageView_TableCell_columnRef\n"
              "  rule_150\n"
              "    pwebPageView_Frame\n"
              "      pwebPageView_Frame_components\n"
              "        LST_0pwebPageView_Frame_components\n"
              "      pwebPageView_Frame_styleSheetBlock\n");
    std::string twin = page;
    // Each search starts at the front again. The loop ends because the replacement does not
    // contain the searched name, whose length is the 11.
    for (std::string::size_type at; (at = twin.find("webPageView")) != std::string::npos;)
        twin.replace(at, 11, "globalFrameView");
    // The chain rule carries no view name, so the loop above left it alone. It stands once in the
    // page's tree, and one replacement of its 8 characters is enough.
    twin.replace(twin.find("rule_150"), 8, "rule_128");
    EXPECT_EQ(frame, twin);
}

}  // namespace
