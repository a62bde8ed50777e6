// The two halves of an element box drawn with a drawing specification:
// sizing around the slots' offers, and placing and drawing in the rectangle
// its parent grants.
#ifndef WEBVL_VIEWCORE_VISITS_ELEMENT_BOX_H
#define WEBVL_VIEWCORE_VISITS_ELEMENT_BOX_H

#include "viewcore/layout/vp_drawn_element.h"
#include "viewcore/visits/draw_context.h"

#include <initializer_list>

namespace kit {

// The formElements list of the given pairs, in the order given.
VisContainerPosition2PtrList formElements(std::initializer_list<VisContainerPosition2*> pairs);

// Sizing: the node's transformation of drawing, naming its objId, holding
// the slots' pairs, expanded; pad (0, 0); the outer preferred size is
// handed up and returned.
template <class Node>
VLPoint sizeElement(DrawContext& c, Node* n, VisDrawing& drawing, VisContainerPosition2PtrList slots)
{
    VPDrawnElement d;
    n->_ATpad = VLPoint(0, 0);
    n->_ATiPreferedSize = d.expand(c.vp, drawing, n->_ATobjId, slots);
    n->_ATdrawingTrafo = d.trafo;
    n->_ATcontainerInterface2Ptr = d.interface;
    c.offeredSize = n->_ATiPreferedSize.add(n->_ATpad);
    return c.offeredSize;
}

// Placing: the box in the granted rectangle (scaled, no background), then
// the drawing over its inner region; the slots' interfaces hold their
// places afterwards.
template <class Node>
VPBox placeElement(Node* n, VLPoint const& position, VLPoint const& size, int alignX = ALIGN_SCALE,
                   int alignY = ALIGN_SCALE)
{
    VPBox box;
    box.pad = n->_ATpad;
    box.size(n->_ATiPreferedSize);
    box.alignX = alignX;
    box.alignY = alignY;
    box.place(position, size);
    VPDrawnElement d;
    d.trafo = n->_ATdrawingTrafo;
    d.interface = n->_ATcontainerInterface2Ptr;
    d.draw(box);
    return box;
}

}  // namespace kit

#endif
