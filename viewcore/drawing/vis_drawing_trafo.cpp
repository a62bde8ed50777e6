// Handing a drawing the sub-elements a view collected: one registration per
// record, in the order the view joined them.
#include "viewcore/drawing/vis_drawing_trafo.h"

#include "viewcore/drawing/vis_container_position.h"

void VisDrawingTrafo::setSubElements(VisContainerPosition2PtrList list)
{
    for (; list; list = TailVisContainerPosition2PtrList(list)) {
        VisContainerPosition2* p = HeadVisContainerPosition2PtrList(list);
        setSubElement(p->element, p->containerName);
    }
}
