// Flow rows and their items, for every view that draws them (formal
// parameters with their type keywords, actual parameters with their
// expressions): a row is an element of a distributed list whose content is
// one line of flow text; its slots hand the scripts' flow state from item
// to item, from the origin to measure, then from the row's content corner.
// Ctx has vp, list (the enclosing VPDistributedList*) and the members of
// vt::Enclosing; Sym is a rule's left-hand symbol code, ME its class.
#ifndef WEBVL_VIEWCORE_VP_FLOW_ROWS_H
#define WEBVL_VIEWCORE_VP_FLOW_ROWS_H

#include "viewcore/callbacks/callbacks.h"
#include "viewcore/tree/node_binding.h"
#include "viewcore/layout/vp_flow_container.h"
#include "viewcore/visits/vp_list_visits.h"
#include "viewcore/layout/vp_text_flow.h"

namespace vt {

template <class Ctx>
Ctx& flowCtx(void* cp)
{
    return *static_cast<Ctx*>(cp);
}

// Visit k of the row's three slots, in grammar order.
template <class Node>
void flowSlots(int k, Node* n, void* cp)
{
    visit(k, n->_desc1, cp);
    visit(k, n->_desc2, cp);
    visit(k, n->_desc3, cp);
}

// The row, visit 1: its number in the owner's list.
template <class Node, class Ctx>
void flowRowNumber(NODEPTR node, void* cp)
{
    numberElement(static_cast<Node*>(node), flowCtx<Ctx>(cp).vp);
}

// Visit 2: the row encloses its slots, which measure their items from
// 0 0 0 0 1 0; "!EOF" closes the line, whose width and height with a pad
// of (10, 10) are the row's size; the length goes to the owner's list.
template <class ME, int Sym, class Node, class Ctx>
void flowRowMeasure(NODEPTR node, void* cp)
{
    Ctx& c = flowCtx<Ctx>(cp);
    auto* n = static_cast<Node*>(node);
    ME* e = bindElement<ME>(n);
    Enclose<Sym, Ctx> in(c, e, n->_ATobjId);
    VPTextFlow::startSize(c.vp);
    flowSlots(1, n, cp);
    VPTextFlow flow;
    flow.box.pad = VLPoint(10, 10);
    flow.finishSize(c.vp, n->_ATobjId);
    n->_ATpad = flow.box.pad;
    n->_ATiPreferedSize = flow.box.iPreferedSize;
    requireElement(n, *c.list, c.vp, flow.box.oPreferedSize);
}

// Visit 3: the row's place in the owner's list, its slots drawn from the
// content's top left corner, then the insertion line along its leading
// edge (and the owner's separator, when it has one).
template <int Sym, class Node, class Ctx>
void flowRowPlace(NODEPTR node, void* cp)
{
    Ctx& c = flowCtx<Ctx>(cp);
    auto* n = static_cast<Node*>(node);
    Enclose<Sym, Ctx> in(c, n->_ATobjPtr, n->_ATobjId);
    VPDistributedListElement e = placeElement(n, *c.list, c.vp);
    VPTextFlow flow;
    flow.box.pad = n->_ATpad;
    flow.box.size(n->_ATiPreferedSize);
    flow.startPlace(c.vp, e.oPosition, e.oActualSize);
    flowSlots(2, n, cp);
    c.list->drawElementLines(e, n->_ATobjId);
}

// A keyword item, naming the nearest element.
template <class Slot, class Ctx>
void flowKeywordMeasure(NODEPTR node, void* cp, char const* text)
{
    Ctx& c = flowCtx<Ctx>(cp);
    auto* n = static_cast<Slot*>(node);
    n->_ATtext = VLString(text);
    n->_ATobjId = c.nearestId;
    c.vp.flowChain1 = vlCreateKeyword(n->_ATobjId, c.vp.flowChain1, n->_ATtext);
}

template <class Slot, class Ctx>
void flowKeywordDraw(NODEPTR node, void* cp)
{
    Ctx& c = flowCtx<Ctx>(cp);
    auto* n = static_cast<Slot*>(node);
    c.vp.flowChain2 = vlCreateKeyword(n->_ATobjId, c.vp.flowChain2, n->_ATtext);
}

// A text item: the value of attribute Get of the nearest element of Sym as
// it is (an empty value as the empty text), with no options.
template <class ME, int Sym, auto Get, class Slot, class Ctx>
void flowTextMeasure(NODEPTR node, void* cp)
{
    Ctx& c = flowCtx<Ctx>(cp);
    auto* n = static_cast<Slot*>(node);
    n->_ATnodePtr = (enclosing<ME, Sym>(c)->*Get)();
    n->_ATpersValue = VLString(n->_ATnodePtr->getValue());
    n->_ATtextList = VLList();
    n->_ATobjId = c.nearestId;
    c.vp.flowChain1 = vlCreateText(n->_ATobjId, c.vp.flowChain1, n->_ATpersValue, n->_ATtextList);
}

template <class Slot, class Ctx>
void flowTextDraw(NODEPTR node, void* cp)
{
    Ctx& c = flowCtx<Ctx>(cp);
    auto* n = static_cast<Slot*>(node);
    c.vp.flowChain2 = vlCreateText(n->_ATobjId, c.vp.flowChain2, n->_ATpersValue, n->_ATtextList);
}

// A reference text item: the name of the element that reference Get of the
// nearest element of Sym holds (0x0 when unset), as the scripts name it
// seen from the nearest element, asked anew in each pass.
template <class Slot>
VLList flowRefText(Slot* n, VLList const& state)
{
    return vlCreateRefText(n->_ATobjId, state, vlGetRelativeName(n->_ATpersValue, n->_ATobjId), VLList());
}

template <class ME, int Sym, auto Get, class Slot, class Ctx>
void flowRefTextMeasure(NODEPTR node, void* cp)
{
    Ctx& c = flowCtx<Ctx>(cp);
    auto* n = static_cast<Slot*>(node);
    n->_ATnodePtr = (enclosing<ME, Sym>(c)->*Get)();
    n->_ATpersValue = VLObjectPointer(n->_ATnodePtr->getValue());
    n->_ATobjId = c.nearestId;
    c.vp.flowChain1 = flowRefText(n, c.vp.flowChain1);
}

template <class Slot, class Ctx>
void flowRefTextDraw(NODEPTR node, void* cp)
{
    Ctx& c = flowCtx<Ctx>(cp);
    auto* n = static_cast<Slot*>(node);
    c.vp.flowChain2 = flowRefText(n, c.vp.flowChain2);
}

// A list inside the flow (types, expressions): its elements' items, or
// "..." naming the nearest element, with an insertion point over it for
// list attribute Get of the nearest element of Sym.
template <class Slot, class Ctx>
void flowListMeasure(NODEPTR node, void* cp)
{
    Ctx& c = flowCtx<Ctx>(cp);
    auto* n = static_cast<Slot*>(node);
    VPNumberedList::start(c.vp.numberChain);
    visit(1, n->_desc1, cp);
    n->_ATobjId = c.nearestId;
    VPFlowContainer f;
    f.count(c.vp.numberChain);
    n->_ATVPNumberedList_elementCount = f.elementCount;
    n->_ATVPFlowContainer_show = f.show;
    f.flowSize(c.vp, n->_ATobjId);
}

template <class ME, int Sym, auto Get, class Slot, class Ctx>
void flowListDraw(NODEPTR node, void* cp)
{
    Ctx& c = flowCtx<Ctx>(cp);
    auto* n = static_cast<Slot*>(node);
    visit(2, n->_desc1, cp);
    VPFlowContainer::recordListEnd(c.vp);
    VPFlowContainer f;
    f.count(n->_ATVPNumberedList_elementCount);
    f.flowPlace(c.vp, n->_ATobjId, VLObjectPointer((enclosing<ME, Sym>(c)->*Get)()));
}

// A keyword element (a column type): its keyword names the element, which
// is numbered in its list after its keyword's item.
template <int Sym, class Node, class Ctx>
void flowKeywordElementMeasure(NODEPTR node, void* cp)
{
    Ctx& c = flowCtx<Ctx>(cp);
    auto* n = static_cast<Node*>(node);
    bindHandle(n);
    Enclose<Sym, Ctx> in(c, nullptr, n->_ATobjId);
    visit(1, n->_desc1, cp);
    numberElement(n, c.vp);
}

template <int Sym, class Node, class Ctx>
void flowKeywordElementDraw(NODEPTR node, void* cp)
{
    Ctx& c = flowCtx<Ctx>(cp);
    auto* n = static_cast<Node*>(node);
    Enclose<Sym, Ctx> in(c, nullptr, n->_ATobjId);
    visit(2, n->_desc1, cp);
}

// An expression: it encloses its slots' items and is numbered after them.
template <class ME, int Sym, class Node, class Ctx>
void flowExpressionMeasure(NODEPTR node, void* cp)
{
    Ctx& c = flowCtx<Ctx>(cp);
    auto* n = static_cast<Node*>(node);
    ME* e = bindElement<ME>(n);
    Enclose<Sym, Ctx> in(c, e, n->_ATobjId);
    walkChildren(1, node, cp);
    numberElement(n, c.vp);
}

template <int Sym, class Node, class Ctx>
void flowExpressionDraw(NODEPTR node, void* cp)
{
    Ctx& c = flowCtx<Ctx>(cp);
    auto* n = static_cast<Node*>(node);
    Enclose<Sym, Ctx> in(c, n->_ATobjPtr, n->_ATobjId);
    walkChildren(2, node, cp);
}

}  // namespace vt

#endif
