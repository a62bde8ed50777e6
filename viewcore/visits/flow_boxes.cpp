// The out-of-line parts of flow text, placed boxes and connection lines.
#include "viewcore/callbacks/callbacks.h"
#include "viewcore/drawing/vis_no_node.h"
#include "viewcore/tree/tree_store.h"
#include "viewcore/visits/connection_line.h"
#include "viewcore/visits/flow_text.h"
#include "viewcore/visits/placed_box.h"

namespace kit {

void visitChildren(int k, NODEPTR n, DrawContext& c)
{
    NODEPTR children[16];
    // The rule table's entry for the node's production fills the array and returns the count; zero
    // means no visits.
    int count = vt::RULES[n->_prod].children(n, children);
    for (int i = 0; i < count; ++i)
        visit(k, children[i], c);
}

// drawConnection reads this property on a reference's target, so a region must be published before
// lines to it are drawn, or they end at the default position.
void publishRegion(VLObjectPointer const& handle, VLRegion const& region)
{
    vlSetProp(handle, VL_WORD("position"), region);
}

void drawConnection(DrawContext& c, ObservedType* reference, char const* arrow, VLPoint& defaultPosition,
                    VLPoint& lineFrom, VLPoint& lineTo)
{
    VLRegion const& from = *c.lineFrom;
    // A getPosN of (100, 50) gives (110, 30); a target without a position gets a 1 by 1 region
    // there.
    defaultPosition = from.getPosN().add(10, -20);
    VLObjectPointer referenceHandle(reference);
    VLObjectPointer target(vlGetValue(referenceHandle));
    VLRegion to(vlGetProp(target, VL_WORD("position"), VLRegion(defaultPosition, VLPoint(1, 1))));
    VLList options = vlList(VL_WORD("-smooth"), VLInt(0), VL_WORD("-arrow"), VLString(arrow), VL_WORD("-fill"),
                            VL_WORD("black"), VL_WORD("-width"), VLInt(1), VL_WORD("-arrowshape"),
                            VL_WORD("7 15 5"), VL_WORD("-dash"), VLList());
    vlDisableSelectionBorder(visNoNode());
    VLPointArray points = vlCreateLine(visNoNode(), from, to, options, c.lineOrigin, visNoNode());
    // The ends come from the created line's points, not from the two regions, so both handles are
    // centred on the line's own ends.
    lineFrom = points.getFirst();
    lineTo = points.getLast();
    vlCreateDragHandle(c.nearestId, lineFrom.getSquare(2));
    vlCreateDragHandle(referenceHandle, lineTo.getSquare(2));
}

}  // namespace kit
