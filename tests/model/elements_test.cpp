// The generated element classes: attribute order with inherited ones first,
// roles, kinds, initial values and information texts.
#include "model_test_util.h"

#include <functional>
#include <map>

using namespace modeltest;

namespace {

// Checks the element classes through the type registry and through their attribute accessors.
// getSubElements gives handles, which the helpers turn back into nodes for comparing roles,
// parents and starting values. Most tests run over a table or the whole registry, and the name
// streamed into a check tells which row failed.
class ElementsTest : public ModelTest {};

}  // namespace

TEST_F(ElementsTest, SubElementRolesInAttributeOrder)
{
    struct Case {
        char const* type;
        std::vector<std::string> roles;
    };
    // Whole ordered lists are compared, so an attribute that is added, moved or renamed fails its
    // row. The spelling counts too, as in sourceDataSouce. TableColumn and FormularSelectOption
    // expect no attributes at all.
    std::vector<Case> const cases = {
        // structure
        {"WebPage", {"name", "formalParameter", "title", "frame", "styleSheetBlock", "position"}},
        {"SubWebZone", {"name", "webTargets", "errorLink", "globalparams", "roles", "setSize", "position"}},
        {"ListOutputElement",
         {"styleSheetBlock", "dataSourceActualParams", "dataSource", "maxNumberOfElements", "navigationElement"}},
        // content
        {"Heading", {"styleSheetBlock", "text", "level"}},
        {"TableColumn", {}},
        {"LinkTargetExtern", {"name", "url"}},
        // form
        {"FormularCheckboxElement", {"name", "label", "description", "pvalue", "condition", "value", "checked"}},
        {"Formular", {"styleSheetBlock", "action", "elements", "datasource", "actualParams"}},
        {"FormularSelectOption", {}},
        // parameters and expressions
        {"WebNodeActualParam", {"formalParam", "expressions"}},
        // database
        {"DataSourceJoin", {"name", "position", "dataSource1", "dataSource2", "columnRef1", "columnRef2", "joinOperator"}},
        {"DataSourceUpdate", {"targetDataSource", "formalParams", "name", "position", "conditions", "values"}},
        {"LimitDataSource", {"name", "position", "sourceDataSouce", "minRow", "maxRow", "formalParameters"}},
        // style
        {"CustomStyleSheetBlock", {"pairs", "name"}},
        {"SizeValue", {"measure", "value"}},
        // action
        {"WebAction", {"name", "formalParameter", "successpage", "operations", "position"}},
        {"DataBaseOperation", {"errorhandler", "filter", "params"}},
    };
    for (Case const& c : cases) {
        // Going through the registry entry checks two things at once: the type is found under this
        // name, and its create function builds an element with these attributes.
        LanguageElementTypeEntry const* e = findLanguageElementType(c.type);
        // Has to be an ASSERT: the next line dereferences the entry, so a missing type must end
        // the test here.
        ASSERT_NE(e, nullptr) << c.type;
        GeneratedLanguageObject* elem = e->create();
        EXPECT_EQ(roles(elem), c.roles) << c.type;
        // Each attribute object must point back to its element, because walks towards the root
        // climb by getParent.
        for (StructureObject* a : nodes(elem->getSubElements()))
            EXPECT_EQ(a->getParent(), elem) << c.type;
    }
}

TEST_F(ElementsTest, AccessorsReachInheritedAttributes)
{
    MEWebAction* action = new MEWebAction();
    // The accessors must return the very objects that getSubElements lists, so this compares
    // pointers and not roles. The order is the attribute order: name, formalParameter,
    // successpage, operations, position.
    std::vector<StructureObject*> const expected = {
        action->getAttr_name(), action->getAttr_formalParameter(), action->getAttr_successpage(),
        action->getAttr_operations(), action->getAttr_position()};
    EXPECT_EQ(nodes(action->getSubElements()), expected);
    EXPECT_EQ(action->getAttr_successpage()->getAcceptedType(), MEActionHandler::TYPE_ID);
    EXPECT_EQ(action->getAttr_formalParameter()->getAcceptedType(), MEWebNodeFormalParam::TYPE_ID);
    // One element part however long the chain: the handle is the same
    // through every class of it.
    Tclinter_Object* asPage = static_cast<MELinkTarget*>(action);
    // If the element held more than one Tclinter_Object part, the two conversions could give
    // different addresses, and one element would then have two handles.
    Tclinter_Object* asNode = static_cast<MEWebNode*>(action);
    EXPECT_EQ(asPage, asNode);
    // The way back matters as well: the test helpers get a Tclinter_Object from a handle and find
    // the node in it by dynamic_cast.
    EXPECT_EQ(dynamic_cast<MEWebAction*>(asPage), action);
}

TEST_F(ElementsTest, AttributeKindsAndInitialValues)
{
    // These three elements, with the MEWebRoleRef made in the table, supply an attribute of each
    // value kind.
    MEFormularCheckboxElement* checkbox = new MEFormularCheckboxElement();
    MEFormularSelectElement* select = new MEFormularSelectElement();
    MEWebPage* page = new MEWebPage();
    struct Case {
        char const* name;
        ObservedType* attr;
        char const* typeName;
        char const* value;
        bool nullAllowed;
    };
    // An integer starts without value, as the empty text and not as 0, while a boolean starts as
    // 0. A reference starts at 0x0 even where null is not allowed, as the MEWebRoleRef row shows,
    // so the flag says nothing about the starting value.
    Case const cases[] = {
        {"text", checkbox->getAttr_value(), "VLString", "", false},
        {"boolean", checkbox->getAttr_checked(), "VLBoolean", "0", false},
        {"integer", select->getAttr_size(), "VLInt", "", false},
        {"point", page->getAttr_position(), "VLPoint", "", true},
        {"reference", page->getAttr_styleSheetBlock(), "VLPointer", "0x0", true},
        {"reference nullable", checkbox->getAttr_pvalue(), "VLPointer", "0x0", true},
        {"reference not null", (new MEWebRoleRef())->getAttr_role(), "VLPointer", "0x0", false},
        {"text nullable", checkbox->getAttr_label(), "VLString", "", true},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(text(c.attr->getTypeName()), c.typeName) << c.name;
        EXPECT_EQ(text(c.attr->getValue()), c.value) << c.name;
        EXPECT_EQ(c.attr->getNullAllowed(), c.nullAllowed) << c.name;
        EXPECT_FALSE(c.attr->isAggregate()) << c.name;
        EXPECT_TRUE(c.attr->isRelationObject()) << c.name;
        // The prefix is ObservedType for references too: a reference gives ObservedType:VLPointer.
        EXPECT_EQ(text(c.attr->getInfo()), std::string("ObservedType:") + c.typeName) << c.name;
        EXPECT_STREQ(c.attr->getClassName(), "ObservedType");
        EXPECT_EQ(c.attr->getSubElements().getLength(), 0);
    }
    AggregateRelation* frame = page->getAttr_frame();
    EXPECT_TRUE(frame->isAggregate());
    // An empty list has its end marker as first member, so getFirst needs no null check.
    EXPECT_EQ(frame->getFirst(), frame->getEOL());
    // The information text names the accepted type, Frame, whereas the role below is the attribute
    // name, frame.
    EXPECT_EQ(text(frame->getInfo()), "AggregateRelation:Frame");
    EXPECT_STREQ(frame->getClassName(), "AggregateRelation");
    EXPECT_STREQ(frame->getRole(), "frame");

    // Every attribute of every type starts as its kind prescribes: values
    // without value (a boolean false), references at "0x0", lists empty with
    // their own registered marker; point values allow null.
    std::map<std::string, std::string> const initial = {
        {"VLString", ""}, {"VLInt", ""}, {"VLPoint", ""}, {"VLBoolean", "0"}, {"VLPointer", "0x0"}};
    // Running over the registry instead of a table means that a newly registered type is covered
    // without a new row here.
    for (int i = 0; i < languageElementTypeCount; ++i) {
        LanguageElementTypeEntry const& e = languageElementTypes[i];
        GeneratedLanguageObject* elem = e.create();
        for (StructureObject* a : nodes(elem->getSubElements())) {
            // getRole is reached through RelationObject, so the cast comes first, and an attribute
            // of another class ends the test before it is used.
            auto* rel = dynamic_cast<RelationObject*>(a);
            ASSERT_NE(rel, nullptr) << e.name;
            std::string where = std::string(e.name) + "." + rel->getRole();
            EXPECT_EQ(a->getParent(), elem) << where;
            EXPECT_TRUE(Tclinter_Object::exists(a)) << where;
            EXPECT_EQ(a->getSubElements().getLength(), 0) << where;
            // Lists are finished in this branch. Whatever gets past the continue must be an
            // ObservedType, which the next assertion demands.
            if (auto* list = dynamic_cast<AggregateRelation*>(a)) {
                EXPECT_EQ(list->getFirst(), list->getEOL()) << where;
                // The marker belongs to its list in the same way as a member does, so a position
                // given by the marker leads to the list.
                EXPECT_EQ(list->getEOL()->getParent(), list) << where;
                EXPECT_TRUE(Tclinter_Object::exists(list->getEOL())) << where;
                EXPECT_EQ(text(list->getInfo()),
                          std::string("AggregateRelation:") + list->getAcceptedType()->getNameOfType())
                    << where;
                continue;
            }
            auto* value = dynamic_cast<ObservedType*>(a);
            ASSERT_NE(value, nullptr) << where;
            std::string typeName = text(value->getTypeName());
            // Asserted before the lookup below, because at() throws for a key that is not in the
            // map. A new value kind needs an entry in initial.
            ASSERT_EQ(initial.count(typeName), 1u) << where << " " << typeName;
            EXPECT_EQ(text(value->getValue()), initial.at(typeName)) << where;
            // Checks both directions: each pointer value sits in an ObservedRef, and no other
            // value kind does.
            EXPECT_EQ(dynamic_cast<ObservedRef*>(a) != nullptr, typeName == "VLPointer") << where;
            EXPECT_EQ(text(value->getInfo()), "ObservedType:" + typeName) << where;
            if (typeName == "VLPoint") {
                EXPECT_TRUE(value->getNullAllowed()) << where;
            }
        }
    }
}

// A value object handed over by pointer gives the attribute that a value
// of its class gives: the same class name and text, kept through changes.
TEST_F(ElementsTest, ValueObjectsByPointerOrByValue)
{
    // Only serves as parent for the attributes built by hand below; the role x is none of its
    // generated ones.
    MEFrame* owner = new MEFrame();
    struct Case {
        char const* name;
        VLValue* byPointer;
        ObservedType* byValue;
        char const* typeName;
        char const* text;
    };
    // The pointer row builds its second attribute as an ObservedRef, which takes no value argument
    // and starts at 0x0. The last row shows a class without a type name of its own: a VLList
    // reports VLValue.
    Case const cases[] = {
        {"text", new VLString(), new ObservedType(owner, "x", false, VLString()), "VLString", ""},
        {"integer", new VLInt(7), new ObservedType(owner, "x", false, VLInt(7)), "VLInt", "7"},
        {"boolean", new VLBoolean(), new ObservedType(owner, "x", false, VLBoolean()), "VLBoolean", "0"},
        {"point", new VLPoint(3, 4), new ObservedType(owner, "x", true, VLPoint(3, 4)), "VLPoint", "3 4"},
        {"pointer", new VLObjectPointer(static_cast<Tclinter_Object*>(nullptr)),
         new ObservedRef(owner, "x", true), "VLPointer", "0x0"},
        {"other", new VLList("a b"), new ObservedType(owner, "x", false, VLList("a b")), "VLValue", "a b"},
    };
    for (Case const& c : cases) {
        // The null flag is taken from the other attribute, so the two differ only in how the value
        // was handed over.
        ObservedType* byPointer = new ObservedType(owner, "x", c.byValue->getNullAllowed(), c.byPointer);
        for (ObservedType* attr : {byPointer, c.byValue}) {
            EXPECT_EQ(text(attr->getTypeName()), c.typeName) << c.name;
            EXPECT_EQ(text(attr->getInfo()), std::string("ObservedType:") + c.typeName) << c.name;
            EXPECT_EQ(text(attr->getValue()), c.text) << c.name;
            EXPECT_EQ(attr->getParent(), owner) << c.name;
        }
        // The new value is a plain VLValue whatever the row. The integer attribute, for example,
        // takes the text changed and still reports VLInt: the type name stays with the attribute
        // and does not follow the value.
        byPointer->setValue(VLValue("changed"));
        EXPECT_EQ(text(byPointer->getTypeName()), c.typeName) << c.name;
        EXPECT_EQ(text(byPointer->getValue()), "changed") << c.name;
        // The stored object is shared, not copied; a value without one
        // stores a new empty object.
        VLValue v("shared");
        byPointer->setValue(v);
        // holds compares the Tcl object itself, so an equal text in another object would not pass.
        EXPECT_TRUE(byPointer->getValue().holds(v.getObj())) << c.name;
        byPointer->setValue(VLValue());
        EXPECT_FALSE(byPointer->getValue().holds(nullptr)) << c.name;
        EXPECT_EQ(text(byPointer->getValue()), "") << c.name;
    }
}

TEST_F(ElementsTest, NodeKindPredicates)
{
    MEFrame* frame = new MEFrame();
    struct Case {
        char const* name;
        StructureObject* node;
        bool virtualLanguage, relation, language, eol;
    };
    // The marker counts as a virtual language object but not as a language object. Code that walks
    // a list therefore meets nodes of both sorts and has to ask isEOLObject before treating one as
    // an element. Lists and references are relation objects only.
    Case const cases[] = {
        {"element", frame, true, false, true, false},
        {"marker", frame->getAttr_components()->getEOL(), true, false, false, true},
        {"list", frame->getAttr_components(), false, true, false, false},
        {"reference", frame->getAttr_styleSheetBlock(), false, true, false, false},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(c.node->isVirtualLanguageObject(), c.virtualLanguage) << c.name;
        EXPECT_EQ(c.node->isRelationObject(), c.relation) << c.name;
        EXPECT_EQ(c.node->isLanguageObject(), c.language) << c.name;
        EXPECT_EQ(c.node->isEOLObject(), c.eol) << c.name;
    }
}
