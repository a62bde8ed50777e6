// The two list steps of the view-tree builders: the tree of a list's one
// required member, and a list joined member by member and closed. Every
// element of the model is reached through them, so they also keep the
// depth: a model nested deeper than MAX_NESTING fails the run.
#ifndef WEBVL_MODEL_TREE_BUILDERS_H
#define WEBVL_MODEL_TREE_BUILDERS_H

#include "model/language_object.h"
#include "runtime/message.h"

class AggregateRelation;

namespace vt {

// The deepest nesting of elements a view run takes: an element in a list
// of the root is at depth 1, its list's members at depth 2, and so on.
constexpr int MAX_NESTING = 100000;

using TreeFn = NODEPTR (GeneratedLanguageObject::*)();
using OwnerFn = NODEPTR (*)(NODEPTR head);

// The tree of the list's first member; throws "Required subelement is
// missing" when the list is empty. Further members are not looked at.
// Both throw "The model is nested deeper than 100000 levels" for a member
// below that depth.
NODEPTR buildRequired(AggregateRelation* list, TreeFn tree);
// Every member's tree in a cell of view list listNo, the cells chained in
// list order and ended, under the owner node made by own: the tree that
// joining the members one by one and closing the list makes, without the
// ring that joining keeps.
NODEPTR buildList(AggregateRelation* list, TreeFn tree, int listNo, OwnerFn own);

}  // namespace vt

#endif
