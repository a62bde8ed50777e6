// The two halves of an element box drawn with a drawing specification:
// sizing around the slots' offers, and placing and drawing in the rectangle
// its parent grants; the chain slots that hold one element, and icons.
#ifndef WEBVL_VIEWCORE_VISITS_ELEMENT_BOX_H
#define WEBVL_VIEWCORE_VISITS_ELEMENT_BOX_H

#include "viewcore/layout/vp_drawn_element.h"
#include "viewcore/visits/draw_context.h"
#include "viewcore/visits/node_box.h"

#include <initializer_list>

namespace kit {

// The formElements list of the given pairs, in the order given (a new
// list; reads and writes nothing else).
VisContainerPosition2PtrList formElements(std::initializer_list<VisContainerPosition2*> pairs);

// Sizing: the drawing expanded around the slots' pairs, naming the node's
// objId. Reads objId and the slots' offers; writes the node's pad (0, 0),
// iPreferedSize, drawingTrafo and containerInterface2Ptr; hands up (and
// returns) the outer preferred size in c.offeredSize.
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
// the drawing over its inner region. Reads the node's pad, iPreferedSize,
// drawingTrafo and containerInterface2Ptr; writes the slots' interfaces
// (their places); returns the box.
template <class Node>
VPBox placeElement(Node* n, VLPoint const& position, VLPoint const& size, int alignX = ALIGN_SCALE,
                   int alignY = ALIGN_SCALE)
{
    VPBox box = placedBox(n, position, size, alignX, alignY);
    VPDrawnElement d;
    d.trafo = n->_ATdrawingTrafo;
    d.interface = n->_ATcontainerInterface2Ptr;
    d.draw(box);
    return box;
}

// A view's root box at (10, 10): reads the slots' offers; fits the drawing
// around them (no pad) with the given handle, places it at the top left
// and draws it; the slots' interfaces hold their places afterwards; hands
// up the box (its region is the view's frame).
VPBox drawRootBox(DrawContext& c, VisDrawing& drawing, VLObjectPointer const& id, VisContainerPosition2PtrList slots);

// A chain slot's element in the granted rectangle (scaled, less the pad),
// on a background "rect" outlined and filled as given (texts kept for the
// process, passed as their kept words; none when both are empty) that
// names the nearest element; then visit k of the element
// there. Reads c.grantPosition, c.grantSize and c.nearestId; writes the
// grant handed to the element.
void placeChainElement(int k, NODEPTR element, DrawContext& c, VLPoint const& pad, VLPoint const& iPreferedSize,
                       char const* outline, char const* fill);

// A chain slot holding one element: visit 1 offers the element's size to
// the owner's container of that name (writes the slot's pad, iPreferedSize
// and containerSubElement; hands up the pair); visit 2 draws the background
// given, outlined as given (none for empty texts), and grants the element
// the slot's place (reads pad and iPreferedSize).
template <class Slot>
void sizeChainSlot(NODEPTR node, DrawContext& c, char const* containerName)
{
    auto* n = static_cast<Slot*>(node);
    visit(1, n->_desc1, c);
    n->_ATpad = VLPoint(0, 0);
    n->_ATiPreferedSize = c.offeredSize;
    n->_ATcontainerSubElement = offerSlot(c, n->_ATiPreferedSize.add(n->_ATpad), containerName);
}
template <class Slot>
void placeChainSlot(NODEPTR node, DrawContext& c, char const* background, char const* outline = "")
{
    auto* n = static_cast<Slot*>(node);
    placeChainElement(2, n->_desc1, c, n->_ATpad, n->_ATiPreferedSize, outline, background);
}

// A chain slot whose owner takes the element's size itself (a table cell's
// frame): visit 1 writes the slot's pad and iPreferedSize and hands the
// size up in c.offeredSize; it offers no container.
template <class Slot>
void sizeHeldChain(NODEPTR node, DrawContext& c)
{
    auto* n = static_cast<Slot*>(node);
    visit(1, n->_desc1, c);
    n->_ATpad = VLPoint(0, 0);
    n->_ATiPreferedSize = c.offeredSize;
    c.offeredSize = n->_ATiPreferedSize.add(n->_ATpad);
}

// An icon: an element drawn with a fixed drawing that holds no slots; its
// children are read in visit 1, not drawn. Visit 1 binds the element
// (objPtr, objId) and sizes it (sizeElement: hands up its size); visit 2
// places and draws it in the grant (placeElement).
template <class Node, class ME, int Sym>
void sizeIcon(NODEPTR node, DrawContext& c, VisDrawing& drawing)
{
    auto* n = static_cast<Node*>(node);
    ME* e = bindElement<ME>(n);
    Enclose<Sym> in(c, e, n->_ATobjId);
    vt::walkChildren(1, n, &c);
    sizeElement(c, n, drawing, nullptr);
}
template <class Node, int Sym>
void placeIcon(NODEPTR node, DrawContext& c)
{
    auto* n = static_cast<Node*>(node);
    Enclose<Sym> in(c, n->_ATobjPtr, n->_ATobjId);
    placeElement(n, c.grantPosition, c.grantSize);
}

}  // namespace kit

#endif
