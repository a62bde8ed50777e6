// Connection lines between boxes: from the region of the box being drawn
// to the region its reference's target published as its property
// "position" (a 1 x 1 region 10 right of the box's top middle and 20 above
// it when there is none), with a drag handle at each end: the box's at the
// start, the reference attribute's at the end.
#ifndef WEBVL_VIEWCORE_VISITS_CONNECTION_LINE_H
#define WEBVL_VIEWCORE_VISITS_CONNECTION_LINE_H

#include "model/elements.gen.h"
#include "viewcore/visits/draw_context.h"

namespace kit {

// A box's connection line to the target its reference names, from the
// region c.lineFrom (stored points relative to c.lineOrigin). arrow: the
// end with the arrow head, "first" (the box's) or "last". Writes the
// line's defaultPosition, lineFrom and lineTo.
void drawConnection(DrawContext& c, ObservedType* reference, char const* arrow, VLPoint& defaultPosition,
                    VLPoint& lineFrom, VLPoint& lineTo);

// The visit of a [lines] row: drawConnection into the node's fields.
template <class Node>
void connectionLine(NODEPTR node, DrawContext& c, ObservedType* reference, char const* arrow)
{
    auto* n = static_cast<Node*>(node);
    drawConnection(c, reference, arrow, n->_ATdefaultPosition, n->_ATlineFrom, n->_ATlineTo);
}

}  // namespace kit

#endif
