// Flow rows: items of a text flow on VPTextFlow, each threading the flow
// state of its pass (flowChain1 while sizing, flowChain2 while placing)
// through one script call: a keyword, an attribute's text, a reference's
// text (kept, or asked in both passes), or one of several keywords by an
// attribute's value. The column
// types are elements of a flowed type list whose one child is a keyword.
#ifndef WEBVL_VIEWCORE_VISITS_FLOW_ROW_H
#define WEBVL_VIEWCORE_VISITS_FLOW_ROW_H

#include "model/elements.gen.h"
#include "viewcore/callbacks/callbacks.h"
#include "viewcore/layout/vp_flow_container.h"
#include "viewcore/layout/vp_text_flow.h"
#include "viewcore/visits/draw_context.h"
#include "viewcore/visits/list_slot.h"

#include <cstring>

namespace kit {

// Each item's pass-1 visit reads c.nearestId and writes the slot's objId
// (and what it sends: text, or nodePtr, persValue, textList) and the chain
// c.vp.flowChain1 the script call answers; its pass-2 visit reads those
// fields and writes c.vp.flowChain2. None hands up an offer.

// An element of a flowed list takes the next number: reads and advances
// c.vp.numberChain; writes the node's VPNumberedElement_number.
template <class Node>
void numberFlowElement(Node* n, DrawContext& c)
{
    n->_ATVPNumberedElement_number = c.vp.numberChain;
    c.vp.numberChain += 1;
}

// A keyword: its text after the flow of the pass, naming the nearest
// element.
template <class Slot>
void flowKeyword1(NODEPTR node, DrawContext& c, char const* text)
{
    auto* n = static_cast<Slot*>(node);
    n->_ATtext = VLString(text);
    n->_ATobjId = c.nearestId;
    c.vp.flowChain1 = vlCreateKeyword(n->_ATobjId, c.vp.flowChain1, n->_ATtext);
}
template <class Slot>
void flowKeyword2(NODEPTR node, DrawContext& c)
{
    auto* n = static_cast<Slot*>(node);
    c.vp.flowChain2 = vlCreateKeyword(n->_ATobjId, c.vp.flowChain2, n->_ATtext);
}

// A keyword whose leaf keeps nothing: the same text in either pass k,
// naming the nearest element.
inline void flowFixedKeyword(int k, DrawContext& c, char const* text)
{
    VLList& chain = k == 1 ? c.vp.flowChain1 : c.vp.flowChain2;
    chain = vlCreateKeyword(c.nearestId, chain, VLString(text));
}

// One of several keywords: the text at the attribute value's place in the
// given texts (the last for a value beyond them).
template <class Slot>
void flowChoice1(NODEPTR node, DrawContext& c, ObservedType* attr, char const* const* texts, int count)
{
    VLInt value(attr->getValue());
    int i = value.getInt();
    flowKeyword1<Slot>(node, c, texts[i >= 0 && i < count ? i : count - 1]);
}

// An attribute's text, sent as it is with no options.
template <class Slot>
void flowText1(NODEPTR node, DrawContext& c, ObservedType* attr)
{
    auto* n = static_cast<Slot*>(node);
    n->_ATnodePtr = attr;
    n->_ATpersValue = VLString(attr->getValue());
    n->_ATtextList = VLList();
    n->_ATobjId = c.nearestId;
    c.vp.flowChain1 = vlCreateText(n->_ATobjId, c.vp.flowChain1, n->_ATpersValue, n->_ATtextList);
}
template <class Slot>
void flowText2(NODEPTR node, DrawContext& c)
{
    auto* n = static_cast<Slot*>(node);
    c.vp.flowChain2 = vlCreateText(n->_ATobjId, c.vp.flowChain2, n->_ATpersValue, n->_ATtextList);
}

// A reference's text: the target named relative to the nearest element.
template <class Slot>
void flowRefText1(NODEPTR node, DrawContext& c, ObservedType* attr)
{
    auto* n = static_cast<Slot*>(node);
    n->_ATnodePtr = attr;
    VLObjectPointer target(attr->getValue());
    n->_ATobjId = c.nearestId;
    n->_ATpersValue = target.isNull() ? VLString() : vlGetRelativeName(target, c.nearestId);
    n->_ATtextList = VLList();
    c.vp.flowChain1 = vlCreateRefText(n->_ATobjId, c.vp.flowChain1, n->_ATpersValue, n->_ATtextList);
}
template <class Slot>
void flowRefText2(NODEPTR node, DrawContext& c)
{
    auto* n = static_cast<Slot*>(node);
    c.vp.flowChain2 = vlCreateRefText(n->_ATobjId, c.vp.flowChain2, n->_ATpersValue, n->_ATtextList);
}

// A reference's text asked of the scripts in both passes, also for no
// target (the null handle): the target named relative to the nearest
// element; the slot keeps the target.
template <class Slot>
void flowRelative1(NODEPTR node, DrawContext& c, ObservedType* attr)
{
    auto* n = static_cast<Slot*>(node);
    n->_ATnodePtr = attr;
    n->_ATpersValue = VLObjectPointer(attr->getValue());
    n->_ATobjId = c.nearestId;
    c.vp.flowChain1 = vlCreateRefText(n->_ATobjId, c.vp.flowChain1, vlGetRelativeName(n->_ATpersValue, n->_ATobjId),
                                      VLList());
}
template <class Slot>
void flowRelative2(NODEPTR node, DrawContext& c)
{
    auto* n = static_cast<Slot*>(node);
    c.vp.flowChain2 = vlCreateRefText(n->_ATobjId, c.vp.flowChain2, vlGetRelativeName(n->_ATpersValue, n->_ATobjId),
                                      VLList());
}

// A list inside the flow (a type list, an expression list): its elements'
// items, or "..." naming the nearest element, with an insertion point over
// it for the list attribute attr.
template <class Slot>
void flowList1(NODEPTR node, DrawContext& c)
{
    auto* n = static_cast<Slot*>(node);
    VPNumberedList::start(c.vp.numberChain);
    visit(1, n->_desc1, c);
    n->_ATobjId = c.nearestId;
    VPFlowContainer f;
    f.count(c.vp.numberChain);
    n->_ATVPNumberedList_elementCount = f.elementCount;
    n->_ATVPFlowContainer_show = f.show;
    f.flowSize(c.vp, n->_ATobjId);
}
template <class Slot>
void flowList2(NODEPTR node, DrawContext& c, AggregateRelation* attr)
{
    auto* n = static_cast<Slot*>(node);
    visit(2, n->_desc1, c);
    VPFlowContainer::recordListEnd(c.vp);
    VPFlowContainer f;
    f.count(n->_ATVPNumberedList_elementCount);
    f.flowPlace(c.vp, n->_ATobjId, VLObjectPointer(attr));
}

// An expression in a flowed list: it encloses its slots' items and is
// numbered after them.
template <class ME, int Sym, class Node>
void flowExpression1(NODEPTR node, DrawContext& c)
{
    auto* n = static_cast<Node*>(node);
    ME* e = bindElement<ME>(n);
    Enclose<Sym> in(c, e, n->_ATobjId);
    vt::walkChildren(1, node, &c);
    numberFlowElement(n, c);
}
template <int Sym, class Node>
void flowExpression2(NODEPTR node, DrawContext& c)
{
    auto* n = static_cast<Node*>(node);
    Enclose<Sym> in(c, n->_ATobjPtr, n->_ATobjId);
    vt::walkChildren(2, node, &c);
}

// A column type: the nearest element for its keyword; numbered in the
// flowed type list.
template <class Node, int Sym>
void columnType1(NODEPTR node, DrawContext& c)
{
    auto* n = static_cast<Node*>(node);
    bindHandle(n);
    Enclose<Sym> in(c, nullptr, n->_ATobjId);
    visit(1, n->_desc1, c);
    numberFlowElement(n, c);
}
template <class Node, int Sym>
void columnType2(NODEPTR node, DrawContext& c)
{
    auto* n = static_cast<Node*>(node);
    Enclose<Sym> in(c, nullptr, n->_ATobjId);
    visit(2, n->_desc1, c);
}

}  // namespace kit

#endif
