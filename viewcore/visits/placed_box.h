// Boxes of a free placement area drawn with a drawing specification (the
// database view's data sources and modifications): sized around their
// slots' offers and registered at their stored position in visit 1, their
// solved place read in visit 2, placed at the area's origin plus that place
// in visit 3, where a box whose region others' lines end at publishes it as
// its element's property "position"; drawn in its drawing visit (3, or 4
// after every box of the area has published), then its slots and lines.
#ifndef WEBVL_VIEWCORE_VISITS_PLACED_BOX_H
#define WEBVL_VIEWCORE_VISITS_PLACED_BOX_H

#include "viewcore/callbacks/callbacks.h"
#include "viewcore/visits/element_box.h"
#include "viewcore/visits/free_area.h"

namespace kit {

// What differs between the kinds of placed box.
struct PlacedBox {
    VisDrawing& drawing;
    int drawVisit;   // 3, or 4
    bool publishes;  // its region becomes the property "position"
};

void publishRegion(VLObjectPointer const& handle, VLRegion const& region);

// Visit 1 after the slots' offers: the box sized (sizeElement's fields),
// registered at the position attribute's value. Writes the node's
// var_position, oPreferedSize and regionPtr.
template <class Node>
void registerPlaced(Node* n, DrawContext& c, ObservedType* position, PlacedBox const& kind,
                    VisContainerPosition2PtrList slots)
{
    n->_ATvar_position = position;
    n->_AToPreferedSize = sizeElement(c, n, kind.drawing, slots);
    registerTarget(n, c, VLObjectPointer(position), n->_AToPreferedSize);
}

// Visit 3: the box's region at the area's origin plus its solved place,
// published when the box draws in visit 4. Reads c.areaPosition and the
// node's relPosition and oPreferedSize; writes refConnectionFrom.
template <class Node>
void placePlaced(Node* n, DrawContext& c, PlacedBox const& kind)
{
    n->_ATrefConnectionFrom = VLRegion(c.areaPosition->add(n->_ATrelPosition), n->_AToPreferedSize);
    if (kind.publishes && kind.drawVisit == 4)
        publishRegion(n->_ATobjId, n->_ATrefConnectionFrom);
}

// The drawing visit: the box drawn in its region (placeElement: its slots'
// interfaces get their places); its slots follow. Reads refConnectionFrom.
template <class Node>
void drawPlaced(Node* n)
{
    placeElement(n, n->_ATrefConnectionFrom.getPos(), n->_AToPreferedSize);
}

// After the slots: the region published when the box draws in visit 3
// (the property "position" of the node's element).
template <class Node>
void finishPlaced(Node* n, PlacedBox const& kind)
{
    if (kind.publishes && kind.drawVisit == 3)
        publishRegion(n->_ATobjId, n->_ATrefConnectionFrom);
}

}  // namespace kit

#endif
