// The element-type registry: the transcription counts, type order, abstract
// flags, subtype and supertype orders, and the element classes' type queries.
#include "model_test_util.h"

#include <map>

using namespace modeltest;

namespace {

// Compares the registry of element types with figures and names written out here. The tests walk
// languageElementTypes by index or look a type up by name, go from the entry to its descriptor,
// and ask that for parents, subtypes and the abstract flag. Attributes have no table of their own
// here: they are found by creating an element and inspecting its sub-elements with dynamic_cast.
// The expected lists depend on order, so moving a row of the table can fail a test even if no type
// is lost.
class TypeRegistryTest : public ModelTest {};

// Gives null for an unknown name, so a caller that dereferences the result must use a registered
// name or check first, as SubtypeAndSupertypeOrders does.
LanguageElementTypeDescriptor* typeNamed(char const* name)
{
    LanguageElementTypeEntry const* e = findLanguageElementType(name);
    return e ? e->getStaticTypeId() : nullptr;
}

// The attribute objects that a type adds to its supertype's.
std::vector<StructureObject*> ownAttributes(LanguageElementTypeEntry const& e)
{
    // Relies on an element listing the sub-elements of its supertype before its own. The
    // supertype's are counted on a fresh element and that many are cut from the front: with 5 in
    // all and 3 on the supertype, the last 2 remain.
    std::vector<StructureObject*> all = nodes(e.create()->getSubElements());
    std::size_t inherited = 0;
    auto const& parents = e.getStaticTypeId()->getParents();
    if (!parents.empty()) {
        // Only the first parent is consulted, and its name must be in the registry because the
        // entry found is used at once. A type without parents skips this and keeps its whole list.
        LanguageElementTypeEntry const* super = findLanguageElementType(parents[0]->getNameOfType());
        inherited = nodes(super->create()->getSubElements()).size();
    }
    return std::vector<StructureObject*>(all.begin() + static_cast<std::ptrdiff_t>(inherited), all.end());
}

// The counts of model/model.tbl as the language was written down, pinned so
// that an edit of the table that loses, doubles or moves a row shows. A
// new type or attribute raises them by its rows ("A new attribute of an
// element type" in docs/developing.md).
char const* const REGISTRY_PINNED = "pinned: the language's rows of model/model.tbl; a new type or attribute raises this "
                                    "(docs/developing.md, \"A new attribute of an element type\")";

}  // namespace

TEST_F(TypeRegistryTest, TranscriptionCounts)
{
    // An assertion that ends the test, since with another number of types the totals below would
    // differ too and only repeat the message.
    ASSERT_EQ(languageElementTypeCount, 109) << REGISTRY_PINNED;
    int abstract = 0, links = 0, attributes = 0;
    std::map<std::string, int> kinds;
    std::map<char, int> multiplicities;
    for (int i = 0; i < languageElementTypeCount; ++i) {
        LanguageElementTypeEntry const& e = languageElementTypes[i];
        LanguageElementTypeDescriptor* d = e.getStaticTypeId();
        abstract += d->getIsAbstract();
        // Adds the direct parents of the type, so the total counts supertype links and not whole
        // chains of ancestors.
        links += static_cast<int>(d->getParents().size());
        // Counting own attributes only keeps an inherited one from being counted again for each
        // subtype.
        for (StructureObject* a : ownAttributes(e)) {
            ++attributes;
            // Lists are tried first and the remaining attributes are grouped by the name of their
            // value type. An attribute that is neither still raises the total but enters no kind,
            // so it would show as a difference between the two.
            if (auto* list = dynamic_cast<AggregateRelation*>(a)) {
                ++kinds["list"];
                ++multiplicities[list->getMultiplicityKind()];
            } else if (auto* value = dynamic_cast<ObservedType*>(a)) {
                ++kinds[value->getTypeName().getStringRep()];
            }
        }
    }
    EXPECT_EQ(abstract, 17) << REGISTRY_PINNED;
    EXPECT_EQ(links, 65) << REGISTRY_PINNED;
    EXPECT_EQ(attributes, 193) << REGISTRY_PINNED;
    // The kinds add up to the attribute total: 65 + 6 + 2 + 10 + 40 + 70 = 193. A changed
    // attribute count therefore has to be entered both here and above.
    std::map<std::string, int> const expectedKinds = {
        {"VLString", 65}, {"VLInt", 6}, {"VLBoolean", 2}, {"VLPoint", 10}, {"VLPointer", 40}, {"list", 70}};
    EXPECT_EQ(kinds, expectedKinds) << REGISTRY_PINNED;
    // These add up to the 70 lists counted above: 41 + 17 + 10 + 2. A new list attribute changes
    // this map, the "list" kind and the attribute total.
    std::map<char, int> const expectedMultiplicities = {{'*', 41}, {'!', 17}, {'%', 10}, {'?', 2}};
    EXPECT_EQ(multiplicities, expectedMultiplicities) << REGISTRY_PINNED;
}

TEST_F(TypeRegistryTest, TableOrderNamesAndAbstractFlags)
{
    EXPECT_STREQ(languageElementTypes[0].name, "DataSource");
    EXPECT_STREQ(languageElementTypes[34].name, "Formular");
    EXPECT_STREQ(languageElementTypes[71].name, "Root");
    // The last index is languageElementTypeCount - 1. Together with the first entry and two in
    // between, it shows a shift of rows that the counts alone would not notice.
    EXPECT_STREQ(languageElementTypes[108].name, "DataBaseOperation");
    std::vector<std::string> abstract;
    for (int i = 0; i < languageElementTypeCount; ++i) {
        LanguageElementTypeEntry const& e = languageElementTypes[i];
        LanguageElementTypeDescriptor* d = e.getStaticTypeId();
        EXPECT_STREQ(d->getNameOfType(), e.name);
        if (d->getIsAbstract())
            abstract.push_back(e.name);
    }
    // Stands in table order, because the loop collects by rising index. Its 17 names match the
    // abstract count in TranscriptionCounts, so both change together.
    std::vector<std::string> const expected = {
        "DataSource", "DBColumnType", "Projection", "Expression", "DataSourceModifyOperation",
        "FormularElement", "FormularSelectOption", "WebNodeVariableDefinition", "WebNodeExpression",
        "Component", "Fragment", "LinkTarget", "LinkTargetIntern", "WebNode", "StyleSheetBlock",
        "AttrValue", "Operation"};
    EXPECT_EQ(abstract, expected);
}

TEST_F(TypeRegistryTest, SubtypeAndSupertypeOrders)
{
    struct Case {
        char const* type;
        std::vector<std::string> subtypes;
        std::vector<std::string> supertypes;
    };
    // Both orders begin with the type itself. Subtypes run downwards with a supertype ahead of its
    // subtypes, as WebNode stands before WebPage; supertypes run upwards, as from WebPage over
    // WebNode and LinkTargetIntern to LinkTarget. A type with no relatives, such as Root, gives
    // just itself in both.
    std::vector<Case> const cases = {
        {"LinkTarget",
         {"LinkTarget", "LinkTargetIntern", "SubWebZone", "WebNode", "WebPage", "WebAction", "LinkTargetExtern"},
         {"LinkTarget"}},
        {"Component",
         {"Component", "Formular", "Paragraph", "Heading", "Table", "FrameRef", "ListOutputElement"},
         {"Component"}},
        {"WebNodeVariableDefinition",
         {"WebNodeVariableDefinition", "FormularElement", "FormularRadioGroupElement", "FormularTextElement",
          "FormularTextAreaElement", "FormularPasswordElement", "FormularCheckboxElement",
          "FormularSelectElement", "WebNodeFormalParam"},
         {"WebNodeVariableDefinition"}},
        {"FormularTextElement",
         {"FormularTextElement"},
         {"FormularTextElement", "FormularElement", "WebNodeVariableDefinition"}},
        {"WebPage", {"WebPage"}, {"WebPage", "WebNode", "LinkTargetIntern", "LinkTarget"}},
        {"Root", {"Root"}, {"Root"}},
    };
    for (Case const& c : cases) {
        LanguageElementTypeDescriptor* d = typeNamed(c.type);
        // Stops before the null descriptor of a misspelt name would be dereferenced.
        ASSERT_NE(d, nullptr) << c.type;
        EXPECT_EQ(typeNames(d->getSubtypes()), c.subtypes) << c.type;
        EXPECT_EQ(typeNames(d->getSupertypes()), c.supertypes) << c.type;
    }
}

TEST_F(TypeRegistryTest, IsSubtypeOf)
{
    struct Case {
        char const* type;
        char const* other;
        bool expected;
    };
    // The pairs cover a type with itself, an ancestor several steps up, the same pair reversed, an
    // unrelated type, and two types that share the supertype LinkTargetIntern without one being
    // below the other.
    Case const cases[] = {
        {"WebPage", "WebPage", true},       {"WebPage", "LinkTarget", true},
        {"LinkTarget", "WebPage", false},   {"Root", "Root", true},
        {"Root", "LinkTarget", false},      {"WebAction", "WebPage", false},
        {"FormularSelectElement", "WebNodeVariableDefinition", true},
    };
    for (Case const& c : cases)
        EXPECT_EQ(typeNamed(c.type)->isSubtypeOf(typeNamed(c.other)), c.expected) << c.type << " " << c.other;
    // A null type is accepted as the argument and is nobody's supertype.
    EXPECT_FALSE(typeNamed("Root")->isSubtypeOf(nullptr));
}

TEST_F(TypeRegistryTest, ElementsKnowTheirTypeAndName)
{
    for (int i = 0; i < languageElementTypeCount; ++i) {
        LanguageElementTypeEntry const& e = languageElementTypes[i];
        // The loop creates the abstract types as well: the flag describes the modelled language
        // and does not stop create().
        GeneratedLanguageObject* elem = e.create();
        EXPECT_EQ(elem->getTypeId(), e.getStaticTypeId()) << e.name;
        EXPECT_STREQ(elem->getClassName(), e.name);
        EXPECT_EQ(text(elem->getInfo()), e.name);
        EXPECT_EQ(elem->getParent(), nullptr);
        EXPECT_TRUE(Tclinter_Object::exists(elem));
    }
    MEWebPage* page = new MEWebPage();
    EXPECT_EQ(page->getTypeId(), MEWebPage::getStaticTypeId());
    // The static member, the static function and the lookup by name have to lead to one
    // descriptor, because types are compared by address.
    EXPECT_EQ(MEWebPage::TYPE_ID, typeNamed("WebPage"));
    EXPECT_EQ(findLanguageElementType("NoSuchType"), nullptr);
}

TEST_F(TypeRegistryTest, ModelInitRunsOnce)
{
    LanguageElementTypeDescriptor* before = MEWebPage::TYPE_ID;
    Model_Init();
    EXPECT_EQ(MEWebPage::TYPE_ID, before);
    // The unchanged pointer alone would not show a type entered twice below its parent; the number
    // of WebNode's children would.
    EXPECT_EQ(MEWebNode::TYPE_ID->getChildren().size(), 2u);
}
