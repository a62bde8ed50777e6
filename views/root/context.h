// The working values of one root-view run: the drawing views' shared values
// (kit::DrawContext: the nearest elements, grants and offers, the list and
// the free area being visited), the region arrows start from and the
// options of the arrows being drawn.
#ifndef WEBVL_VIEWS_ROOT_CONTEXT_H
#define WEBVL_VIEWS_ROOT_CONTEXT_H

#include "viewcore/visits/kit.h"
#include "views/root/rootView_nodes.gen.h"

namespace rv {

struct Context : kit::DrawContext {
    // The box arrows start from: the nearest page or action, else the root.
    VLRegion const* enclosingRegion = nullptr;
    // The options of the action handlers' arrows below the nearest success
    // page or error-handler slot.
    VLList const* lineAttributes = nullptr;
};

inline Context& ctxOf(void* c) { return static_cast<Context&>(kit::ctxOf(c)); }

using kit::Enclose;
using kit::enclosing;

}  // namespace rv

#endif
