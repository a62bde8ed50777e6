// The evaluator entry, the visit tables and the visits that all views share.
// A visit is entered only through the table of its number at the node's
// rule; `ctx` is the view's run context, handed down unchanged by walkers.
#ifndef WEBVL_VIEWCORE_EVALUATOR_H
#define WEBVL_VIEWCORE_EVALUATOR_H

#include "viewcore/tree/grammar.h"

using VisitProc = void (*)(NODEPTR node, void* ctx);

extern VisitProc const VS1MAP[RULE_COUNT];
extern VisitProc const VS2MAP[VISIT_BOUNDS[2]];
extern VisitProc const VS3MAP[VISIT_BOUNDS[3]];
extern VisitProc const VS4MAP[VISIT_BOUNDS[4]];

// Runs visit 1 of the view root.
void MOVA_ATTREVAL(NODEPTR root, void* ctx = nullptr);

namespace vt {

// Visit k (1..4) of node n. Fails the run with a VLString naming the depth
// when the view stack has too little left for it.
void visit(int k, NODEPTR n, void* ctx);

// Visit k of node n, made by the visit that runs now once it has returned:
// the last thing a visit does, so that lists of any length are walked
// without one more stack frame per cell.
void tailVisit(int k, NODEPTR n, void* ctx);

// The depth of visits running now (tail visits count as their caller).
int visitDepth();

// Visit k of every child of n; in n's last visit, also the remaining
// visits of children that have more visits than n. Every node below is so
// visited in increasing order, each visit once.
void walkChildren(int k, NODEPTR n, void* ctx);
// walkChildren as the last thing a visit does: its last visit is a tail
// visit (the shared walkers).
void walkChildrenThenReturn(int k, NODEPTR n, void* ctx);

}  // namespace vt

// The walkers of rules whose visit has nothing of its own to do.
void _VSwalk1(NODEPTR n, void* ctx);
void _VSwalk2(NODEPTR n, void* ctx);
void _VSwalk3(NODEPTR n, void* ctx);
void _VSwalk4(NODEPTR n, void* ctx);

// The shared pass-through visits, which views name in their visits tables.
// Nothing: an empty rule or a list's end.
void _VS0Empty(NODEPTR n, void* ctx);
// Visit k of the node's one child (a view root, a chain, a list owner).
void _VS1passToChild(NODEPTR n, void* ctx);
void _VS2passToChild(NODEPTR n, void* ctx);
// A list cell: visit k of its element, then of the rest of the list as a
// tail visit.
void _VS1cellThenRest(NODEPTR n, void* ctx);
void _VS2cellThenRest(NODEPTR n, void* ctx);
// A list cell whose element has nothing to do in visit 2: the rest only.
void _VS2restOfList(NODEPTR n, void* ctx);

#endif
