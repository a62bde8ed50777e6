// Expanding and drawing an element's transformation: the two halves of the
// engine's protocol as every drawing view runs them.
#include "viewcore/layout/vp_drawn_element.h"

#include "viewcore/drawing/vis_alignment.h"

VLPoint VPDrawnElement::expand(VPRun& run, VisDrawing& drawing, VLObjectPointer const& handle,
                               VisContainerPosition2PtrList subElements)
{
    trafo = run.newTrafo(drawing);
    trafo->nodePtr = handle;
    trafo->setSubElements(subElements);
    interface = trafo->expand();
    return interface->getPreferedSize_point();
}

void VPDrawnElement::draw(VPBox const& box)
{
    interface->align = VisIntVector(VisAlignScale, VisAlignScale);
    interface->size = VisIntVector(box.iActualSize.getX(), box.iActualSize.getY());
    interface->position = VisIntVector(box.iFullPosition.getX(), box.iPosition.getY());
    trafo->draw(0, visNoNode());
}
