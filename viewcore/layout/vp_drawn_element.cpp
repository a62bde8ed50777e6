// Expanding and drawing an element's transformation: the two halves of the
// engine's protocol as every drawing view runs them.
#include "viewcore/layout/vp_drawn_element.h"

#include "viewcore/drawing/vis_alignment.h"
#include "viewcore/drawing/vis_container_position.h"
#include "viewcore/drawing/vis_vector_drawing.h"

#include <algorithm>

VLPoint VPDrawnElement::expand(VPRun& run, VisDrawing& drawing, VLObjectPointer const& handle,
                               VisContainerPosition2PtrList subElements)
{
    if (drawing.isFrame())
        return expandFrame(static_cast<VisVectorDrawing&>(drawing), subElements);
    trafo = run.newTrafo(drawing);
    trafo->nodePtr = handle;
    trafo->setSubElements(subElements);
    interface = trafo->expand();
    return interface->getPreferedSize_point();
}

// What the transformation's setSubElement, expand and evaluateInterfaces
// leave: a replaced or misnamed sub-element hidden the same way, the kept
// one aligned as the container, the bound widened to it.
VLPoint VPDrawnElement::expandFrame(VisVectorDrawing& drawing, VisContainerPosition2PtrList subElements)
{
    trafo = nullptr;
    interface = nullptr;
    for (; subElements; subElements = TailVisContainerPosition2PtrList(subElements)) {
        VisContainerPosition2* p = HeadVisContainerPosition2PtrList(subElements);
        if (drawing.getContainerId(p->containerName) < 0) {
            drawing.hideMissingContainer("VisVectorDrawingTrafo::setSubElement", p->element, p->containerName);
            continue;
        }
        if (interface && interface != p->element)
            interface->position = VisIntVector(-20000, 0);
        interface = p->element;
    }
    int const w = drawing.contPosX[1], h = drawing.contPosY[1];
    if (!interface)
        return VLPoint(w, h);
    interface->align = VisIntVector(drawing.contProp[0].alignX, drawing.contProp[0].alignY);
    return VLPoint(std::max(w, interface->preferedSize.x), std::max(h, interface->preferedSize.y));
}

void VPDrawnElement::draw(VPBox const& box)
{
    if (!trafo) {
        // A frame: the scaled container is the place, its buoy its far end.
        if (interface) {
            interface->position = VisIntVector(box.iFullPosition.getX(), box.iPosition.getY());
            interface->size = VisIntVector(std::max(0, box.iActualSize.getX()), std::max(0, box.iActualSize.getY()));
            interface->buoy = interface->size;
        }
        return;
    }
    interface->align = VisIntVector(VisAlignScale, VisAlignScale);
    interface->size = VisIntVector(box.iActualSize.getX(), box.iActualSize.getY());
    interface->position = VisIntVector(box.iFullPosition.getX(), box.iPosition.getY());
    trafo->draw(0, visNoNode());
}
