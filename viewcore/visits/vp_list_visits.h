// The visits' side of a distributed list: an owner numbers and sizes its
// list in one visit and places it in a later one, offering itself to the
// elements; an element numbers itself, reports its length and takes its
// place on its node's fields. A cell whose element runs a list of its own
// hands the chains to the element in a hand-over record of its list kind.
#ifndef WEBVL_VIEWCORE_VP_LIST_VISITS_H
#define WEBVL_VIEWCORE_VP_LIST_VISITS_H

#include "viewcore/tree/evaluator.h"
#include "viewcore/layout/vp_distributed_list.h"
#include "viewcore/visits/vt_scope.h"

#include <initializer_list>

// The formElements list of the given container records, in the order given.
VisContainerPosition2PtrList vpFormElements(std::initializer_list<VisContainerPosition2*> records);

// The chains a cell hands to its element: its number before visit 1, its
// offset and the spare length left before visit 3.
struct VPHandOver {
    int number = 0;
    int relPos = 0;
    int extraSpace = 0;

    void handNumber(VPRun const& run) { number = run.numberChain; }
    void handPlace(VPRun const& run)
    {
        relPos = run.relPosChain;
        extraSpace = run.availableExtraSpaceChain;
    }
};

namespace vt {

// Owner, visit 1: the list's visit 1 numbers the elements, between() runs
// (a flag the elements read in their visit 2), the list's visit 2 sizes
// them; l then holds its container record. Ctx has vp and list.
template <class Ctx, class Between>
void sizeList(Ctx& c, VPDistributedList& l, VPListSlot const& slot, NODEPTR list, Between between)
{
    l.setUp(slot);
    Offer<VPDistributedList> in(c.list, &l);
    l.startNumbering(c.vp);
    visit(1, list, &c);
    between();
    l.finishNumbering(c.vp);
    l.startRequire(c.vp);
    visit(2, list, &c);
    l.finishRequire(c.vp);
}

template <class Ctx>
void sizeList(Ctx& c, VPDistributedList& l, VPListSlot const& slot, NODEPTR list)
{
    sizeList(c, l, slot, list, [] {});
}

// Owner, a later visit: the list in the place its container got, the
// elements' visit 3, the insertion line at its end naming listAttribute.
template <class Ctx>
void placeList(Ctx& c, VPDistributedList& l, NODEPTR list, VLObjectPointer const& listAttribute)
{
    Offer<VPDistributedList> in(c.list, &l);
    l.place(c.vp);
    visit(3, list, &c);
    l.finish(listAttribute);
}

// An owner node that keeps its list in its fields between its visits.
template <class Node>
void keepList(Node* n, VPDistributedList const& l)
{
    n->_ATelementDistance = l.elementDistance;
    n->_ATVPNumberedList_elementCount = l.numbering.elementCount;
    n->_ATflip = l.flip;
    n->_ATVPSpaceDistrib_pad = l.space.pad;
    n->_ATVPSpaceDistrib_required = l.space.required;
    n->_ATpad = l.box.pad;
    n->_ATiPreferedSize = l.box.iPreferedSize;
    n->_ATcontainerSubElement = l.containerSubElement;
    n->_ATcontainerPosition2Ptr = l.containerPosition2Ptr;
}

template <class Node>
VPDistributedList keptList(Node const* n, VPListSlot const& slot)
{
    VPDistributedList l;
    l.setUp(slot);
    l.numbering.elementCount = n->_ATVPNumberedList_elementCount;
    l.space.required = n->_ATVPSpaceDistrib_required;
    l.box.pad = n->_ATpad;
    l.box.size(n->_ATiPreferedSize);
    l.containerSubElement = n->_ATcontainerSubElement;
    l.containerPosition2Ptr = n->_ATcontainerPosition2Ptr;
    return l;
}

// The placed list's values in the owner's fields.
template <class Node>
void keepPlace(Node* n, VPDistributedList const& l)
{
    n->_ATiPosition = l.box.iPosition;
    n->_ATactualWidth = l.actualWidth;
    n->_ATseparatorStyle = l.separatorStyle;
}

// Element, visit 1: the next number, or the number its cell handed over
// (after the element's own list has run on the chain).
template <class Node>
void numberElement(Node* n, VPRun& run)
{
    VPNumberedElement e;
    e.take(run.numberChain);
    n->_ATVPNumberedElement_number = e.number;
}

template <class Node>
void numberElementFrom(Node* n, VPHandOver const& handed, VPRun& run)
{
    VPNumberedElement e;
    e.takeFrom(handed.number, run.numberChain);
    n->_ATVPNumberedElement_number = e.number;
}

// Element, sizing: its gap and its length along the list from its outer
// preferred size, added to the list's running length.
template <class Node>
void requireElement(Node* n, VPDistributedList& l, VPRun& run, VLPoint const& oPreferedSize)
{
    VPDistributedListElement e;
    e.numbering.number = n->_ATVPNumberedElement_number;
    l.require(run, e, oPreferedSize);
    n->_ATVPSpaceDistribElement_realPad = e.space.realPad;
    n->_ATVPSpaceDistribElement_required = e.space.required;
}

// Element, placing: its place and share of spare length, moving the chains
// on past it.
template <class Node>
VPDistributedListElement placeElement(Node const* n, VPDistributedList const& l, VPRun& run)
{
    VPDistributedListElement e;
    e.numbering.number = n->_ATVPNumberedElement_number;
    e.numbering.ends(l.numbering.elementCount);
    e.space.realPad = n->_ATVPSpaceDistribElement_realPad;
    e.space.required = n->_ATVPSpaceDistribElement_required;
    e.space.required2 = e.space.realPad + e.space.required;
    l.placeElement(run, e);
    return e;
}

// The same from the chains its cell handed over; resume() puts the chains
// where this element leaves them once its own list has reused them.
struct HandedPlace {
    VPDistributedListElement e;
    int relPosAfter = 0;
    int extraSpaceAfter = 0;

    void resume(VPRun& run) const
    {
        run.relPosChain = relPosAfter;
        run.availableExtraSpaceChain = extraSpaceAfter;
    }
};

template <class Node>
HandedPlace placeHandedElement(Node const* n, VPDistributedList const& l, VPHandOver const& handed, VPRun& run)
{
    run.relPosChain = handed.relPos;
    run.availableExtraSpaceChain = handed.extraSpace;
    HandedPlace p;
    p.e = placeElement(n, l, run);
    p.relPosAfter = run.relPosChain;
    p.extraSpaceAfter = run.availableExtraSpaceChain;
    return p;
}

// A list cell whose element runs a list of its own: visit 1 hands the
// number, visit 3 the offset and spare length, each then visits the
// element and the rest of the list. Slot is the context's record for the
// cell's list kind, so that nested kinds never share one.
template <class Ctx, VPHandOver Ctx::*Slot>
void handOverCell1(NODEPTR cell, void* cp)
{
    Ctx& c = *static_cast<Ctx*>(cp);
    (c.*Slot).handNumber(c.vp);
    walkChildren(1, cell, cp);
}

template <class Ctx, VPHandOver Ctx::*Slot>
void handOverCell3(NODEPTR cell, void* cp)
{
    Ctx& c = *static_cast<Ctx*>(cp);
    (c.*Slot).handPlace(c.vp);
    walkChildren(3, cell, cp);
}

}  // namespace vt

#endif
