// The working values of one action-view run: the nearest enclosing element
// of each element kind and the nearest handle, the list whose elements are
// being visited, the error flag the handlers read, the chains of the
// layout roles, the hand-over records of the lists whose elements hold
// lists, and the action's own slots, which its visits fill one after the
// other.
#ifndef WEBVL_VIEWS_ACTION_CONTEXT_H
#define WEBVL_VIEWS_ACTION_CONTEXT_H

#include "viewcore/layout/vp_distributed_list.h"
#include "viewcore/visits/vp_list_visits.h"
#include "viewcore/layout/vp_run.h"
#include "viewcore/layout/vp_text_leaf.h"
#include "viewcore/visits/vt_scope.h"
#include "views/action/webActionView_nodes.gen.h"

namespace av {

struct Context : vt::Enclosing {
    // The list whose elements are visited, and the error-handler flag of
    // the nearest handler owner (0 the success page, 1 an error column).
    VPDistributedList* list = nullptr;
    int* isError = nullptr;

    // Chains of the layout roles and the records the run makes.
    VPRun vp;
    // What the operations' cells and the handler lists' cells hand over.
    VPHandOver operationHandOver;
    VPHandOver handlerHandOver;

    // The action's name and its three lists, sized in the action's first
    // phase and placed in its third.
    VPTextLeaf name;
    VPDistributedList formalParameters;
    VPDistributedList successPage;
    VPDistributedList operations;

    // A slot's container record, from its sizing visit to its owner's
    // drawing right after (the handler's target page, the filter).
    VisContainerPosition2* offered = nullptr;
};

inline Context& ctxOf(void* c) { return *static_cast<Context*>(c); }

inline void visit(int k, NODEPTR n, Context& c) { vt::visit(k, n, &c); }

}  // namespace av

#endif
