// List slots: the owner's visits of a distributed list (numbering, required
// length, the offer to the owner's container; the place shared out and the
// insertion line at the end) and the elements' part of theirs. Instances
// come from viewcore/layout/distributed_lists.tbl; the list object holds the
// list's running values, so nested lists keep their own.
#ifndef WEBVL_VIEWCORE_VISITS_LIST_SLOT_H
#define WEBVL_VIEWCORE_VISITS_LIST_SLOT_H

#include "runtime/coordinate.h"
#include "viewcore/layout/distributed_lists.gen.h"
#include "viewcore/layout/vp_distributed_list.h"
#include "viewcore/tree/constructors.h"
#include "viewcore/visits/draw_context.h"
#include "viewcore/visits/element_box.h"

#include <cassert>
#include <vector>

namespace kit {

// A list slot node's distributed list, rebuilt from its fields (reads
// VPNumberedList_elementCount, VPSpaceDistrib_required, pad, iPreferedSize,
// containerSubElement; writes nothing).
template <class Node>
VPDistributedList listOf(Node* n, VPListSlot const& slot)
{
    VPDistributedList l;
    l.setUp(slot);
    l.numbering.elementCount = n->_ATVPNumberedList_elementCount;
    l.space.required = n->_ATVPSpaceDistrib_required;
    l.box.pad = n->_ATpad;
    l.box.size(n->_ATiPreferedSize);
    l.containerSubElement = n->_ATcontainerSubElement;
    return l;
}

namespace detail {

struct NoStep {
    void operator()() const {}
};

// Numbers the elements (the list's visit 1), runs between(), sizes them
// (its visit 2) with the list as c.list and offers the list to the owner's
// container: writes the list's numbering and required-length chains; hands
// up the list's pair (c.offered) and outer size (c.offeredSize).
template <class Node, class Between>
void sizeElements(Node* n, DrawContext& c, VPDistributedList& l, Between between)
{
    Scoped<VPDistributedList*> in(c.list, &l);
    l.startNumbering(c.vp);
    visit(1, n->_desc1, c);
    between();
    l.finishNumbering(c.vp);
    l.startRequire(c.vp);
    visit(2, n->_desc1, c);
    c.offered = l.finishRequire(c.vp);
    c.offeredSize = l.box.oPreferedSize;
}

// What the node keeps of the sizing when the list stays in the run: writes
// elementDistance, VPNumberedList_elementCount, flip, VPSpaceDistrib_pad.
template <class Node>
void keepNumbering(Node* n, VPDistributedList const& l)
{
    n->_ATelementDistance = l.elementDistance;
    n->_ATVPNumberedList_elementCount = l.numbering.elementCount;
    n->_ATflip = l.flip;
    n->_ATVPSpaceDistrib_pad = l.space.pad;
}

// Shares the granted place out (the list's visit 3, with the list as
// c.list), then draws the insertion line at the end, naming the list
// attribute. Reads the grant; writes the node's iPosition, actualWidth,
// separatorStyle and the list's placing chains.
template <class Node, class Attr>
void placeElements(Node* n, DrawContext& c, VPDistributedList& l, Attr* listAttribute)
{
    Scoped<VPDistributedList*> in(c.list, &l);
    l.place(c.vp, c.grantPosition, c.grantSize);
    n->_ATiPosition = l.box.iPosition;
    n->_ATactualWidth = l.actualWidth;
    n->_ATseparatorStyle = l.separatorStyle;
    visit(3, n->_desc1, c);
    l.finish(VLObjectPointer(listAttribute));
}

}  // namespace detail

// Visit 1 of a list slot: numbering, between() (what the elements read in
// their visit 2, e.g. the action view's error flag), sizes, the offer to
// the owner's container; writes what keepNumbering writes and the node's
// VPSpaceDistrib_required, pad, iPreferedSize, containerSubElement (what
// visit 2 rebuilds the list from); hands up the list's pair and size.
template <class Node, class Between = detail::NoStep>
void sizeList(NODEPTR node, DrawContext& c, VPListSlot const& slot, Between between = Between())
{
    auto* n = static_cast<Node*>(node);
    VPDistributedList l;
    l.setUp(slot);
    detail::sizeElements(n, c, l, between);
    detail::keepNumbering(n, l);
    n->_ATVPSpaceDistrib_required = l.space.required;
    n->_ATpad = l.box.pad;
    n->_ATiPreferedSize = l.box.iPreferedSize;
    n->_ATcontainerSubElement = l.containerSubElement;
}

// Visit 2 of a list slot: the list rebuilt from the node (listOf), placed
// (placeElements: writes iPosition, actualWidth, separatorStyle).
template <class Node, class Attr>
void placeList(NODEPTR node, DrawContext& c, VPListSlot const& slot, Attr* listAttribute)
{
    auto* n = static_cast<Node*>(node);
    VPDistributedList l = listOf(n, slot);
    detail::placeElements(n, c, l, listAttribute);
}

// The same for a list slot whose node holds only the list's place: the
// list stays in the run between the two visits (DrawContext::keptLists,
// by node); visit 1 writes what keepNumbering writes and hands up the
// list's pair and size, visit 2 reads the kept list.
template <class Node>
void sizeKeptList(NODEPTR node, DrawContext& c, VPListSlot const& slot)
{
    auto* n = static_cast<Node*>(node);
    VPDistributedList& l = c.keptLists[node];
    l.setUp(slot);
    detail::sizeElements(n, c, l, detail::NoStep());
    detail::keepNumbering(n, l);
}

template <class Node, class Attr>
void placeKeptList(NODEPTR node, DrawContext& c, VPListSlot const& slot, Attr* listAttribute)
{
    auto* n = static_cast<Node*>(node);
    auto kept = c.keptLists.find(node);
    assert(kept != c.keptLists.end() && kept->second.slot == &slot && "the list was sized in this run");
    detail::placeElements(n, c, kept->second, listAttribute);
}

// A list whose elements all go into one container of the owner's drawing:
// the end empties the collection, each cell puts its element's pair in
// front after the rest's, so that the collection reads in list order.
inline void startCollect(DrawContext& c) { c.collected = nullptr; }
// The cell and the cells after it in one loop (no stack frame per element):
// the elements' offers in list order, then the end, then each offer put in
// front of the rest's, so the collected list reads in list order.
inline void collectCell(NODEPTR node, DrawContext& c)
{
    std::vector<VisContainerPosition2*> offers;
    for (; vt::RULES[node->_prod].kind == vt::RuleKind::cell; node = static_cast<vt::ListNode*>(node)->_desc2) {
        visit(1, static_cast<vt::ListNode*>(node)->_desc1, c);
        offers.push_back(c.offered);
    }
    visit(1, node, c);
    for (auto it = offers.rbegin(); it != offers.rend(); ++it)
        c.collected = ConsVisContainerPosition2PtrList(*it, c.collected);
}

// The elements' part: the number in visit 1, the length and width in
// visit 2, the place in visit 3 and the line in front after drawing.
// numberElement reads c.list's numbering chain and writes the node's
// VPNumberedElement_number.
template <class Node>
void numberElement(Node* n, DrawContext& c)
{
    VPDistributedListElement e;
    c.list->number(c.vp, e);
    n->_ATVPNumberedElement_number = e.numbering.number;
}

// Reads the node's number and c.list; writes the list's required-length
// chain and the node's VPSpaceDistribElement_realPad and _required.
template <class Node>
void requireElement(Node* n, DrawContext& c, VLPoint const& oPreferedSize)
{
    VPDistributedListElement e;
    e.numbering.number = n->_ATVPNumberedElement_number;
    c.list->require(c.vp, e, oPreferedSize);
    n->_ATVPSpaceDistribElement_realPad = e.space.realPad;
    n->_ATVPSpaceDistribElement_required = e.space.required;
}

// Reads the node's number, realPad and required and c.list; writes the
// list's placing chains; returns the element's share of the list.
template <class Node>
VPDistributedListElement placeListElement(Node* n, DrawContext& c)
{
    VPDistributedListElement e;
    e.numbering.number = n->_ATVPNumberedElement_number;
    e.numbering.ends(c.list->numbering.elementCount);
    e.space.realPad = n->_ATVPSpaceDistribElement_realPad;
    e.space.required = n->_ATVPSpaceDistribElement_required;
    e.space.required2 = coordFromWide(0LL + e.space.realPad + e.space.required);
    c.list->placeElement(c.vp, e);
    return e;
}

// A list element drawn with a drawing specification (the visits of a
// [drawn] row): visit 2 expands its drawing around its slots' offers
// (sizeElement's fields) and hands its size to the list (requireElement's);
// visit 3 places the drawing in the element's share of the list
// (placeListElement, placeElement: the slots' interfaces get their places)
// and returns the share, for the insertion line drawn after the slots.
template <class Node>
void requireDrawn(Node* n, DrawContext& c, VisDrawing& drawing, VisContainerPosition2PtrList slots)
{
    requireElement(n, c, sizeElement(c, n, drawing, slots));
}
template <class Node>
VPDistributedListElement placeDrawn(Node* n, DrawContext& c, int alignX)
{
    VPDistributedListElement e = placeListElement(n, c);
    placeElement(n, e.oPosition, e.oActualSize, alignX);
    return e;
}

}  // namespace kit

#endif
