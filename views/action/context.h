// The working values of one action-view run: the drawing views' shared
// values (kit::DrawContext: the nearest elements, grants and offers, the
// list being visited with its own running values), the error flag the
// handlers read, and the action's own slots, which its visit fills in its
// first phase and places in its third.
#ifndef WEBVL_VIEWS_ACTION_CONTEXT_H
#define WEBVL_VIEWS_ACTION_CONTEXT_H

#include "viewcore/layout/vp_text_leaf.h"
#include "viewcore/visits/kit.h"
#include "views/action/webActionView_nodes.gen.h"

namespace av {

struct Context : kit::DrawContext {
    // The error-handler flag of the nearest handler owner: 0 the success
    // page, 1 an operation's error column.
    int* isError = nullptr;

    // The action's name and its three lists.
    VPTextLeaf name;
    VPDistributedList formalParameters;
    VPDistributedList successPage;
    VPDistributedList operations;
};

inline Context& ctxOf(void* c) { return static_cast<Context&>(kit::ctxOf(c)); }

using kit::visit;

// The drawing of an action handler (handlers.cpp), named by its row.
VisDrawing& handlerDrawing(MEActionHandler* handler, kit::DrawContext& c);

}  // namespace av

#endif
