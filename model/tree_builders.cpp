// List steps of the view-tree builders.
#include "model/tree_builders.h"

#include "model/relation_object.h"
#include "runtime/vl_value.h"
#include "viewcore/tree/constructors.h"
#include "viewcore/tree/view_stack.h"

#include <string>

namespace vt {

namespace {

// Every element is a GeneratedLanguageObject (LanguageObject is made only
// as one).
GeneratedLanguageObject* member(LanguageObject* position) { return static_cast<GeneratedLanguageObject*>(position); }

int buildDepth = 0;

// Out of line, so that a level's test inlines without the text's making.
[[noreturn, gnu::noinline, gnu::cold]] void nestedTooDeep()
{
    throw VLString(("The model is nested deeper than " + std::to_string(MAX_NESTING) + " levels").c_str());
}

// One level deeper while a member of a list is built.
struct BuildLevel {
    BuildLevel()
    {
        if (buildDepth >= MAX_NESTING)
            nestedTooDeep();
        checkViewStack(buildDepth);
        ++buildDepth;
    }
    ~BuildLevel() { --buildDepth; }
    BuildLevel(BuildLevel const&) = delete;
    BuildLevel& operator=(BuildLevel const&) = delete;
};

}  // namespace

NODEPTR buildRequired(AggregateRelation* list, TreeFn tree)
{
    LanguageObject* first = list->firstMember();
    if (!first)
        throw VLString("Required subelement is missing");
    BuildLevel level;
    return (member(first)->*tree)();
}

NODEPTR buildList(AggregateRelation* list, TreeFn tree, int listNo, OwnerFn own)
{
    NODEPTR head = nullptr;
    NODEPTR* link = &head;
    for (LanguageObject* p = list->firstMember(); p; p = p->nextInList()) {
        GeneratedLanguageObject* element = member(p);
        NODEPTR built;
        {
            BuildLevel level;
            built = (element->*tree)();
        }
        if (!built)
            continue;
        NODEPTR cell = listElement(nullptr, listNo, built);
        *link = cell;
        link = &static_cast<ListNode*>(cell)->_desc2;
    }
    *link = newNode<ListNode>(LISTS[listNo].endRule);
    return own(head);
}

}  // namespace vt
