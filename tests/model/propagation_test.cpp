// Change propagation: handler order from the changed node to the root, the
// stop at a failing handler, and handlers added or removed during a walk.
#include "model_test_util.h"

using namespace modeltest;

namespace {

// Checks which change handlers run, and in what order, when a node changes. Handlers are Tcl
// scripts that append a name to ::trace, so the trace is the running order. A walk runs the
// handlers of the changed node and then those of each parent up to the root. Some scripts call
// back into C++ through commands that the tests register, to change nodes while a walk is under
// way.
class PropagationTest : public ModelTest {};

ChangeHandler* handler(char const* script) { return new ChangeHandler(VLValue(script)); }

}  // namespace

TEST_F(PropagationTest, RunsFromTheChangedNodeToTheRootInOrder)
{
    MEWebApplication* app = new MEWebApplication();
    MERootWebZone* zone = new MERootWebZone();
    app->getAttr_webZone()->insertAtEnd(zone);
    AggregateRelation* targets = zone->getAttr_webTargets();
    // Attached from the inside out, two on the first node: the trace must show the order of adding
    // within a node and the parent order between nodes.
    targets->addChangeHandler(handler("lappend ::trace H1"));
    targets->addChangeHandler(handler("lappend ::trace H2"));
    zone->addChangeHandler(handler("lappend ::trace H3"));
    app->getAttr_webZone()->addChangeHandler(handler("lappend ::trace H4"));
    app->addChangeHandler(handler("lappend ::trace H5"));

    // The insertion itself starts the walk, and it starts at the list, not at the new page.
    targets->insertAtEnd(new MEWebPage());
    EXPECT_EQ(trace(), "H1 H2 H3 H4 H5");

    // A value change starts at the attribute object.
    tcl("set ::trace {}");
    MEWebPage* page = dynamic_cast<MEWebPage*>(targets->getFirst());
    ASSERT_NE(page, nullptr);
    page->getAttr_title()->addChangeHandler(handler("lappend ::trace title"));
    page->getAttr_title()->setValue(VLValue("Start"));
    // The page has no handler and is passed over. From title the climb leads through the page to
    // its list, and from there the order is as before.
    EXPECT_EQ(trace(), "title H1 H2 H3 H4 H5");
}

TEST_F(PropagationTest, FailingHandlerStopsTheWalkAndKeepsTheChange)
{
    MEFrame* frame = new MEFrame();
    AggregateRelation* list = frame->getAttr_components();
    list->addChangeHandler(handler("lappend ::trace H1"));
    // Appends before it fails, so H2 is in the trace although the handler did not finish.
    list->addChangeHandler(handler("lappend ::trace H2; error {H2 failed}"));
    list->addChangeHandler(handler("lappend ::trace after"));
    frame->addChangeHandler(handler("lappend ::trace H3"));
    MEParagraph* p = new MEParagraph();
    EXPECT_EQ(thrown([&] { list->insertAtEnd(p); }), "Error while executing command: H2 failed");
    // The error ends the whole walk: neither the next handler of the same list nor that of the
    // parent runs.
    EXPECT_EQ(trace(), "H1 H2");
    // The element is linked before the handlers run, and their failure does not undo it. A caller
    // that catches the error finds the change made.
    EXPECT_EQ(p->getParent(), list);
    EXPECT_EQ(list->getFirst(), p);
}

TEST_F(PropagationTest, DuplicateHandlersRunTwiceAndLeaveTogether)
{
    MEHeading* heading = new MEHeading();
    ChangeHandler* h = handler("lappend ::trace h");
    heading->addChangeHandler(h);
    heading->addChangeHandler(h);
    heading->propagateChange();
    EXPECT_EQ(trace(), "h h");
    // One call removes both entries of the handler, not just the first.
    heading->removeChangeHandler(h);
    EXPECT_TRUE(heading->getChangeHandlers().empty());
    heading->removeChangeHandler(h);  // not there: nothing
    tcl("set ::trace {}");
    heading->propagateChange();
    EXPECT_EQ(trace(), "");
}

TEST_F(PropagationTest, HandlerListChangedDuringTheWalk)
{
    // The scripts reach the C++ objects through these test commands.
    static StructureObject* node;
    // Static, like node, because the lambda below must convert to a plain function pointer for Tcl
    // and so cannot capture locals.
    static ChangeHandler* registry[4];
    node = new MEHeading();
    // One function serves two commands: non-null client data means add, null means remove. The
    // script passes the index into registry.
    auto command = [](ClientData add, Tcl_Interp*, int, Tcl_Obj* const objv[]) -> int {
        int i = 0;
        Tcl_GetIntFromObj(nullptr, objv[1], &i);
        if (add)
            node->addChangeHandler(registry[i]);
        else
            node->removeChangeHandler(registry[i]);
        return TCL_OK;
    };
    Tcl_CreateObjCommand(TclInterp, "::modeltest::add", command, reinterpret_cast<ClientData>(1), nullptr);
    Tcl_CreateObjCommand(TclInterp, "::modeltest::remove", command, nullptr, nullptr);

    struct Case {
        char const* name;
        std::vector<char const*> scripts;  // handlers 0.. attached in this order
        char const* expected;
        char const* second;  // trace of a second propagation
    };
    // A handler removed before its turn does not run, and removal does not make the walk skip
    // another. One appended during the walk still runs in it. In the last row b adds d on each
    // run, so the second trace has d twice: once from the first walk, once from the second.
    std::vector<Case> const cases = {
        {"running handler removes itself",
         {"lappend ::trace a; ::modeltest::remove 0", "lappend ::trace b", "lappend ::trace c"}, "a b c", "b c"},
        {"removes a later one", {"lappend ::trace a; ::modeltest::remove 2", "lappend ::trace b", "lappend ::trace c"},
         "a b", "a b"},
        {"removes an earlier one", {"lappend ::trace a", "lappend ::trace b; ::modeltest::remove 0", "lappend ::trace c"},
         "a b c", "b c"},
        {"appends one", {"lappend ::trace a", "lappend ::trace b; ::modeltest::add 3", "lappend ::trace c",
                         "lappend ::trace d"},
         "a b c d", "a b c d d"},
    };
    for (Case const& c : cases) {
        // Loops over a copy, because each removal changes the list of the node.
        for (ChangeHandler* h : std::vector<ChangeHandler*>(node->getChangeHandlers()))
            node->removeChangeHandler(h);
        for (std::size_t i = 0; i < c.scripts.size(); ++i) {
            registry[i] = handler(c.scripts[i]);
            // The fourth handler is only put into the registry; the script of the last row
            // attaches it by index 3.
            if (i < 3)
                node->addChangeHandler(registry[i]);
        }
        tcl("set ::trace {}");
        node->propagateChange();
        EXPECT_EQ(trace(), c.expected) << c.name;
        // The second walk shows what the first left in the handler list.
        tcl("set ::trace {}");
        node->propagateChange();
        EXPECT_EQ(trace(), c.second) << c.name;
    }
}

TEST_F(PropagationTest, NestedPropagationRunsInsideTheOuterOne)
{
    static MEHeading* heading;
    heading = new MEHeading();
    auto command = [](ClientData, Tcl_Interp*, int, Tcl_Obj* const*) -> int {
        heading->getAttr_text()->setValue(VLValue("inner"));
        return TCL_OK;
    };
    Tcl_CreateObjCommand(TclInterp, "::modeltest::change", command, nullptr, nullptr);
    // The length test ends the recursion. At the first run the trace holds one name, so the inner
    // change is made. That change runs text, climbs to heading and runs outer again, now with
    // three names, and no further change follows.
    ChangeHandler* outer = handler("lappend ::trace outer; if {[llength $::trace] < 2} ::modeltest::change");
    heading->addChangeHandler(outer);
    heading->getAttr_text()->addChangeHandler(handler("lappend ::trace text"));
    heading->getAttr_level()->setValue(VLValue("2"));
    EXPECT_EQ(trace(), "outer text outer");
    EXPECT_EQ(text(heading->getAttr_text()->getValue()), "inner");
}

TEST_F(PropagationTest, WalkGoesOnWhileManyNodesGetTheirFirstHandler)
{
    // A handler's script gives thousands of other nodes their first handler
    // (the handler lists of all nodes grow meanwhile) and appends one more
    // to the running node: the walk runs the rest of its list and the new
    // one, and every node keeps its own list.
    static MEFrame* frame;
    static std::vector<MEHeading*> others;
    static ChangeHandler* late;
    frame = new MEFrame();
    // The vector is static and would keep its elements if the test ran again in the same process.
    others.clear();
    for (int i = 0; i < 5000; ++i)
        others.push_back(new MEHeading());
    late = handler("lappend ::trace late");
    auto command = [](ClientData, Tcl_Interp*, int, Tcl_Obj* const*) -> int {
        for (MEHeading* h : others)
            h->addChangeHandler(late);
        frame->addChangeHandler(late);
        return TCL_OK;
    };
    Tcl_CreateObjCommand(TclInterp, "::modeltest::spread", command, nullptr, nullptr);
    frame->addChangeHandler(handler("lappend ::trace a; ::modeltest::spread"));
    frame->addChangeHandler(handler("lappend ::trace b"));
    frame->propagateChange();
    // The new handler joins at the end of the running list, after b, although thousands of other
    // lists were created in between.
    EXPECT_EQ(trace(), "a b late");
    EXPECT_EQ(frame->getChangeHandlers().size(), 3u);
    // ASSERT stops at the first wrong list instead of reporting thousands of them.
    for (MEHeading* h : others)
        ASSERT_EQ(h->getChangeHandlers(), std::vector<ChangeHandler*>{late});
    tcl("set ::trace {}");
    others.back()->propagateChange();
    EXPECT_EQ(trace(), "late");
}
