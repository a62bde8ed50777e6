// Reference attributes: handles read from values, the referer sets of the
// targets, and the failures that leave everything as it was.
#include "model_test_util.h"

using namespace modeltest;

namespace {

// Checks how a reference attribute and the referer list of its target stay in step. The tests set
// an attribute through handle texts or directly through setRefValue, then look at both ends: the
// pointer the attribute returns and the nodes registered at the target. A refused handle has to
// leave both ends alone and run no change handler. The last test turns to plain value attributes,
// which keep the given text and object without checking them.
class ReferenceTest : public ModelTest {};

// The parameter type converts an element or attribute pointer to its Tclinter_Object base before
// the handle is made. The expected text in SetMovesTheRefererRegistration needs the same
// conversion, which is why it casts.
VLValue handleOf(Tclinter_Object* p) { return VLObjectPointer(p); }

}  // namespace

TEST_F(ReferenceTest, SetMovesTheRefererRegistration)
{
    MEWebRoleRef* ref = new MEWebRoleRef();
    ObservedRef* role = ref->getAttr_role();
    MEWebRole* r1 = new MEWebRole();
    MEWebRole* r2 = new MEWebRole();
    EXPECT_EQ(text(role->getValue()), "0x0");
    EXPECT_EQ(role->getRefValue(), nullptr);
    EXPECT_EQ(r1->getRefererList().getLength(), 0);

    role->setValue(handleOf(r1));
    role->setValue(handleOf(r1));  // the same target twice registers once
    EXPECT_EQ(role->getRefValue(), r1);
    EXPECT_EQ(nodes(r1->getRefererList()), std::vector<StructureObject*>{role});
    EXPECT_EQ(text(role->getValue()), formatHandle(static_cast<Tclinter_Object*>(r1)));

    // Naming r2 has to take the attribute out of r1's list as well as enter it in r2's, or r1
    // would list a referer that no longer names it.
    role->setValue(handleOf(r2));
    EXPECT_EQ(r1->getRefererList().getLength(), 0);
    EXPECT_EQ(nodes(r2->getRefererList()), std::vector<StructureObject*>{role});

    role->setValue(VLValue("0x0"));  // the null handle clears
    EXPECT_EQ(role->getRefValue(), nullptr);
    EXPECT_EQ(r2->getRefererList().getLength(), 0);
    EXPECT_EQ(text(role->getValue()), "0x0");
}

TEST_F(ReferenceTest, ReferencesAreUntyped)
{
    MEWebPage* page = new MEWebPage();
    MEWebRoleRef* ref = new MEWebRoleRef();
    ref->getAttr_role()->setValue(handleOf(page));  // a role reference naming a page
    EXPECT_EQ(ref->getAttr_role()->getRefValue(), page);
    // An element may name itself; two attributes may name one element.
    page->getAttr_styleSheetBlock()->setRefValue(page);
    // One entry comes from ref's role attribute, the other from the page's own styleSheetBlock.
    EXPECT_EQ(page->getRefererList().getLength(), 2);
}

TEST_F(ReferenceTest, RefusedHandlesChangeNothing)
{
    MEWebRoleRef* ref = new MEWebRoleRef();
    ObservedRef* role = ref->getAttr_role();
    MEWebRole* target = new MEWebRole();
    role->setRefValue(target);
    ChangeHandler* handler = new ChangeHandler(VLValue("lappend ::trace changed"));
    // The handler appends to ::trace when it runs, so an empty trace after a refused value shows
    // that no change was announced. It also serves as a live object of the wrong kind in the first
    // case.
    role->addChangeHandler(handler);
    MEFrame* frame = new MEFrame();
    struct Case {
        char const* name;
        VLValue value;
        std::string expected;
    };
    std::vector<Case> const cases = {
        {"change handler", handleOf(handler), "Object pointer has invalid type (not LanguageObject)"},
        {"attribute object", handleOf(role), "Object pointer has invalid type (not LanguageObject)"},
        {"end-of-list marker", handleOf(frame->getAttr_components()->getEOL()),
         "Object pointer has invalid type (not LanguageObject)"},
        {"type descriptor", handleOf(MEWebRole::TYPE_ID), "Object pointer has invalid type (not LanguageObject)"},
        {"empty text", VLValue(""), "Invalid pointer value: "},
        {"no handle", VLValue("xyz"), "Invalid pointer value: xyz"},
        {"no live object", VLValue("0x10"), "Not a valid object pointer: 0x10"},
    };
    for (Case const& c : cases) {
        // Emptied for each case, so that a handler run in one case is not charged to the next.
        tcl("set ::trace {}");
        std::string got = thrown([&] { role->setValue(c.value); });
        EXPECT_EQ(got, c.expected) << c.name;
        EXPECT_EQ(role->getRefValue(), target) << c.name;
        EXPECT_EQ(nodes(target->getRefererList()), std::vector<StructureObject*>{role}) << c.name;
        EXPECT_EQ(trace(), "") << c.name;
    }
}

TEST_F(ReferenceTest, ValueAttributesTakeAnyText)
{
    MEHeading* heading = new MEHeading();
    ObservedType* level = heading->getAttr_level();
    level->setValue(VLValue("not a number"));
    EXPECT_EQ(text(level->getValue()), "not a number");
    // The conversion happens in the reader: VLInt makes 0 of the text, while the attribute still
    // holds "not a number".
    EXPECT_EQ(VLInt(level->getValue()).getInt(), 0);
    EXPECT_EQ(level->getTypeName().getStringRep(), std::string("VLInt"));
    // The stored object is the one given.
    Tcl_Obj* list = Tcl_NewStringObj("a b c", -1);
    VLValue given(list);
    heading->getAttr_text()->setValue(given);
    // Compares object identity; a copy with the equal text "a b c" would not pass.
    EXPECT_TRUE(heading->getAttr_text()->getValue().holds(list));
}
