// Formal parameter boxes: one line "name : Type…" laid out by the scripts'
// text flow twice, from the origin to measure it, then at its place; an
// untyped parameter shows "..." with an insertion point for its type.
#include "viewcore/callbacks/callbacks.h"
#include "viewcore/layout/vp_flow_container.h"
#include "views/root/list_slot.h"

namespace {

using Param = _TPprootView_WebNodeFormalParam;

VLList flowHead(int a, int b, int c, int d, int e, int f)
{
    return vlList(VLInt(a), VLInt(b), VLInt(c), VLInt(d), VLInt(e), VLInt(f));
}

MEWebNodeFormalParam* param(rv::Context& c)
{
    return rv::enclosing<MEWebNodeFormalParam, SYM_rootView_WebNodeFormalParam>(c);
}

}  // namespace

void _VS1prootView_WebNodeFormalParam(NODEPTR n, void* c)
{
    rv::numberElement(static_cast<Param*>(n), rv::ctxOf(c));
}

void _VS2prootView_WebNodeFormalParam(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<Param*>(node);
    auto* e = rv::bindElement<MEWebNodeFormalParam>(n);
    rv::Enclose<SYM_rootView_WebNodeFormalParam> in(c, e, n->_ATobjId);
    c.vp.flowChain1 = flowHead(0, 0, 0, 0, 1, 0);
    rv::visit(1, n->_desc1, c);
    rv::visit(1, n->_desc2, c);
    rv::visit(1, n->_desc3, c);
    n->_ATpad = VLPoint(10, 10);
    VLList finalFlow = vlCreateKeyword(n->_ATobjId, c.vp.flowChain1, VLString("!EOF"));
    n->_ATiPreferedSize = VLPoint(VLInt(finalFlow.getIndex(5)), VLInt(finalFlow.getIndex(1)));
    rv::requireElement(n, c, n->_ATiPreferedSize.add(n->_ATpad));
}

void _VS3prootView_WebNodeFormalParam(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<Param*>(node);
    rv::Enclose<SYM_rootView_WebNodeFormalParam> in(c, n->_ATobjPtr, n->_ATobjId);
    VPDistributedListElement e = rv::placeListElement(n, c);
    VPBox box;
    box.pad = n->_ATpad;
    box.size(n->_ATiPreferedSize);
    box.place(e.oPosition, e.oActualSize);
    c.vp.flowChain2 = flowHead(box.iPosition.getX(), box.iPosition.getY(), box.iPosition.getX(), 0, 0, 0);
    rv::visit(2, n->_desc1, c);
    rv::visit(2, n->_desc2, c);
    rv::visit(2, n->_desc3, c);
    c.list->drawElementLines(e, n->_ATobjId);
}

// The name, sent as it is; the ":" keyword.
void _VS1prootView_WebNodeFormalParam_name(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<_TPprootView_WebNodeFormalParam_name*>(node);
    n->_ATnodePtr = param(c)->getAttr_name();
    n->_ATpersValue = VLString(n->_ATnodePtr->getValue());
    n->_ATtextList = VLList();
    n->_ATobjId = c.nearestId;
    c.vp.flowChain1 = vlCreateText(n->_ATobjId, c.vp.flowChain1, n->_ATpersValue, n->_ATtextList);
}
void _VS2prootView_WebNodeFormalParam_name(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<_TPprootView_WebNodeFormalParam_name*>(node);
    c.vp.flowChain2 = vlCreateText(n->_ATobjId, c.vp.flowChain2, n->_ATpersValue, n->_ATtextList);
}

namespace {

// A keyword slot: its text after the flow of the pass, naming the nearest
// element.
template <class Slot>
void keyword1(NODEPTR node, void* cp, char const* text)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<Slot*>(node);
    n->_ATtext = VLString(text);
    n->_ATobjId = c.nearestId;
    c.vp.flowChain1 = vlCreateKeyword(n->_ATobjId, c.vp.flowChain1, n->_ATtext);
}
template <class Slot>
void keyword2(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<Slot*>(node);
    c.vp.flowChain2 = vlCreateKeyword(n->_ATobjId, c.vp.flowChain2, n->_ATtext);
}

// A column type: the nearest element for its keyword; numbered in the
// type list.
template <class Node, int Sym>
void columnType1(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<Node*>(node);
    rv::bindHandle(n);
    rv::Enclose<Sym> in(c, nullptr, n->_ATobjId);
    rv::visit(1, n->_desc1, c);
    n->_ATVPNumberedElement_number = c.vp.numberChain;
    c.vp.numberChain += 1;
}
template <class Node, int Sym>
void columnType2(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<Node*>(node);
    rv::Enclose<Sym> in(c, nullptr, n->_ATobjId);
    rv::visit(2, n->_desc1, c);
}

}  // namespace

void _VS1prootView_WebNodeFormalParam_keyword1(NODEPTR n, void* c)
{
    keyword1<_TPprootView_WebNodeFormalParam_keyword1>(n, c, ":");
}
void _VS2prootView_WebNodeFormalParam_keyword1(NODEPTR n, void* c)
{
    keyword2<_TPprootView_WebNodeFormalParam_keyword1>(n, c);
}

// The type: its column types' keywords, or "..." with an insertion point.
void _VS1prootView_WebNodeFormalParam_type(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<_TPprootView_WebNodeFormalParam_type*>(node);
    c.vp.numberChain = 0;
    rv::visit(1, n->_desc1, c);
    n->_ATobjId = c.nearestId;
    VPFlowContainer f;
    f.count(c.vp.numberChain);
    n->_ATVPNumberedList_elementCount = f.elementCount;
    n->_ATVPFlowContainer_show = f.show;
    f.flowSize(c.vp, n->_ATobjId);
}
void _VS2prootView_WebNodeFormalParam_type(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<_TPprootView_WebNodeFormalParam_type*>(node);
    rv::visit(2, n->_desc1, c);
    VPFlowContainer::recordListEnd(c.vp);
    VPFlowContainer f;
    f.count(n->_ATVPNumberedList_elementCount);
    f.flowPlace(c.vp, n->_ATobjId, VLObjectPointer(param(c)->getAttr_type()));
}

#define ROOT_COLUMN_TYPE(Type, text)                                                                  \
    void _VS1prootView_##Type(NODEPTR n, void* c) { columnType1<_TPprootView_##Type, SYM_rootView_##Type>(n, c); } \
    void _VS2prootView_##Type(NODEPTR n, void* c) { columnType2<_TPprootView_##Type, SYM_rootView_##Type>(n, c); } \
    void _VS1prootView_##Type##_keyword1(NODEPTR n, void* c)                                           \
    {                                                                                                  \
        keyword1<_TPprootView_##Type##_keyword1>(n, c, text);                                          \
    }                                                                                                  \
    void _VS2prootView_##Type##_keyword1(NODEPTR n, void* c) { keyword2<_TPprootView_##Type##_keyword1>(n, c); }

ROOT_COLUMN_TYPE(DBString, "String")
ROOT_COLUMN_TYPE(DBInteger, "Integer")
ROOT_COLUMN_TYPE(DBFloat, "Float")
ROOT_COLUMN_TYPE(DBDouble, "Double")
ROOT_COLUMN_TYPE(DBBigInt, "BigInt")
ROOT_COLUMN_TYPE(DBDate, "Date")
ROOT_COLUMN_TYPE(DBTimeStamp, "TimeStamp")
ROOT_COLUMN_TYPE(DBBoolean, "Boolean")
ROOT_COLUMN_TYPE(DBBlob, "Blob")
