// List steps of the view-tree builders.
#include "model/tree_builders.h"

#include "model/relation_object.h"
#include "runtime/vl_value.h"

namespace vt {

namespace {

GeneratedLanguageObject* member(VirtualLanguageObject* position)
{
    auto* element = dynamic_cast<GeneratedLanguageObject*>(position);
    if (!element)
        throw VLString("List member is not a model element");
    return element;
}

}  // namespace

NODEPTR buildRequired(AggregateRelation* list, TreeFn tree)
{
    VirtualLanguageObject* first = list->getFirst();
    if (first->isEOLObject())
        throw VLString("Required subelement is missing");
    return (member(first)->*tree)();
}

NODEPTR buildList(AggregateRelation* list, TreeFn tree, JoinFn join, CloseFn close)
{
    NODEPTR joined = nullptr;
    for (VirtualLanguageObject* p = list->getFirst(); !p->isEOLObject();) {
        GeneratedLanguageObject* element = member(p);
        joined = join(nullptr, joined, (element->*tree)());
        p = element->getSuccessor();
    }
    return close(nullptr, joined);
}

}  // namespace vt
