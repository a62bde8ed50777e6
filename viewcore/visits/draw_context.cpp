// The slots' offers and the hand-down of granted rectangles.
#include "viewcore/visits/draw_context.h"

#include "viewcore/drawing/vis_alignment.h"
#include "viewcore/drawing/vis_no_node.h"

namespace kit {

// Overwrites the offer of the slot sized before, so a parent must take c.offered before it visits
// the next slot. The returned interface is the one inside the offered pair.
VisContainerInterface2* offerSlot(DrawContext& c, VLPoint const& oPreferedSize, char const* containerName)
{
    VisContainerInterface2* interface =
        c.vp.newInterface(VisIntVector(oPreferedSize.getX(), oPreferedSize.getY()), visNoNode());
    interface->align = VisIntVector(VisAlignScale, VisAlignScale);
    c.offeredSize = oPreferedSize;
    c.offered = c.vp.newPosition(interface, containerName);
    return interface;
}

// The grant is not restored after the visit: a child that places children of its own must read its
// rectangle first, as theirs replaces it.
void placeChild(int k, NODEPTR child, VLPoint const& position, VLPoint const& size, DrawContext& c)
{
    c.grantPosition = position;
    c.grantSize = size;
    vt::visit(k, child, &c);
}

void placeSlot(int k, NODEPTR slot, VisContainerInterface2& interface, DrawContext& c)
{
    VLPoint size = interface.getSize_point();
    VLPoint position = interface.getPosition_point();
    placeChild(k, slot, position, size, c);
}

void placeSlotWhole(int k, NODEPTR slot, VisContainerInterface2& interface, DrawContext& c)
{
    // Takes the raw position and size fields, where placeSlot goes through the getters.
    placeChild(k, slot, VLPoint(interface.position.x, interface.position.y), VLPoint(interface.size.x, interface.size.y),
               c);
}

}  // namespace kit
