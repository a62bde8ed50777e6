// Frames, the same in both views: a grey box with a white panel around the
// frame's component list, sized around the list in visit 1 and drawn in the
// place its parent grants in visit 2, the list in the box's whole
// "components" container. Written once over the view's twin type V.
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

}  // namespace pg

#endif
