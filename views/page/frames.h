// Frames, the same in both views: a grey box with a white panel around the
// frame's component list, sized around the list in visit 1 and drawn in the
// place its parent grants in visit 2, the list in the box's whole
// "components" container. Written once over the view's twin type V; the
// frames in table cells once over their chain's node type.
#ifndef WEBVL_VIEWS_PAGE_FRAMES_H
#define WEBVL_VIEWS_PAGE_FRAMES_H

#include "viewcore/drawing/drawings.gen.h"
#include "views/page/context.h"

namespace pg {

template <class V>
void sizeFrame(NODEPTR node, void* cp)
{
    Context& c = ctxOf(cp);
    auto* n = static_cast<typename V::pV_Frame*>(node);
    MEFrame* e = kit::bindElement<MEFrame>(n);
    kit::Enclose<V::SYM_V_Frame> in(c, e, n->_ATobjId);
    kit::visit(1, n->_desc1, c);
    VisContainerPosition2* components = c.offered;
    kit::visit(1, n->_desc2, c);
    kit::sizeElement(c, n, FrameDrawing, kit::formElements({components}));
}

template <class V>
void placeFrame(NODEPTR node, void* cp)
{
    Context& c = ctxOf(cp);
    auto* n = static_cast<typename V::pV_Frame*>(node);
    kit::Enclose<V::SYM_V_Frame> in(c, n->_ATobjPtr, n->_ATobjId);
    kit::placeElement(n, c.grantPosition, c.grantSize);
    kit::placeSlotWhole(2, n->_desc1, kit::interfaceOf<typename V::pV_Frame_components>(n->_desc1), c);
}

// A frame in a table cell (the chain under the cell's content): the frame's
// size handed up; drawn in the place the cell grants on a white,
// black-outlined rectangle that names the cell.
template <class Chain>
void sizeCellFrame(NODEPTR node, void* cp)
{
    Context& c = ctxOf(cp);
    auto* n = static_cast<Chain*>(node);
    kit::visit(1, n->_desc1, c);
    n->_ATpad = VLPoint(0, 0);
    n->_ATiPreferedSize = c.offeredSize;
    c.offeredSize = n->_ATiPreferedSize.add(n->_ATpad);
}

template <class Chain>
void placeCellFrame(NODEPTR node, void* cp)
{
    auto* n = static_cast<Chain*>(node);
    kit::placeChainElement(2, n->_desc1, ctxOf(cp), n->_ATpad, n->_ATiPreferedSize, "black", "white");
}

}  // namespace pg

#endif
