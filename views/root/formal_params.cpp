// Formal parameter boxes: one line "name : Type…" laid out by the scripts'
// text flow twice, from the origin to measure it, then at its place; an
// untyped parameter shows "..." with an insertion point for its type. The
// flow items (name, ":", the column types' keywords) are kit rows.
#include "viewcore/layout/vp_flow_container.h"
#include "views/root/support.h"

namespace {

using Param = _TPprootView_WebNodeFormalParam;

MEWebNodeFormalParam* param(rv::Context& c)
{
    return rv::enclosing<MEWebNodeFormalParam, SYM_rootView_WebNodeFormalParam>(c);
}

}  // namespace

void _VS1prootView_WebNodeFormalParam(NODEPTR n, void* c)
{
    kit::numberElement(static_cast<Param*>(n), rv::ctxOf(c));
}

// The size pass of the flow, its size the parameter's length in the list.
void _VS2prootView_WebNodeFormalParam(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<Param*>(node);
    auto* e = rv::bindElement<MEWebNodeFormalParam>(n);
    rv::Enclose<SYM_rootView_WebNodeFormalParam> in(c, e, n->_ATobjId);
    VPTextFlow flow;
    flow.startSize(c.vp);
    rv::visit(1, n->_desc1, c);
    rv::visit(1, n->_desc2, c);
    rv::visit(1, n->_desc3, c);
    n->_ATpad = VLPoint(10, 10);
    flow.finishSize(c.vp, n->_ATobjId);
    n->_ATiPreferedSize = flow.box.iPreferedSize;
    kit::requireElement(n, c, n->_ATiPreferedSize.add(n->_ATpad));
}

// The place pass of the flow in the parameter's share of the list.
void _VS3prootView_WebNodeFormalParam(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<Param*>(node);
    rv::Enclose<SYM_rootView_WebNodeFormalParam> in(c, n->_ATobjPtr, n->_ATobjId);
    VPDistributedListElement e = kit::placeListElement(n, c);
    VPTextFlow flow;
    flow.box.pad = n->_ATpad;
    flow.box.size(n->_ATiPreferedSize);
    flow.startPlace(c.vp, e.oPosition, e.oActualSize);
    rv::visit(2, n->_desc1, c);
    rv::visit(2, n->_desc2, c);
    rv::visit(2, n->_desc3, c);
    c.list->drawElementLines(e, n->_ATobjId);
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
