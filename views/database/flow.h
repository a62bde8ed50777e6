// Flow text of the database view: the keyword, value, reference and list
// slots of rows and expressions, the column types, the six expressions and
// the condition slots of the boxes. Visit 1 runs the measuring flow on
// flowChain1, visit 2 the drawing flow on flowChain2; every piece names the
// nearest element (a type keyword its own type element).
#ifndef WEBVL_VIEWS_DATABASE_FLOW_H
#define WEBVL_VIEWS_DATABASE_FLOW_H

#include "viewcore/callbacks/callbacks.h"
#include "viewcore/layout/vp_flow_container.h"
#include "viewcore/layout/vp_text_flow.h"
#include "views/database/context.h"

namespace dbv {

// A keyword: its text after the flow, for the nearest element.
template <class Node>
void keyword(int k, NODEPTR node, Context& c, char const* text)
{
    auto* n = static_cast<Node*>(node);
    if (k == 1) {
        n->_ATtext = VLString(text);
        n->_ATobjId = c.nearestId;
        c.vp.flowChain1 = vlCreateKeyword(n->_ATobjId, c.vp.flowChain1, n->_ATtext);
    } else {
        c.vp.flowChain2 = vlCreateKeyword(n->_ATobjId, c.vp.flowChain2, n->_ATtext);
    }
}

// A value of the model as text, read once, sent as it is (empty too).
template <class Node>
void valueText(int k, NODEPTR node, Context& c, ObservedType* attr)
{
    auto* n = static_cast<Node*>(node);
    if (k == 1) {
        n->_ATnodePtr = attr;
        n->_ATpersValue = VLString(attr->getValue());
        n->_ATtextList = VLList();
        n->_ATobjId = c.nearestId;
        c.vp.flowChain1 = vlCreateText(n->_ATobjId, c.vp.flowChain1, n->_ATpersValue, n->_ATtextList);
    } else {
        c.vp.flowChain2 = vlCreateText(n->_ATobjId, c.vp.flowChain2, n->_ATpersValue, n->_ATtextList);
    }
}

// A reference: the scripts' name of the referenced element as seen from the
// nearest element, asked in both passes; the text is the nearest element's.
template <class Node>
void reference(int k, NODEPTR node, Context& c, ObservedType* attr)
{
    auto* n = static_cast<Node*>(node);
    VLList& chain = k == 1 ? c.vp.flowChain1 : c.vp.flowChain2;
    if (k == 1) {
        n->_ATnodePtr = attr;
        n->_ATpersValue = VLObjectPointer(attr->getValue());
        n->_ATobjId = c.nearestId;
    }
    chain = vlCreateRefText(n->_ATobjId, chain, vlGetRelativeName(n->_ATpersValue, n->_ATobjId), VLList());
}

// A list of at most one flowed element (a type, an operand, a value, a
// bound): its elements in turn, or "..." with an insertion point for the
// list attribute in the drawing pass.
template <class Node>
void flowList(int k, NODEPTR node, Context& c, AggregateRelation* list)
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
    } else {
        visit(2, n->_desc1, c);
        VPFlowContainer::recordListEnd(c.vp);
        f.count(n->_ATVPNumberedList_elementCount);
        f.flowPlace(c.vp, n->_ATobjId, VLObjectPointer(list));
    }
}

// A column type: its keyword named by the type element, numbered in its list.
template <class Node, int Sym>
void columnType(int k, NODEPTR node, Context& c)
{
    auto* n = static_cast<Node*>(node);
    if (k == 1)
        vt::bindHandle(n);
    Enclose<Sym> in(c, nullptr, n->_ATobjId);
    visit(k, n->_desc1, c);
    if (k == 1)
        n->_ATVPNumberedElement_number = c.vp.numberChain++;
}

// An expression: its pieces in text order for its own handle. Its number
// is the number chain's value when it starts: operand lists inside reset
// the chain for themselves.
template <class Node, class ME, int Sym>
void expression(int k, NODEPTR node, Context& c)
{
    auto* n = static_cast<Node*>(node);
    ME* e = k == 1 ? vt::bindElement<ME>(n) : n->_ATobjPtr;
    Enclose<Sym> in(c, e, n->_ATobjId);
    int number = c.vp.numberChain;
    visitChildren(k, n, c);
    if (k == 1) {
        n->_ATVPNumberedElement_number = number;
        c.vp.numberChain = number + 1;
    }
}

// The condition row of a filter, update or delete: its expression as one
// flow, or "..." with an insertion point for the condition list; measured
// with the closing "!EOF", drawn 5 in from its container.
template <class Node>
void condition(int k, NODEPTR node, Context& c, AggregateRelation* list, char const* containerName)
{
    auto* n = static_cast<Node*>(node);
    VPFlowContainer f;
    VPTextFlow t;
    t.box.pad = VLPoint(10, 10);
    if (k == 1) {
        VPTextFlow::startSize(c.vp);
        c.vp.numberChain = 0;
        visit(1, n->_desc1, c);
        n->_ATobjId = c.nearestId;
        f.count(c.vp.numberChain);
        n->_ATVPNumberedList_elementCount = f.elementCount;
        n->_ATVPFlowContainer_show = f.show;
        n->_ATpad = t.box.pad;
        f.flowSize(c.vp, n->_ATobjId);
        t.finishSize(c.vp, n->_ATobjId);
        n->_ATiPreferedSize = t.box.iPreferedSize;
        n->_ATcontainerSubElement = offerSlot(c, t.box.oPreferedSize, containerName);
        return;
    }
    t.box.size(n->_ATiPreferedSize);
    t.startPlace(c.vp, n->_ATcontainerSubElement->getPosition_point(), n->_ATcontainerSubElement->getSize_point());
    visit(2, n->_desc1, c);
    VPFlowContainer::recordListEnd(c.vp);
    f.count(n->_ATVPNumberedList_elementCount);
    f.flowPlace(c.vp, n->_ATobjId, VLObjectPointer(list));
}

// The limit's range row: lower bound, "..", upper bound as one flow.
template <class Node>
void range(int k, NODEPTR node, Context& c)
{
    auto* n = static_cast<Node*>(node);
    VPTextFlow t;
    t.box.pad = VLPoint(10, 10);
    if (k == 1) {
        VPTextFlow::startSize(c.vp);
        visitChildren(1, n, c);
        n->_ATobjId = c.nearestId;
        n->_ATpad = t.box.pad;
        t.finishSize(c.vp, n->_ATobjId);
        n->_ATiPreferedSize = t.box.iPreferedSize;
        n->_ATcontainerSubElement = offerSlot(c, t.box.oPreferedSize, "condition");
        return;
    }
    t.box.size(n->_ATiPreferedSize);
    t.startPlace(c.vp, n->_ATcontainerSubElement->getPosition_point(), n->_ATcontainerSubElement->getSize_point());
    visitChildren(2, n, c);
}

}  // namespace dbv

#endif
