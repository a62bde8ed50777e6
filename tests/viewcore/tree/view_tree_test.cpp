// View trees: the grammar tables against the views' totals and the
// generator's element rules against their slots, the list and coercion
// families on the real grammars, the deadly reports, trees built
// from models (with the builders' departures), the store across runs and
// the guard against a start during a run.
#include "codegen/codeGen_constructors.gen.h"
#include "codegen/codeGen_nodes.gen.h"
#include "model/element_types.h"
#include "model/elements.gen.h"
#include "test_interp.h"
#include "tests/model/model_test_util.h"
#include "tests/viewcore/model_fixture.h"
#include "tree_dump.h"
#include "viewcore/tree/shared_constructors.gen.h"
#include "viewcore/tree/evaluator.h"
#include "viewcore/tree/view_run.h"
#include "views/root/rootView_constructors.gen.h"
#include "views/root/rootView_nodes.gen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using viewtest::add;
using viewtest::dump;

namespace {

// Tests view trees in layers: first the shared rule and symbol tables, then the constructors that
// join, close and coerce nodes, then trees built from model elements, and last whole view runs.
// The table tests walk RULES, SYMBOL_NAMES and LHSMAP by number and compare them with pinned
// values or with the model's attributes. The constructor tests put nodes together without a model,
// and a wrong child there ends the process, so those cases run as death tests. Failures of model
// code arrive as thrown VLString values instead, which modelThrown turns into text to compare. The
// run tests share the tree store and the mark of the running view, so a run has to end before the
// next one starts.
template <class F>
std::string modelThrown(F f)
{
    try {
        f();
    } catch (VLString const& e) {
        // The text is copied into the result before the caught exception goes away. Exceptions of
        // other types are not caught here and reach the test framework.
        return e.getStringRep();
    }
    // Reached only when f returned normally.
    return "";
}

// The comparison is cut off at the end of s, so a string shorter than the prefix is simply unequal
// and nothing is read past its end.
bool startsWith(std::string const& s, std::string const& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

struct Totals {
    // Keyed by the name of the kind. A kind without rules gets no entry, so the pinned maps leave
    // such kinds out instead of listing a zero.
    std::map<std::string, int> rules;
    int symbols = 0;
};

// The rules and symbols of one view, counted by kind from the shared tables.
Totals totalsOf(std::string const& view)
{
    // Indexed by the numeric value of RuleKind, so the names must stand in the order of its
    // enumerators. A kind inserted there needs its name at the same place here.
    static char const* const kindNames[] = {"unused", "element", "leaf", "grouped", "owner",
                                            "chain",  "cell",    "end",  "root",    "empty"};
    Totals t;
    for (int r = 0; r < RULE_COUNT; ++r) {
        vt::RuleInfo const& info = vt::RULES[r];
        std::string name = info.name;
        std::string lhs = vt::SYMBOL_NAMES[LHSMAP[r]];
        // Most rules carry their view in their name, with the underscore marking where the view's
        // name ends. Chain rules are called rule_N and are assigned by the symbol they derive:
        // rule_137 derives rootView_WebApplication_webZone and so counts for rootView.
        bool mine = startsWith(name, "p" + view + "_") || startsWith(name, "LST_" + view + "_") ||
                    startsWith(name, "LST_0p" + view + "_") || name == "pVIEWROOT_" + view ||
                    (info.kind == vt::RuleKind::chain && startsWith(lhs, view + "_"));
        if (mine)
            ++t.rules[kindNames[static_cast<int>(info.kind)]];
    }
    // Slots, elements and lists count for the view. VIEWROOT begins with no view's name and is
    // therefore in no view's total.
    for (int s = 0; s < SYMBOL_COUNT; ++s) {
        std::string name = vt::SYMBOL_NAMES[s];
        if (startsWith(name, view + "_") || startsWith(name, "LST_" + view + "_"))
            ++t.symbols;
    }
    return t;
}

// The totals of each view's grammar table, pinned so that an edit that
// loses or doubles a rule shows. A new attribute a view builds a node for
// adds its leaf there ("A new attribute of an element type" in
// docs/developing.md).
char const* const GRAMMAR_PINNED = "pinned: the rules of the view's grammar table; a new attribute's leaf raises this "
                                   "(docs/developing.md, \"A new attribute of an element type\")";

TEST(GrammarTest, TotalsOfEveryView)
{
    using Kinds = std::map<std::string, int>;
    // The symbols follow from the rules. For metaInformation, 2 elements, 8 leaves, 1 owner and 1
    // list make 12. Cells and ends derive the same list symbol and add none of their own, so an
    // added leaf raises both the leaf count and the symbol count by one.
    struct {
        char const* view;
        Kinds rules;
        int symbols;
    } const cases[] = {
        {"rootView", {{"element", 74}, {"leaf", 130}, {"owner", 42}, {"chain", 15}, {"cell", 85}, {"end", 42}, {"root", 1}}, 303},
        {"codeGen", {{"element", 92}, {"leaf", 165}, {"owner", 48}, {"chain", 122}, {"cell", 76}, {"end", 48}, {"root", 1}}, 385},
        {"webPageView",
         {{"element", 41}, {"leaf", 78}, {"owner", 16}, {"grouped", 1}, {"chain", 7}, {"cell", 42}, {"end", 16}, {"root", 1}},
         159},
        {"globalFrameView",
         {{"element", 31}, {"leaf", 65}, {"owner", 15}, {"grouped", 1}, {"chain", 6}, {"cell", 38}, {"end", 15}, {"root", 1}},
         133},
        {"dataBaseView", {{"element", 28}, {"leaf", 66}, {"owner", 22}, {"grouped", 8}, {"cell", 89}, {"end", 22}, {"root", 1}}, 146},
        {"webActionView", {{"element", 19}, {"leaf", 25}, {"owner", 9}, {"chain", 1}, {"cell", 22}, {"end", 9}, {"root", 1}}, 63},
        {"stylesheetView", {{"element", 12}, {"leaf", 15}, {"owner", 5}, {"cell", 12}, {"end", 5}, {"root", 1}}, 37},
        {"sspDlg", {{"element", 9}, {"leaf", 12}, {"owner", 1}, {"cell", 8}, {"end", 1}, {"root", 1}}, 23},
        {"fcDlg", {{"element", 2}, {"leaf", 3}, {"owner", 1}, {"cell", 1}, {"end", 1}, {"root", 1}}, 7},
        {"metaInformation", {{"element", 2}, {"leaf", 8}, {"owner", 1}, {"cell", 1}, {"end", 1}, {"root", 1}}, 12},
        {"navigationBarView", {{"element", 2}, {"leaf", 3}, {"owner", 1}, {"cell", 1}, {"end", 1}, {"root", 1}}, 7},
    };
    // The expectations do not stop the loop, so one run reports every view whose totals moved.
    for (auto const& c : cases) {
        Totals t = totalsOf(c.view);
        EXPECT_EQ(t.rules, c.rules) << c.view << ": " << GRAMMAR_PINNED;
        EXPECT_EQ(t.symbols, c.symbols) << c.view << ": " << GRAMMAR_PINNED;
    }
}

// All views together fill the numbering: every rule and every symbol
// number is used, each by exactly one view (names are unique by generation).
TEST(GrammarTest, ViewsFillTheSharedNumbering)
{
    for (int r = 0; r < RULE_COUNT; ++r)
        EXPECT_NE(vt::RULES[r].kind, vt::RuleKind::unused) << "rule " << r;
    for (int s = 0; s < SYMBOL_COUNT; ++s)
        EXPECT_STRNE(vt::SYMBOL_NAMES[s], "") << "symbol " << s;
}

TEST(GrammarTest, FixedNumbers)
{
    // Ties a rule's number to its name and to the symbol it derives, across tables that are all
    // indexed by that number. Three of these rules derive VIEWROOT: the tops of two views and
    // pEmpty.
    struct {
        int rule;
        char const* name;
        char const* lhs;
    } const cases[] = {
        {0, "LST_0prootView_SubWebZone_webTargets", "LST_rootView_SubWebZone_webTargets"},
        {14, "prootView_WebPage", "rootView_WebPage"},
        {156, "rule_137", "rootView_WebApplication_webZone"},
        {1289, "prootView_Root", "rootView_Root"},
        {1393, "pVIEWROOT_rootView", "VIEWROOT"},
        {1115, "rule_31", "codeGen_BinaryExpression_leftOperand"},
        {426, "rule_107", "codeGen_Root_webApp"},
        {1560, "pcodeGen_Root", "codeGen_Root"},
        {1750, "pVIEWROOT_codeGen", "VIEWROOT"},
        {1751, "pEmpty", "VIEWROOT"},
    };
    for (auto const& c : cases) {
        EXPECT_STREQ(vt::RULES[c.rule].name, c.name) << c.rule;
        EXPECT_STREQ(vt::SYMBOL_NAMES[LHSMAP[c.rule]], c.lhs) << c.rule;
    }
    // The named constants are compared with literal numbers, because a comparison with another
    // generated table would not notice that both had been renumbered together.
    EXPECT_EQ(SYM_rootView_Root, 603);
    EXPECT_EQ(SYM_rootView_WebPage, 773);
    EXPECT_EQ(SYM_LST_rootView_RootWebZone_webTargets, 1223);
    EXPECT_EQ(SYM_LST_codeGen_DataSourceDB_columns, 1115);
    EXPECT_EQ(SYM_codeGen_Root, 1);
}

// Every rule's symbols share one visit count; lists have one end.
TEST(GrammarTest, RulesOfOneSymbolShareTheirVisits)
{
    // From a symbol to the visit count of the first rule found for it.
    std::map<int, int> visits;
    for (int r = 0; r < RULE_COUNT; ++r) {
        // Unused rules and rules deriving symbol 0 take no part in the comparison.
        if (vt::RULES[r].kind == vt::RuleKind::unused || LHSMAP[r] == 0)
            continue;
        // An existing entry is left as it is, so the first rule of a symbol sets the count and
        // later ones are measured against it.
        auto it = visits.emplace(LHSMAP[r], vt::visitsOfRule(r)).first;
        EXPECT_EQ(it->second, vt::visitsOfRule(r)) << vt::RULES[r].name;
    }
    // A list's end rule must derive the list's own symbol, or an end node would not fit where the
    // rest of a list is expected.
    for (int l = 0; l < vt::LIST_COUNT; ++l)
        EXPECT_EQ(LHSMAP[vt::LISTS[l].endRule], vt::LISTS[l].symbol);
}

// The names of a rule's right-hand symbols, in child order.
std::vector<std::string> rhsNames(vt::RuleInfo const& info)
{
    std::vector<std::string> names;
    for (int i = 0; i < info.rhsCount; ++i)
        names.push_back(vt::SYMBOL_NAMES[info.rhs[i]]);
    return names;
}

// The roles of a new element of the type, in attribute order (its
// supertype's first).
std::vector<std::string> rolesOf(char const* type)
{
    LanguageElementTypeEntry const* entry = findLanguageElementType(type);
    // An unknown type answers one telling entry instead of dereferencing null. The caller's
    // comparison then fails and prints the type's name.
    if (!entry)
        return {"(no type " + std::string(type) + ")"};
    return modeltest::roles(entry->create());
}

// Each element rule of the code generator holds one child per attribute of
// its element type, in attribute order, so that _descN is the N-th slot:
// a leaf for a value or reference, a chain for a required single child, a
// list owner for a list.
TEST(GrammarTest, GeneratorElementsHaveAChildPerSlotInOrder)
{
    // Filled from all rules before the second loop looks slots up, since a slot's rule may have a
    // higher number than the element rule using it.
    std::map<int, std::string> slotKind;  // symbol -> kind of the rules deriving it
    for (int r = 0; r < RULE_COUNT; ++r) {
        vt::RuleKind k = vt::RULES[r].kind;
        // The first rule of a symbol decides. That is enough for slots with several chain rules,
        // as each of them says "one". Other kinds become "?", which would show up as an unexpected
        // key in the final comparison.
        slotKind.emplace(LHSMAP[r], k == vt::RuleKind::leaf    ? "leaf"
                                    : k == vt::RuleKind::owner ? "list"
                                    : k == vt::RuleKind::chain ? "one"
                                                               : "?");
    }
    int elements = 0, children = 0;
    std::map<std::string, int> kinds;
    for (int r = 0; r < RULE_COUNT; ++r) {
        vt::RuleInfo const& info = vt::RULES[r];
        if (info.kind != vt::RuleKind::element || !startsWith(info.name, "pcodeGen_"))
            continue;
        ++elements;
        // Skips the prefix that was checked just above, so pcodeGen_DBColumn leaves DBColumn.
        std::string type = info.name + std::strlen("pcodeGen_");
        std::vector<std::string> expected;
        // Builds the symbol names the rule ought to have from the model alone. DBColumn with the
        // roles name and type gives codeGen_DBColumn_name and codeGen_DBColumn_type.
        for (std::string const& role : rolesOf(type.c_str()))
            expected.push_back("codeGen_" + type + "_" + role);
        EXPECT_EQ(rhsNames(info), expected) << info.name;
        children += info.rhsCount;
        // Sorts the children by what derives them. A symbol is counted each time it occurs on a
        // right-hand side.
        for (int i = 0; i < info.rhsCount; ++i)
            ++kinds[slotKind[info.rhs[i]]];
    }
    // These figures agree with codeGen's row in the totals: 92 elements, 165 leaves and 48 owners.
    // Its 122 chain rules serve just 32 slots, because a slot has one chain rule for each kind of
    // node it accepts, and 165 + 48 + 32 gives the 245 children.
    EXPECT_EQ(elements, 92) << GRAMMAR_PINNED;
    EXPECT_EQ(children, 245) << GRAMMAR_PINNED;
    std::map<std::string, int> const expectedKinds = {{"leaf", 165}, {"list", 48}, {"one", 32}};
    EXPECT_EQ(kinds, expectedKinds) << GRAMMAR_PINNED;
}

// Rows of the generator's element rules as fixed: number and children in
// order, independent of the model's attribute order (the limited data
// source's "Souce" included).
TEST(GrammarTest, GeneratorElementRulesAsFixed)
{
    // Written out by hand, so that a change which moves the model's attributes and the grammar
    // together, and so passes the comparison with the model, still fails here.
    struct {
        int rule;
        char const* type;
        char const* children;
    } const cases[] = {
        {1745, "DataBase",
         "name userName userPassword hostName port dataBaseType dataSources dataSourceModifications setSize modifySetSize"},
        {1732, "DBString", ""},
        {1712, "LimitDataSource", "name position sourceDataSouce minRow maxRow formalParameters"},
        {1707, "BinaryExpression", "leftOperand rightOperand operator"},
        {1684, "DataSourceInsert", "targetDataSource formalParams name position values"},
        {1628, "FormularSelectElement", "name label description pvalue condition options size multiple"},
        {1566, "TableColumn", ""},
        {803, "WebApplication", "name webZone navigationBar styleSheet frames meta database roles linksExtern imagePath"},
        {232, "SubWebZone", "name webTargets errorLink globalparams roles setSize position"},
    };
    for (auto const& c : cases) {
        vt::RuleInfo const& info = vt::RULES[c.rule];
        EXPECT_EQ(info.name, "pcodeGen_" + std::string(c.type)) << c.rule;
        EXPECT_EQ(info.kind, vt::RuleKind::element) << c.rule;
        std::vector<std::string> expected;
        std::istringstream roles(c.children);
        // Splits at blanks and puts the type in front: "leftOperand rightOperand operator" becomes
        // three symbols starting with codeGen_BinaryExpression_.
        for (std::string role; roles >> role;)
            expected.push_back("codeGen_" + std::string(c.type) + "_" + role);
        EXPECT_EQ(rhsNames(info), expected) << c.type;
    }
}

// ---- constructor families -----------------------------------------------

NODEPTR textFragment() { return MkprootView_TextFragment(nullptr, 0, MkprootView_TextFragment_link(nullptr), MkprootView_TextFragment_value(nullptr)); }
// Made by constructors alone, with no model element behind it. The list tests use it as a valid
// member, others as a node of the wrong kind.
NODEPTR heading()
{
    return MkprootView_Heading(nullptr, 0, MkprootView_Heading_styleSheetBlock(nullptr), MkprootView_Heading_text(nullptr),
                               MkprootView_Heading_level(nullptr));
}

// The rules of the elements of a closed list, in order.
std::vector<int> members(NODEPTR owner)
{
    // Expects an owner as close returns it. A bare partial list has no owner node, and its first
    // child would be misread here.
    std::vector<int> result;
    NODEPTR c = static_cast<_TPprootView_Frame_components*>(owner)->_desc1;
    // A cell holds its element in _desc1 and the rest of the list in _desc2. The end node has null
    // in both, so a null _desc1 stops the walk.
    while (static_cast<vt::ListNode*>(c)->_desc1) {
        auto* cell = static_cast<vt::ListNode*>(c);
        result.push_back(cell->_desc1->_prod);
        c = cell->_desc2;
    }
    // The walk must have stopped at this list's own end node, not at a damaged cell or at the end
    // of another list.
    EXPECT_EQ(c->_prod, RULE_LST_0prootView_Frame_components);
    EXPECT_EQ(static_cast<vt::ListNode*>(c)->_desc2, nullptr);
    return result;
}

// Joins two parts into a partial list that has no owner yet. Either side may be null, a single
// member or a partial list.
NODEPTR join(NODEPTR l, NODEPTR r) { return Mk2prootView_Frame_components(nullptr, l, r); }
// Puts the owner node around a partial list. Null gives an owner with an empty list, and a single
// member gets its cell at this point.
NODEPTR close(NODEPTR l) { return MkprootView_Frame_components(nullptr, l); }

TEST(ConstructorTest, ListsKeepTheOrderOfJoining)
{
    int const H = RULE_prootView_Heading, T = RULE_prootView_Table;
    // This one node goes into two of the lists below, while each call of heading() makes a new
    // one. The table's different rule number makes its position visible.
    NODEPTR table = MkprootView_Table(nullptr, 0, MkprootView_Table_styleSheetBlock(nullptr),
                                      MkprootView_Table_rows(nullptr, nullptr), MkprootView_Table_columns(nullptr, nullptr));
    EXPECT_EQ(members(close(nullptr)), std::vector<int>{});
    NODEPTR one = join(nullptr, heading());
    EXPECT_EQ(one->_prod, H);  // one member: the bare tree until the owner wraps it
    EXPECT_EQ(members(close(one)), std::vector<int>{H});
    // The inner join gives heading and table, and the outer one appends the second heading behind
    // them, hence H, T, H.
    EXPECT_EQ(members(close(join(join(heading(), table), heading()))), (std::vector<int>{H, T, H}));
    // Two partial lists: the left one's cells first.
    NODEPTR left = join(heading(), heading());
    // Here both sides already have cells. Joining H, H with T, H has to give H, H, T, H, so the
    // right list must be hung behind the last cell of the left one.
    NODEPTR right = join(table, heading());
    EXPECT_EQ(members(close(join(left, right))), (std::vector<int>{H, H, T, H}));
    // A null tree joined in leaves the list as it was.
    NODEPTR l = join(heading(), heading());
    // The very same pointer is expected, not just an equal list: joining null builds no new node.
    EXPECT_EQ(join(l, nullptr), l);
    EXPECT_EQ(join(nullptr, nullptr), nullptr);
}

TEST(ConstructorTest, CoercionsWrapThroughChainRules)
{
    NODEPTR zone = MkprootView_RootWebZone(nullptr, 0, MkprootView_RootWebZone_webTargets(nullptr, nullptr),
                                           MkprootView_RootWebZone_errorLink(nullptr), MkprootView_RootWebZone_roles(nullptr, nullptr),
                                           MkprootView_RootWebZone_setSize(nullptr));
    // The zone's own symbol is not that of the slot, so the coercion puts a rule_137 node on top
    // and keeps the zone as its child.
    NODEPTR slot = MkrootView_WebApplication_webZone(nullptr, zone);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->_prod, RULE_rule_137);
    EXPECT_EQ(static_cast<_TPrule_137*>(slot)->_desc1, zone);
    EXPECT_EQ(MkrootView_WebApplication_webZone(nullptr, slot), slot);  // already the symbol
    // A coercion answers null both for null and for a node that does not fit, without a report.
    // Ending the process is left to the rule constructors, as the death tests show.
    EXPECT_EQ(MkrootView_WebApplication_webZone(nullptr, nullptr), nullptr);
    EXPECT_EQ(MkrootView_WebApplication_webZone(nullptr, heading()), nullptr);
    // A slot with several kinds picks the chain rule of the node's kind.
    NODEPTR dbInt = MkpcodeGen_DBInteger(nullptr, 0);
    // This slot accepts more than one kind of type node. For a DBInteger the coercion must choose
    // rule_8, and the node it was given decides that.
    NODEPTR type = MkcodeGen_DBColumn_type(nullptr, dbInt);
    ASSERT_NE(type, nullptr);
    EXPECT_STREQ(vt::RULES[type->_prod].name, "rule_8");
    EXPECT_EQ(MkpEmpty(nullptr)->_prod, 1751);
}

// ---- deadly reports ------------------------------------------------------

struct Deadly {
    char const* what;
    // A plain function pointer, so the lambdas in the table can capture nothing and build their
    // nodes themselves.
    void (*make)();
    char const* text;
};

std::string anchored(char const* text)
{
    // Anchored at both ends, because a death test otherwise accepts its pattern anywhere in the
    // error output. With the anchors, a second report or other output makes the case fail.
    std::string re = "^\"\\.\", line 0:0 DEADLY: ";
    for (char const* p = text; *p; ++p) {
        // Escapes what a regular expression would interpret, so that "no. 1" becomes "no\. 1" and
        // matches a real dot only.
        if (std::string("\\^$.|?*+()[]{}").find(*p) != std::string::npos)
            re += '\\';
        re += *p;
    }
    return re + "\n$";
}

using ConstructorDeathTest = testing::Test;

TEST(ConstructorDeathTest, WrongTreesEndTheProcess)
{
    // In this style the child process starts the test program afresh and runs forward to the one
    // death statement, instead of continuing from a fork of the current process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Subtrees are numbered from 1, and the report names the first one that does not fit. In the
    // DataBase case the name leaf is right as no. 1 and wrong as no. 2, and the nulls behind it
    // are never reported because the process has ended. Null counts as a wrong child as well, as
    // the DBColumn case shows.
    Deadly const cases[] = {
        {"wrong child", [] { MkpcodeGen_DataSourceDB(nullptr, 0, MkpcodeGen_DBString(nullptr, 0), nullptr, nullptr); },
         "RULE pcodeGen_DataSourceDB: root of subtree no. 1 can not be made a codeGen_DataSourceDB_name node "},
        {"first wrong child only",
         [] { MkprootView_TextFragment(nullptr, 0, MkprootView_TextFragment_link(nullptr), heading()); },
         "RULE prootView_TextFragment: root of subtree no. 2 can not be made a rootView_TextFragment_value node "},
        {"wrong chain child", [] { Mkrule_136(nullptr, heading()); },
         "RULE rule_136: root of subtree no. 1 can not be made a rootView_WebApplication node "},
        {"wrong view root", [] { MkpVIEWROOT_rootView(nullptr, heading()); },
         "RULE pVIEWROOT_rootView: root of subtree no. 1 can not be made a rootView_Root node "},
        {"wrong list element", [] { join(heading(), textFragment()); },
         "a prootView_Frame_components list element node can not be generated "},
        {"wrong single member", [] { close(textFragment()); },
         "a prootView_Frame_components list element node can not be generated "},
        {"a frame as success page",
         [] {
             // The frame is complete in itself, so the report can come only from its use as the
             // third child. The nulls behind it are not reached.
             NODEPTR frame = MkprootView_Frame(nullptr, 0, close(nullptr), MkprootView_Frame_styleSheetBlock(nullptr));
             MkprootView_WebAction(nullptr, 0, MkprootView_WebAction_name(nullptr),
                                   MkprootView_WebAction_formalParameter(nullptr, nullptr), frame, nullptr, nullptr);
         },
         "RULE prootView_WebAction: root of subtree no. 3 can not be made a rootView_WebAction_successpage node "},
        {"a leaf in the wrong slot",
         [] {
             MkprootView_Heading(nullptr, 0, MkprootView_Heading_styleSheetBlock(nullptr),
                                 MkprootView_Heading_styleSheetBlock(nullptr), MkprootView_Heading_level(nullptr));
         },
         "RULE prootView_Heading: root of subtree no. 2 can not be made a rootView_Heading_text node "},
        {"a database's name leaf as its user name",
         [] {
             MkpcodeGen_DataBase(nullptr, 0, MkpcodeGen_DataBase_name(nullptr), MkpcodeGen_DataBase_name(nullptr), nullptr,
                                 nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
         },
         "RULE pcodeGen_DataBase: root of subtree no. 2 can not be made a codeGen_DataBase_userName node "},
        {"a null child", [] { MkpcodeGen_DBColumn(nullptr, 0, MkpcodeGen_DBColumn_name(nullptr), nullptr); },
         "RULE pcodeGen_DBColumn: root of subtree no. 2 can not be made a codeGen_DBColumn_type node "},
        {"a page as form element",
         [] {
             auto* page = new MEWebPage();
             // The generator requires a page's frame. Without one, building the page's tree would
             // throw before the list function is called.
             page->getAttr_frame()->insertAtEnd(new MEFrame());
             _ElempcodeGen_Formular_elements(nullptr, page->getTreeNode_codeGen());
         },
         "a pcodeGen_Formular_elements list element node can not be generated "},
    };
    // The report must end the process through an exit with status 1; death by a signal would not
    // pass. The label tells which case failed.
    for (auto const& c : cases)
        EXPECT_EXIT(c.make(), testing::ExitedWithCode(1), anchored(c.text)) << c.what;
}

// ---- trees from models ---------------------------------------------------

TEST(BuilderTest, FormalParameterHasItsKeywordBetweenTheAttributes)
{
    auto* param = new MEWebNodeFormalParam();
    add(param->getAttr_type(), new MEDBString());
    // In this view the parameter's type is a list with a cell and an end. In the generator's view
    // the same attribute is a required single child, shown as rule_105 in the next test.
    EXPECT_EQ(dump(param->getTreeNode_rootView()),
              "prootView_WebNodeFormalParam\n"
              "  prootView_WebNodeFormalParam_name\n"
              "  prootView_WebNodeFormalParam_keyword1\n"
              "  prootView_WebNodeFormalParam_type\n"
              "    LST_rootView_DBStringprootView_WebNodeFormalParam_type\n"
              "      prootView_DBString\n"
              "        prootView_DBString_keyword1\n"
              "      LST_0prootView_WebNodeFormalParam_type\n");
    // Elements whose rule has no children here: the dump is the single line of the node itself.
    EXPECT_EQ(dump((new MEDataBase())->getTreeNode_rootView()), "prootView_DataBase\n");
    EXPECT_EQ(dump((new MEDBBlob())->getTreeNode_codeGen()), "pcodeGen_DBBlob\n");
}

TEST(BuilderTest, RequiredChildIsTheFirstMemberThroughItsChainRule)
{
    auto* page = new MEWebPage();
    // add answers the element it appended, so the frame and the parameter can be filled further.
    auto* frame = add(page->getAttr_frame(), new MEFrame());
    add(page->getAttr_frame(), new MEFrame());  // a second frame is not looked at
    add(frame->getAttr_components(), new MEHeading());
    auto* param = add(page->getAttr_formalParameter(), new MEWebNodeFormalParam());
    add(param->getAttr_type(), new MEDBString());
    // rule_105 and rule_113 stand where the parameter's type and the page's frame belong. Lists
    // show cells and an end node instead, and the one frame in the dump is the first, recognisable
    // by its heading.
    EXPECT_EQ(dump(page->getTreeNode_codeGen()),
              "pcodeGen_WebPage\n"
              "  pcodeGen_WebPage_name\n"
              "  pcodeGen_WebPage_formalParameter\n"
              "    LST_codeGen_WebNodeFormalParampcodeGen_WebPage_formalParameter\n"
              "      pcodeGen_WebNodeFormalParam\n"
              "        pcodeGen_WebNodeFormalParam_name\n"
              "        rule_105\n"
              "          pcodeGen_DBString\n"
              "      LST_0pcodeGen_WebPage_formalParameter\n"
              "  pcodeGen_WebPage_title\n"
              "  rule_113\n"
              "    pcodeGen_Frame\n"
              "      pcodeGen_Frame_components\n"
              "        LST_codeGen_HeadingpcodeGen_Frame_components\n"
              "          pcodeGen_Heading\n"
              "            pcodeGen_Heading_styleSheetBlock\n"
              "            pcodeGen_Heading_text\n"
              "            pcodeGen_Heading_level\n"
              "          LST_0pcodeGen_Frame_components\n"
              "      pcodeGen_Frame_styleSheetBlock\n"
              "  pcodeGen_WebPage_styleSheetBlock\n"
              "  pcodeGen_WebPage_position\n");
}

TEST(BuilderTest, ElementIsTheNodesTerminal)
{
    auto* cell = new METableCell();
    add(cell->getAttr_content(), new MEFrame());
    NODEPTR n = cell->getTreeNode_rootView();
    auto* node = static_cast<_TPprootView_TableCell*>(n);
    // The terminal holds the address of the Tclinter_Object part as an integer. The cast to that
    // base comes first because a base may lie at another address than the whole object, so a
    // reader has to cast back to the same base.
    EXPECT_EQ(node->_ATTERM_1, reinterpret_cast<std::intptr_t>(static_cast<Tclinter_Object*>(cell)));
    // The second child is the content slot, and the root view's chain rule for a frame there is
    // rule_135. The number differs from view to view.
    EXPECT_EQ(node->_desc2->_prod, RULE_rule_135);
}

TEST(BuilderTest, FailuresThrowWithTheirTexts)
{
    // The page has no frame, which the root view requires.
    auto* page = new MEWebPage();
    EXPECT_EQ(modelThrown([&] { page->getTreeNode_rootView(); }), "Required subelement is missing");
    auto* frame = new MEFrame();
    // A plain component can be put into the list, but the generator has no tree for that type. The
    // text names both the type and the view.
    add(frame->getAttr_components(), new MEComponent());
    EXPECT_EQ(modelThrown([&] { frame->getTreeNode_codeGen(); }),
              "No view tree for an element of type Component in the view codeGen");
}

// ---- runs ------------------------------------------------------------------

// A complete application: every required child present.
MERoot* completeModel()
{
    auto* root = new MERoot();
    auto* app = add(root->getAttr_webApp(), new MEWebApplication());
    // The zone and the page are kept because each must be filled in turn: the page is an optional
    // list member, but once present it needs a frame of its own.
    auto* zone = add(app->getAttr_webZone(), new MERootWebZone());
    add(app->getAttr_navigationBar(), new MENavigationBar());
    add(app->getAttr_styleSheet(), new MEStyleSheet());
    add(app->getAttr_meta(), new MEMetaInformation());
    add(app->getAttr_database(), new MEDataBase());
    auto* page = add(zone->getAttr_webTargets(), new MEWebPage());
    add(page->getAttr_frame(), new MEFrame());
    return root;
}

TEST(ViewRunTest, StoreCarriesOverRunsOfEveryView)
{
    // The root view draws and the code generator asks through the scripts'
    // procedures, answered by the recording stand-in; with no output
    // directory the generator writes nothing.
    ASSERT_STREQ(vltest::eval("source [file join $::testSupportDir recorder.tcl]; set ::rec::outputDirectory {}"), "");
    MERoot* root = completeModel();
    root->startProcessor_rootView();
    // Measured after the run has ended: the trees stay in the store until a later run replaces
    // them.
    std::size_t rootBytes = vt::treeStoreBytes();
    EXPECT_GT(rootBytes, 0u);
    root->startProcessor_codeGen();
    std::size_t codeBytes = vt::treeStoreBytes();
    root->startProcessor_rootView();
    // Equality with the first run shows that a start empties the store. Had the trees piled up,
    // this figure would include the generator's bytes as well.
    EXPECT_EQ(vt::treeStoreBytes(), rootBytes);  // the earlier trees are gone
    root->startProcessor_codeGen();
    // The same holds in the other direction, so neither view leaves anything behind for the other.
    EXPECT_EQ(vt::treeStoreBytes(), codeBytes);
    EXPECT_EQ(vt::runningView(), nullptr);
}

TEST(ViewRunTest, SharedTopCoercionWrapsAViewsTopNode)
{
    NODEPTR tree = completeModel()->getTreeNode_rootView();
    // The shared coercion serves all views and chooses the top rule by the kind of node it gets. A
    // rootView_Root node therefore leads to pVIEWROOT_rootView.
    NODEPTR top = MkVIEWROOT(nullptr, tree);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->_prod, RULE_pVIEWROOT_rootView);
    EXPECT_EQ(MkVIEWROOT(nullptr, top), top);
    // A heading is a valid rootView node but no view's top, so the answer is null.
    EXPECT_EQ(MkVIEWROOT(nullptr, heading()), nullptr);
}

TEST(ViewRunTest, StartDuringARunFailsAndLeavesTheTreeInUse)
{
    MERoot* root = completeModel();
    // Marks the root view as running until the end of this test, without drawing anything. The
    // tree is built inside this scope, as it would be in a real run.
    vt::ViewRunScope outer("rootView");
    NODEPTR tree = root->getTreeNode_rootView();
    std::string before = dump(tree);
    EXPECT_EQ(modelThrown([&] { root->startProcessor_codeGen(); }),
              "Cannot start the view codeGen while the view rootView is running");
    // The dump reads every node again. A refused start that had already emptied the store would
    // show here, so the guard must act before the store is touched.
    EXPECT_EQ(dump(tree), before);
    EXPECT_STREQ(vt::runningView(), "rootView");
}

TEST(ViewRunTest, FailedBuildEndsTheRun)
{
    // The root view draws through the scripts' procedures: the recording
    // stand-in answers them.
    ASSERT_STREQ(vltest::eval("source [file join $::testSupportDir recorder.tcl]; ::rec::reset"), "");
    // The root has no application, so the build fails after the run has begun.
    auto* root = new MERoot();
    EXPECT_EQ(modelThrown([&] { root->startProcessor_rootView(); }), "Required subelement is missing");
    // The mark must be cleared on the way out of the exception as well, or every later start would
    // be refused.
    EXPECT_EQ(vt::runningView(), nullptr);
    EXPECT_STREQ(vltest::eval("llength $::rec::log"), "0");  // a refused tree draws nothing
    // A complete model now runs through, which shows that the failed run blocks nothing. The
    // recorded calls also prove that the recorder works, so the 0 above is meaningful.
    completeModel()->startProcessor_rootView();
    EXPECT_STRNE(vltest::eval("llength [::rec::calls ::vlDraw::createObject]"), "0");
}

}  // namespace
