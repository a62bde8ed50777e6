// The name field of both views' roots: the page's or the global frame's
// simple name, measured before the root's box and drawn in its "name"
// container, naming the root's element.
#include "views/page/context.h"

#include "viewcore/callbacks/callbacks.h"

namespace pg {

void sizeRootName(Context& c)
{
    kit::sizeRootText(c.name, c, "name", [&c] { return vlGetSimpleName(c.nearestId); });
}

void drawRootName(Context& c) { c.name.draw(VL_WORD("black"), c.nearestId); }

}  // namespace pg
