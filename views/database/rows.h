// The row lists of the database view's boxes (a table's columns, formal
// parameters, projected columns, value assignments) and their rows: one
// line of flow text each, measured from the origin, then drawn 5 in from
// its place in the list, with an insertion line on its top edge.
#ifndef WEBVL_VIEWS_DATABASE_ROWS_H
#define WEBVL_VIEWS_DATABASE_ROWS_H

#include "viewcore/callbacks/callbacks.h"
#include "viewcore/layout/distributed_lists.gen.h"
#include "views/database/context.h"

namespace dbv {

// Makes a list the enclosing row list while it lives.
class InList {
public:
    InList(Context& c, VPDistributedList* list) : c(c), saved(c.list) { c.list = list; }
    ~InList() { c.list = saved; }
    InList(InList const&) = delete;
    InList& operator=(InList const&) = delete;

private:
    Context& c;
    VPDistributedList* saved;
};

// Visit 1: the rows numbered and measured, the list's offer to its
// container; visit 2: the rows placed in the container's place, then the
// insertion line of the list attribute at the list's end.
template <class Node>
void rowList(int k, NODEPTR node, Context& c, VPListSlot const& slot, AggregateRelation* list)
{
    auto* n = static_cast<Node*>(node);
    VPDistributedList l;
    l.setUp(slot);
    InList in(c, &l);
    if (k == 1) {
        l.startNumbering(c.vp);
        visit(1, n->_desc1, c);
        l.finishNumbering(c.vp);
        l.startRequire(c.vp);
        visit(2, n->_desc1, c);
        c.offered = l.finishRequire(c.vp);
        n->_ATelementDistance = l.elementDistance;
        n->_ATVPNumberedList_elementCount = l.numbering.elementCount;
        n->_ATflip = l.flip;
        n->_ATVPSpaceDistrib_pad = l.space.pad;
        n->_ATVPSpaceDistrib_required = l.space.required;
        n->_ATpad = l.box.pad;
        n->_ATiPreferedSize = l.box.iPreferedSize;
        n->_ATcontainerSubElement = l.containerSubElement;
        return;
    }
    l.numbering.elementCount = n->_ATVPNumberedList_elementCount;
    l.space.required = n->_ATVPSpaceDistrib_required;
    l.box.pad = n->_ATpad;
    l.box.size(n->_ATiPreferedSize);
    l.containerSubElement = n->_ATcontainerSubElement;
    l.place(c.vp);
    n->_ATiPosition = l.box.iPosition;
    n->_ATactualWidth = l.actualWidth;
    n->_ATseparatorStyle = l.separatorStyle;
    visit(3, n->_desc1, c);
    l.finish(VLObjectPointer(list));
}

// A row. Visit 1: its number; visit 2: its slots' measuring pass closed
// with "!EOF", its size padded by (10, 10) added to the list; visit 3: its
// share of the list, its slots' drawing pass, its insertion line.
template <class Node, class ME, int Sym>
void row(int k, NODEPTR node, Context& c)
{
    auto* n = static_cast<Node*>(node);
    VPDistributedListElement e;
    if (k == 1) {
        c.list->number(c.vp, e);
        n->_ATVPNumberedElement_number = e.numbering.number;
        return;
    }
    ME* element = k == 2 ? vt::bindElement<ME>(n) : n->_ATobjPtr;
    Enclose<Sym> in(c, element, n->_ATobjId);
    e.numbering.number = n->_ATVPNumberedElement_number;
    if (k == 2) {
        c.vp.flowChain1 = measuringFlow();
        visitChildren(1, n, c);
        n->_ATpad = VLPoint(10, 10);
        VLList finalFlow = vlCreateKeyword(n->_ATobjId, c.vp.flowChain1, VL_WORD("!EOF"));
        n->_ATiPreferedSize = VLPoint(VLInt(finalFlow.getIndex(5)), VLInt(finalFlow.getIndex(1)));
        c.list->require(c.vp, e, n->_ATiPreferedSize.add(n->_ATpad));
        n->_ATVPSpaceDistribElement_realPad = e.space.realPad;
        n->_ATVPSpaceDistribElement_required = e.space.required;
        return;
    }
    e.numbering.ends(c.list->numbering.elementCount);
    e.space.realPad = n->_ATVPSpaceDistribElement_realPad;
    e.space.required = n->_ATVPSpaceDistribElement_required;
    e.space.required2 = e.space.realPad + e.space.required;
    c.list->placeElement(c.vp, e);
    VPBox box;
    box.pad = n->_ATpad;
    box.size(n->_ATiPreferedSize);
    box.place(e.oPosition, e.oActualSize);
    c.vp.flowChain2 = drawingFlow(box.iPosition);
    visitChildren(2, n, c);
    c.list->drawElementLines(e, n->_ATobjId);
}

}  // namespace dbv

#endif
