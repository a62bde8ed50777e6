// List attributes: the insertion checks in their order and with their texts,
// walking with the end-of-list marker, extraction and the multiplicities.
#include "model_test_util.h"

#include <functional>

using namespace modeltest;

namespace {

// Exercises list attributes from both sides: through the list, and through a member or marker that
// finds its list by its parent. An insertion must pass its checks before anything changes, and the
// tests compare error texts, parents and a handler trace to show it. The end marker closes every
// walk and is the position for appending.
class ListTest : public ModelTest {};

using Pos = std::pair<VirtualLanguageObject*, LanguageObject*>;

// A small model: root > webApp > application; a page in the root zone with
// its frame; a paragraph in the frame.
struct Model {
    MERoot* root = new MERoot();
    MEWebApplication* app = new MEWebApplication();
    MERootWebZone* zone = new MERootWebZone();
    MEWebPage* page = new MEWebPage();
    MEFrame* frame = new MEFrame();
    MEParagraph* para = new MEParagraph();

    Model()
    {
        // Parents alternate between elements and lists: para lies in the components list, which
        // lies in frame, which lies in the page's frame list, and so on up to root. The circle and
        // ancestor cases below rely on this one chain.
        root->getAttr_webApp()->insertAtEnd(app);
        app->getAttr_webZone()->insertAtEnd(zone);
        zone->getAttr_webTargets()->insertAtEnd(page);
        page->getAttr_frame()->insertAtEnd(frame);
        frame->getAttr_components()->insertAtEnd(para);
    }
    AggregateRelation* components() const { return frame->getAttr_components(); }
};

// The end marker is not among the results: an empty list gives an empty vector.
std::vector<StructureObject*> members(AggregateRelation* list) { return nodes(list->getSubElements()); }

}  // namespace

// The checks run in the order position, parent, circle, type, and the first that fails gives the
// text. Rows that break two rules at once fix this order. Inserting m.root before m.para, for
// example, is both a circle and a wrong type, and must report the circle.
TEST_F(ListTest, InsertionChecksInOrder)
{
    struct Case {
        char const* name;
        // Returns the position and the element to insert before it.
        std::function<Pos(Model&)> setup;
        char const* expected;  // "" when the insertion succeeds
    };
    std::vector<Case> const cases = {
        {"position in no list", [](Model&) { return Pos(new MEParagraph(), new MEParagraph()); },
         "Cant't insert before"},
        {"position in no list before element with parent",
         [](Model& m) { return Pos(new MEParagraph(), m.para); },
         "Cant't insert before"},
        {"element with a parent", [](Model& m) { return Pos(m.components()->getEOL(), m.para); },
         "Can't insert; element has a parent"},
        {"element before itself", [](Model& m) { return Pos(m.para, m.para); },
         "Can't insert; element has a parent"},
        {"parent checked before circle",
         [](Model& m) { return Pos(m.page->getAttr_formalParameter()->getEOL(), m.page); },
         "Can't insert; element has a parent"},
        {"owner into its own list",
         [](Model&) {
             // A new frame has no parent, so it gets past the parent check and fails only because
             // the target list is its own.
             auto* f = new MEFrame();
             return Pos(f->getAttr_components()->getEOL(), f);
         },
         "Can't insert; would induce a circle"},
        {"root into a list below it", [](Model& m) { return Pos(m.components()->getEOL(), m.root); },
         "Can't insert; would induce a circle"},
        {"circle checked before type", [](Model& m) { return Pos(m.para, m.root); },
         "Can't insert; would induce a circle"},
        {"type outside the accepted type",
         [](Model&) {
             // Without a parent and outside the chain of the target list, the role gets as far as
             // the type check. The message names the accepted type first and the actual one
             // second.
             auto* f = new MEFrame();
             return Pos(f->getAttr_components()->getEOL(), new MEWebRole());
         },
         "Unexpected type: need Component, got WebRole"},
        {"type before a member", [](Model& m) { return Pos(m.para, new MEFrame()); },
         "Unexpected type: need Component, got Frame"},
        {"abstract accepted type itself",
         [](Model& m) { return Pos(m.components()->getEOL(), new MEComponent()); }, ""},
        {"subtype", [](Model& m) { return Pos(m.para, new MEHeading()); }, ""},
        {"root of another model", [](Model& m) {
             // This frame already has a child but no parent. An element may bring its subtree
             // along: only being above the position would make a circle.
             auto* other = new MEFrame();
             auto* table = new METable();
             other->getAttr_components()->insertAtEnd(table);
             (void)m;
             auto* cellHost = new METableCell();
             return Pos(cellHost->getAttr_content()->getEOL(), other);
         }, ""},
    };
    // One handler object serves all rows; each row attaches it to the list of its own new model.
    ChangeHandler* h = new ChangeHandler(VLValue("lappend ::trace changed"));
    for (Case const& c : cases) {
        // A new model for each row, since successful rows change the list that the later checks
        // expect to hold only para.
        Model m;
        // Plain variables: C++17 lets no lambda capture a structured binding.
        Pos const at = c.setup(m);
        VirtualLanguageObject* const position = at.first;
        LanguageObject* const elem = at.second;
        // Read before the attempt, because the element may be loose or already in a list, and a
        // refused insertion must leave either state as it was.
        StructureObject* parentBefore = elem->getParent();
        m.components()->addChangeHandler(h);
        // Clears what a successful earlier row has traced, so that an empty trace below really
        // means that no handler ran.
        tcl("set ::trace {}");
        std::string got = thrown([&] { position->insertBefore(elem); });
        EXPECT_EQ(got, c.expected) << c.name;
        // A refusal leaves no mark: the same parent, no handler run, and para still the only
        // member.
        if (*c.expected) {
            EXPECT_EQ(elem->getParent(), parentBefore) << c.name;
            EXPECT_EQ(trace(), "") << c.name;
            EXPECT_EQ(members(m.components()), std::vector<StructureObject*>{m.para}) << c.name;
        } else {
            // Compared with the parent of the position and not with m.components(), because the
            // last row inserts into the list of another element. It works for markers and members
            // alike, as both have the list as parent.
            EXPECT_EQ(elem->getParent(), position->getParent()) << c.name;
        }
    }
}

TEST_F(ListTest, AppendToEmptyListThroughMarker)
{
    MEFrame* frame = new MEFrame();
    AggregateRelation* list = frame->getAttr_components();
    EXPECT_EQ(list->getFirst(), list->getEOL());
    EXPECT_EQ(list->getEOL()->getParent(), list);
    MEParagraph* p = new MEParagraph();
    // With no member to insert before, the marker is the position, and inserting before it
    // appends.
    list->getEOL()->insertBefore(p);
    EXPECT_EQ(list->getFirst(), p);
    EXPECT_EQ(p->getSuccessor(), list->getEOL());
    // The marker closes the list at both ends, so an only member has it as successor and as
    // predecessor.
    EXPECT_EQ(p->getPredecessor(), list->getEOL());
    EXPECT_EQ(p->getParent(), list);
    EXPECT_TRUE(p->canExtract());
    // The climb goes from p to the list and on to frame, which has no parent and so is the root.
    EXPECT_EQ(p->getRoot(), frame);
}

TEST_F(ListTest, WalkForwardAndBackward)
{
    MEFrame* frame = new MEFrame();
    AggregateRelation* list = frame->getAttr_components();
    MEParagraph* a = new MEParagraph();
    MEHeading* b = new MEHeading();
    METable* c = new METable();
    // Built out of order on purpose: the members must follow their insert positions and not the
    // order of the calls.
    list->getEOL()->insertBefore(c);
    c->insertBefore(a);  // a c
    c->insertBefore(b);  // a b c
    EXPECT_EQ(members(list), (std::vector<StructureObject*>{a, b, c}));

    std::vector<StructureObject*> forward, backward;
    // The marker is tested before each step, because asking it for a neighbour throws. Both
    // directions end at the same marker, so one condition serves both loops.
    for (VirtualLanguageObject* v = list->getFirst(); !v->isEOLObject(); v = v->getSuccessor())
        forward.push_back(v);
    for (VirtualLanguageObject* v = c; !v->isEOLObject(); v = v->getPredecessor())
        backward.push_back(v);
    EXPECT_EQ(forward, (std::vector<StructureObject*>{a, b, c}));
    EXPECT_EQ(backward, (std::vector<StructureObject*>{c, b, a}));
    EXPECT_EQ(a->getPredecessor(), list->getEOL());
    EXPECT_EQ(c->getSuccessor(), list->getEOL());
}

TEST_F(ListTest, PositionErrors)
{
    MEFrame* frame = new MEFrame();
    AggregateRelation* list = frame->getAttr_components();
    EOLObject* eol = list->getEOL();
    // Stays without a list through the whole table, and is also the non-member that the last two
    // rows look for.
    MEParagraph* loose = new MEParagraph();
    struct Case {
        char const* name;
        std::function<void()> op;
        char const* expected;
    };
    // The same failure has two texts. Asking a loose node fails because it has no list, while
    // asking a list about a foreign node fails in the search for the element.
    Case const cases[] = {
        {"marker successor", [&] { eol->getSuccessor(); }, "EOLObject: getSuccessor called"},
        {"marker predecessor", [&] { eol->getPredecessor(); }, "EOLObject: getPredecessor called"},
        {"successor in no list", [&] { loose->getSuccessor(); }, "Can't get successor"},
        {"predecessor in no list", [&] { loose->getPredecessor(); }, "Can't get predecessor"},
        {"extract in no list", [&] { loose->extract(); }, "Node is not extractable"},
        {"insert before element in no list", [&] { loose->insertBefore(new MEParagraph()); }, "Cant't insert before"},
        {"find a non-member", [&] { list->getSuccessor(loose); }, "Can't find element!"},
        {"insert before a non-member", [&] { list->insertBefore(new MEParagraph(), loose); }, "Can't find element!"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(thrown(c.op), c.expected) << c.name;
    // None of the refused calls has put the node into a list.
    EXPECT_FALSE(loose->canExtract());
    EXPECT_EQ(eol->getInfo().getStringRep(), std::string("not implemented"));
    EXPECT_STREQ(eol->getClassName(), "EOLObject");
}

TEST_F(ListTest, ExtractUnlinksAndKeepsTheElement)
{
    Model m;
    MEHeading* h2 = new MEHeading();
    // A second member, so that the list is not empty after the extraction and its new first member
    // can be checked.
    m.components()->insertAtEnd(h2);
    MEWebPage* other = new MEWebPage();
    // A reference from outside the tree, to show that extraction does not touch it.
    other->getAttr_styleSheetBlock()->setRefValue(m.para);
    ChangeHandler* listHandler = new ChangeHandler(VLValue("lappend ::trace list"));
    ChangeHandler* ownHandler = new ChangeHandler(VLValue("lappend ::trace own"));
    ChangeHandler* pageHandler = new ChangeHandler(VLValue("lappend ::trace page"));
    m.components()->addChangeHandler(listHandler);
    m.para->addChangeHandler(ownHandler);
    m.page->addChangeHandler(pageHandler);
    tcl("set ::trace {}");

    m.para->extract();
    EXPECT_EQ(m.para->getParent(), nullptr);
    EXPECT_FALSE(m.para->canExtract());
    // The walk starts at the list and not at the element taken out, so own is missing. It then
    // climbs through frame and the page's frame list to the page.
    EXPECT_EQ(trace(), "list page");
    EXPECT_EQ(members(m.components()), std::vector<StructureObject*>{h2});
    EXPECT_EQ(h2->getPredecessor(), m.components()->getEOL());
    EXPECT_EQ(other->getAttr_styleSheetBlock()->getRefValue(), m.para);
    // The element keeps its record of who refers to it, matching the reference that still points
    // to it above.
    EXPECT_EQ(m.para->getReferers().size(), 1u);

    // It can go back, into the same list, before the remaining member.
    h2->insertBefore(m.para);
    EXPECT_EQ(members(m.components()), (std::vector<StructureObject*>{m.para, h2}));
    h2->extract();
    m.para->extract();
    // With both members gone the list is back in its starting state, its marker first.
    EXPECT_EQ(m.components()->getFirst(), m.components()->getEOL());
}

TEST_F(ListTest, MultiplicitiesAreDataOnly)
{
    struct Case {
        char kind;
        bool maxOne, minOne, minProcessorOne;
    };
    // The signs ! and % differ only in the plain minimum: ! answers false there but true for the
    // processor minimum. With ? both minimums are false, and * has no limit of one in either
    // direction.
    Case const cases[] = {
        {'%', true, true, true}, {'!', true, false, true}, {'?', true, false, false}, {'*', false, false, false}};
    for (Case const& c : cases) {
        // Built directly so that the sign can be chosen; the generated accessors come with a fixed
        // one.
        AggregateRelation* list = new AggregateRelation(new MEFrame(), "x", MEComponent::TYPE_ID, c.kind);
        EXPECT_EQ(list->maxMultiplicityIsOne(), c.maxOne) << c.kind;
        EXPECT_EQ(list->minMultiplicityIsOne(), c.minOne) << c.kind;
        EXPECT_EQ(list->minProcessorMultiplicityIsOne(), c.minProcessorOne) << c.kind;
    }
    // A '%' list takes a second member.
    MEWebPage* page = new MEWebPage();
    AggregateRelation* frames = page->getAttr_frame();
    EXPECT_EQ(frames->getMultiplicityKind(), '%');
    frames->insertAtEnd(new MEFrame());
    frames->insertAtEnd(new MEFrame());
    EXPECT_EQ(frames->getSubElements().getLength(), 2);
}

TEST_F(ListTest, AncestorsAndRoot)
{
    Model m;
    EXPECT_TRUE(m.root->isAncestorOf(m.para));
    // A node counts as its own ancestor, which callers must allow for. Null is accepted as
    // argument and gives false.
    EXPECT_TRUE(m.para->isAncestorOf(m.para));
    EXPECT_FALSE(m.para->isAncestorOf(m.root));
    EXPECT_FALSE(m.root->isAncestorOf(nullptr));
    // Lists are steps of the chain like elements, so a list is an ancestor of its members.
    EXPECT_TRUE(m.components()->isAncestorOf(m.para));
    EXPECT_EQ(m.para->getRoot(), m.root);
    EXPECT_EQ(m.root->getRoot(), m.root);
    EXPECT_EQ(m.components()->getParent(), m.frame);
    EXPECT_EQ(m.frame->getParent(), m.page->getAttr_frame());
}
