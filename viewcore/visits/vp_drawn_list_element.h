// An element of a distributed list drawn with a drawing specification (an
// operation, an action handler): sized around its slots' container records,
// then placed where the chains its cell handed over put it, aligned in that
// place, drawn, its slots drawn, the chains resumed and its lines drawn.
// Node has objId, pad, iPreferedSize, drawingTrafo, containerInterface2Ptr
// and the list element's fields; Ctx has vp and list.
#ifndef WEBVL_VIEWCORE_VP_DRAWN_LIST_ELEMENT_H
#define WEBVL_VIEWCORE_VP_DRAWN_LIST_ELEMENT_H

#include "viewcore/layout/vp_drawn_element.h"
#include "viewcore/visits/vp_list_visits.h"

namespace vt {

template <class Node, class Ctx>
void sizeDrawnListElement(Node* n, Ctx& c, VisDrawing& drawing, VisContainerPosition2PtrList slots)
{
    VPDrawnElement d;
    n->_ATpad = VLPoint(0, 0);
    n->_ATiPreferedSize = d.expand(c.vp, drawing, n->_ATobjId, slots);
    n->_ATdrawingTrafo = d.trafo;
    n->_ATcontainerInterface2Ptr = d.interface;
    requireElement(n, *c.list, c.vp, n->_ATiPreferedSize.add(n->_ATpad));
}

// drawSlots() runs the slots' drawing visits once the drawing has given
// their containers their places.
template <class Node, class Ctx, class DrawSlots>
void placeDrawnListElement(Node* n, Ctx& c, VPHandOver const& handed, int alignX, int alignY, DrawSlots drawSlots)
{
    HandedPlace p = placeHandedElement(n, *c.list, handed, c.vp);
    VPBox box;
    box.pad = n->_ATpad;
    box.size(n->_ATiPreferedSize);
    box.alignX = alignX;
    box.alignY = alignY;
    box.place(p.e.oPosition, p.e.oActualSize);
    VPDrawnElement d;
    d.trafo = n->_ATdrawingTrafo;
    d.interface = n->_ATcontainerInterface2Ptr;
    d.draw(box);
    drawSlots();
    p.resume(c.vp);
    c.list->drawElementLines(p.e, n->_ATobjId);
}

}  // namespace vt

#endif
