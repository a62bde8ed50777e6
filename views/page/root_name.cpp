// The name field of both views' roots: the page's or the global frame's
// simple name, measured before the root's box and drawn in its "name"
// container, naming the root's element.
#include "views/page/context.h"

#include "viewcore/callbacks/callbacks.h"

namespace pg {

void sizeRootName(Context& c)
{
    c.name.setFont("_standard");
    c.name.measure(c.vp, vlGetSimpleName(c.nearestId), "(no text)", "name", VLPoint(10, 10));
}

void drawRootName(Context& c) { c.name.draw(VL_WORD("black"), c.nearestId); }

}  // namespace pg
