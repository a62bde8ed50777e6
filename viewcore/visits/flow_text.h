// Flow text beyond single items: a flowed list of at most one element ("..."
// with an insertion point for the list when empty), an element whose
// children flow in order (an expression), a row of a list slot holding one
// flow line, and a box's slot holding one flow text (a condition with its
// list, or a row of flowed children). Visit 1 of a flowed part is the
// measuring pass on flowChain1, visit 2 the drawing pass on flowChain2.
#ifndef WEBVL_VIEWCORE_VISITS_FLOW_TEXT_H
#define WEBVL_VIEWCORE_VISITS_FLOW_TEXT_H

#include "model/elements.gen.h"
#include "viewcore/callbacks/callbacks.h"
#include "viewcore/layout/vp_flow_container.h"
#include "viewcore/layout/vp_text_flow.h"
#include "viewcore/visits/draw_context.h"
#include "viewcore/visits/list_slot.h"

namespace kit {

// Visit k of each child of n in rule order.
void visitChildren(int k, NODEPTR n, DrawContext& c);

// A flowed list: its elements (numbered from 0), or "..." for the nearest
// element and, in the drawing pass, an insertion point for the list over it.
// Visit 1 resets and reads c.vp.numberChain and writes the node's objId,
// VPNumberedList_elementCount and VPFlowContainer_show and the flow chain;
// visit 2 reads them and writes the drawing pass's chain.
template <class Node>
void flowList(int k, NODEPTR node, DrawContext& c, AggregateRelation* list)
{
    auto* n = static_cast<Node*>(node);
    VPFlowContainer f;
    if (k == 1) {
        c.vp.numberChain = 0;
        visit(1, n->_desc1, c);
        n->_ATobjId = c.nearestId;
        f.count(c.vp.numberChain);
        n->_ATVPNumberedList_elementCount = f.elementCount;
        n->_ATVPFlowContainer_show = f.show;
        f.flowSize(c.vp, n->_ATobjId);
        return;
    }
    visit(2, n->_desc1, c);
    VPFlowContainer::recordListEnd(c.vp);
    f.count(n->_ATVPNumberedList_elementCount);
    f.flowPlace(c.vp, n->_ATobjId, VLObjectPointer(list));
}

// An element whose children flow in rule order, for its own handle. Its
// number is the number chain's value when it starts: flowed lists inside
// count their own elements.
template <class Node, class ME, int Sym>
void flowElement(int k, NODEPTR node, DrawContext& c)
{
    auto* n = static_cast<Node*>(node);
    ME* e = k == 1 ? bindElement<ME>(n) : n->_ATobjPtr;
    Enclose<Sym> in(c, e, n->_ATobjId);
    int number = c.vp.numberChain;
    visitChildren(k, n, c);
    if (k == 1) {
        n->_ATVPNumberedElement_number = number;
        c.vp.numberChain = number + 1;
    }
}

// A row of a list slot holding one flow line. Visit 1: its number; visit
// 2: its children's measuring pass closed with "!EOF", padded by (10, 10)
// into the list's length; visit 3: its share of the list, its children's
// drawing pass 5 in from it (spanning the row, or centred across it with
// alignX ALIGN_CENTER), its insertion line.
template <class Node, class ME, int Sym>
void flowRow(int k, NODEPTR node, DrawContext& c, int alignX = ALIGN_SCALE)
{
    auto* n = static_cast<Node*>(node);
    if (k == 1)
        return numberElement(n, c);
    ME* e = k == 2 ? bindElement<ME>(n) : n->_ATobjPtr;
    Enclose<Sym> in(c, e, n->_ATobjId);
    VPTextFlow flow;
    if (k == 2) {
        flow.startSize(c.vp);
        visitChildren(1, n, c);
        n->_ATpad = VLPoint(10, 10);
        flow.finishSize(c.vp, n->_ATobjId);
        n->_ATiPreferedSize = flow.box.iPreferedSize;
        return requireElement(n, c, n->_ATiPreferedSize.add(n->_ATpad));
    }
    VPDistributedListElement place = placeListElement(n, c);
    flow.box.pad = n->_ATpad;
    flow.box.size(n->_ATiPreferedSize);
    flow.box.alignX = alignX;
    flow.startPlace(c.vp, place.oPosition, place.oActualSize);
    visitChildren(2, n, c);
    c.list->drawElementLines(place, n->_ATobjId);
}

// A box's slot holding one flow text for the nearest element, padded by
// (10, 10): measured with "!EOF", drawn 5 in from the place granted. With a
// list (a condition) the text is the list's element, or "..." with an
// insertion point for the list; without, the slot's children in order.
template <class Node, bool Listed>
void flowText(int k, NODEPTR node, DrawContext& c, char const* containerName, AggregateRelation* list = nullptr)
{
    auto* n = static_cast<Node*>(node);
    VPFlowContainer f;
    VPTextFlow t;
    t.box.pad = VLPoint(10, 10);
    if (k == 1) {
        VPTextFlow::startSize(c.vp);
        c.vp.numberChain = 0;
        visitChildren(1, n, c);
        n->_ATobjId = c.nearestId;
        n->_ATpad = t.box.pad;
        if constexpr (Listed) {
            f.count(c.vp.numberChain);
            n->_ATVPNumberedList_elementCount = f.elementCount;
            n->_ATVPFlowContainer_show = f.show;
            f.flowSize(c.vp, n->_ATobjId);
        }
        t.finishSize(c.vp, n->_ATobjId);
        n->_ATiPreferedSize = t.box.iPreferedSize;
        n->_ATcontainerSubElement = offerSlot(c, t.box.oPreferedSize, containerName);
        return;
    }
    t.box.size(n->_ATiPreferedSize);
    t.startPlace(c.vp, c.grantPosition, c.grantSize);
    visitChildren(2, n, c);
    if constexpr (Listed) {
        VPFlowContainer::recordListEnd(c.vp);
        f.count(n->_ATVPNumberedList_elementCount);
        f.flowPlace(c.vp, n->_ATobjId, VLObjectPointer(list));
    }
}

}  // namespace kit

#endif
