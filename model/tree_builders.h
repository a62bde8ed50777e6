// The two list steps of the view-tree builders: the tree of a list's one
// required member, and a list joined member by member and closed.
#ifndef WEBVL_MODEL_TREE_BUILDERS_H
#define WEBVL_MODEL_TREE_BUILDERS_H

#include "model/language_object.h"
#include "runtime/message.h"

class AggregateRelation;

namespace vt {

using TreeFn = NODEPTR (GeneratedLanguageObject::*)();
using JoinFn = NODEPTR (*)(POSITION*, NODEPTR, NODEPTR);
using CloseFn = NODEPTR (*)(POSITION*, NODEPTR);

// The tree of the list's first member; throws "Required subelement is
// missing" when the list is empty. Further members are not looked at.
NODEPTR buildRequired(AggregateRelation* list, TreeFn tree);
// Every member's tree joined in list order, then closed.
NODEPTR buildList(AggregateRelation* list, TreeFn tree, JoinFn join, CloseFn close);

}  // namespace vt

#endif
