// Dialog fields through the recording stand-in: the option list with and
// without choices, a leaf's label from the attribute's role, a path
// expression or a fixed text with its width in characters, and the field
// made with the common width once every label is known.
#include "viewcore/callbacks/dialog_field.h"
#include "viewcore/tree/tree_store.h"
#include "viewcore/visits/dialog_field.h"

#include "tests/viewcore/recorder_fixture.h"

namespace {

class DialogFieldTest : public RecorderTest {
protected:
    MEStyleSheetPair pair;
    NODEPTR_struct leaves[3]{};
    kit::DialogContext c;
};

TEST_F(DialogFieldTest, OptionsWithAndWithoutChoices)
{
    VLString const choices("a a b b");
    EXPECT_STREQ(dialogFieldOptions(&choices, VLString("kind"), VLInt(13)).getStringRep(),
                 "-values {a a b b} -label kind -labelWidth 13 -enabled 1");
    EXPECT_STREQ(dialogFieldOptions(nullptr, VLString("two words"), VLInt(0)).getStringRep(),
                 "-label {two words} -labelWidth 0 -enabled 1");
}

TEST_F(DialogFieldTest, LabelsFirstThenTheFieldsWithTheWidestLabel)
{
    ASSERT_EQ(run("::rec::answer ::c::getRole { return valueCategory }"), "");
    ASSERT_EQ(run("::rec::answer ::c::evalSimplePathExpression { return Stra\\u00dfe }"), "");
    c.nearestId = VLObjectPointer(&pair);
    VLObjectPointer category(pair.getAttr_category());
    kit::DialogField const byRole{kit::LabelFrom::role, nullptr, "Listbox", "x x"};
    kit::DialogField const byPath{kit::LabelFrom::path, "THIS.formalparam.VALUE.name.VALUE", "Entry", nullptr};
    kit::DialogField const fixed{kit::LabelFrom::text, "value", "Color", nullptr};
    kit::dialogLabel(&leaves[0], c, byRole, category);
    kit::dialogLabel(&leaves[1], c, byPath, category);
    kit::dialogLabel(&leaves[2], c, fixed, category);
    EXPECT_EQ(c.widest, 13);  // "Straße" counts 6
    c.labelWidth = c.widest;
    kit::dialogField(&leaves[1], c, byPath, category);
    kit::dialogField(&leaves[0], c, byRole, category);
    std::string const h = handle(pair.getAttr_category());
    EXPECT_EQ(calls(), "{::c::getRole " + h + "} {::c::evalSimplePathExpression " + handle(&pair) +
                           " THIS.formalparam.VALUE.name.VALUE} {::specialDialogView::renewCreate " + h +
                           " Entry {-label Straße -labelWidth 13 -enabled 1}} {::specialDialogView::renewCreate " + h +
                           " Listbox {-values {x x} -label valueCategory -labelWidth 13 -enabled 1}}");
}

}  // namespace
