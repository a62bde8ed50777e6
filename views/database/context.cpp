// The run context's helpers: visiting children in rule order, a slot's
// offer, and the two starting flow states.
#include "views/database/context.h"

#include "viewcore/drawing/vis_alignment.h"
#include "viewcore/drawing/vis_no_node.h"

namespace dbv {

void visitChildren(int k, NODEPTR n, Context& c)
{
    NODEPTR children[8];
    int count = vt::RULES[n->_prod].children(n, children);
    for (int i = 0; i < count; ++i)
        visit(k, children[i], c);
}

VisContainerInterface2* offerSlot(Context& c, VLPoint const& oPreferedSize, char const* containerName)
{
    VisContainerInterface2* interface =
        c.vp.newInterface(VisIntVector(oPreferedSize.getX(), oPreferedSize.getY()), visNoNode());
    interface->align = VisIntVector(VisAlignScale, VisAlignScale);
    c.offered = c.vp.newPosition(interface, containerName);
    return interface;
}

VLList measuringFlow() { return vlList(VLInt(0), VLInt(0), VLInt(0), VLInt(0), VLInt(1), VLInt(0)); }

VLList drawingFlow(VLPoint const& corner)
{
    VLInt x(corner.getX()), y(corner.getY());
    return vlList(x, y, x, VLInt(0), VLInt(0), VLInt(0));
}

}  // namespace dbv
