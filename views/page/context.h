// The working values of one run of the page view or the global-frame view:
// the drawing views' shared values (kit::DrawContext: the nearest elements,
// grants and offers, the list being visited with its own running values,
// the owner's font and colour for its text slots), the root's text fields
// (the page's name and title, the global frame's name), measured in the
// root's first phase and drawn in its second, and the page's frame slot.
#ifndef WEBVL_VIEWS_PAGE_CONTEXT_H
#define WEBVL_VIEWS_PAGE_CONTEXT_H

#include "viewcore/layout/vp_text_leaf.h"
#include "viewcore/visits/kit.h"

namespace pg {

struct Context : kit::DrawContext {
    VPTextLeaf name;
    VPTextLeaf title;
    // The page's frame as the box's "frame" container holds it.
    VLPoint framePreferedSize;
    VisContainerInterface2* frame = nullptr;
};

inline Context& ctxOf(void* c) { return static_cast<Context&>(kit::ctxOf(c)); }

// The root's name: the nearest element's simple name, "(no text)" when
// empty, in the box's "name" container, black.
void sizeRootName(Context& c);
void drawRootName(Context& c);

}  // namespace pg

#endif
