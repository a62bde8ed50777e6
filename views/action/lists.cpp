// The list owners of the action view, all vertical lists of the shared
// layout: the action's formal parameters and operations, its success page
// (one handler), a handler's parameters, a database operation's parameters
// and the error-handler columns of both operation kinds. Each numbers and
// sizes its list in its first visit and places it in its second; the
// handler owners tell their handlers which kind they are.
#include "model/elements.gen.h"
#include "viewcore/layout/distributed_lists.gen.h"
#include "views/action/context.h"

namespace {

using av::Context;

// Visit 1 and 2 of an owner that keeps its list in its node.
template <class Node>
void sizeKept(NODEPTR node, void* cp, VPListSlot const& slot)
{
    auto* n = static_cast<Node*>(node);
    VPDistributedList l;
    vt::sizeList(av::ctxOf(cp), l, slot, n->_desc1);
    vt::keepList(n, l);
}

template <class Node, class Attr>
void placeKept(NODEPTR node, void* cp, VPListSlot const& slot, Attr* listAttribute)
{
    auto* n = static_cast<Node*>(node);
    VPDistributedList l = vt::keptList(n, slot);
    vt::placeList(av::ctxOf(cp), l, n->_desc1, VLObjectPointer(listAttribute));
    vt::keepPlace(n, l);
}

// The same for the action's two lists, kept in the run context.
template <class Node>
void sizeActionList(NODEPTR node, void* cp, VPDistributedList& l, VPListSlot const& slot)
{
    auto* n = static_cast<Node*>(node);
    vt::sizeList(av::ctxOf(cp), l, slot, n->_desc1);
    n->_ATelementDistance = l.elementDistance;
    n->_ATVPNumberedList_elementCount = l.numbering.elementCount;
    n->_ATflip = l.flip;
    n->_ATVPSpaceDistrib_pad = l.space.pad;
}

template <class Node, class Attr>
void placeActionList(NODEPTR node, void* cp, VPDistributedList& l, Attr* listAttribute)
{
    auto* n = static_cast<Node*>(node);
    vt::placeList(av::ctxOf(cp), l, n->_desc1, VLObjectPointer(listAttribute));
    vt::keepPlace(n, l);
}

MEWebAction* action(Context const& c) { return vt::enclosing<MEWebAction, SYM_webActionView_WebAction>(c); }

// An error-handler column: its handlers are error exits (the flag is set
// once they are numbered, before they size themselves).
template <class Node>
void sizeErrorHandlers(NODEPTR node, void* cp, VPListSlot const& slot)
{
    Context& c = av::ctxOf(cp);
    auto* n = static_cast<Node*>(node);
    vt::Offer<int> flag(c.isError, &n->_ATisError);
    VPDistributedList l;
    vt::sizeList(c, l, slot, n->_desc1, [n] { n->_ATisError = 1; });
    vt::keepList(n, l);
}

template <class Node, class ME, int Sym>
void placeErrorHandlers(NODEPTR node, void* cp, VPListSlot const& slot)
{
    Context& c = av::ctxOf(cp);
    auto* n = static_cast<Node*>(node);
    vt::Offer<int> flag(c.isError, &n->_ATisError);
    placeKept<Node>(node, cp, slot, vt::enclosing<ME, Sym>(c)->getAttr_errorhandler());
}

}  // namespace

void _VS1pwebActionView_WebAction_formalParameter(NODEPTR n, void* cp)
{
    sizeActionList<_TPpwebActionView_WebAction_formalParameter>(
        n, cp, av::ctxOf(cp).formalParameters, vpList_webActionView_WebAction_formalParameter);
}
void _VS2pwebActionView_WebAction_formalParameter(NODEPTR n, void* cp)
{
    Context& c = av::ctxOf(cp);
    placeActionList<_TPpwebActionView_WebAction_formalParameter>(n, cp, c.formalParameters,
                                                                action(c)->getAttr_formalParameter());
}

void _VS1pwebActionView_WebAction_operations(NODEPTR n, void* cp)
{
    sizeActionList<_TPpwebActionView_WebAction_operations>(n, cp, av::ctxOf(cp).operations,
                                                          vpList_webActionView_WebAction_operations);
}
void _VS2pwebActionView_WebAction_operations(NODEPTR n, void* cp)
{
    Context& c = av::ctxOf(cp);
    placeActionList<_TPpwebActionView_WebAction_operations>(n, cp, c.operations, action(c)->getAttr_operations());
}

// The success page: a list of its one handler, number 0, which is no error
// exit; placed, it hands the handler offset 0 and the whole spare length.
void _VS1rule_144(NODEPTR node, void* cp)
{
    Context& c = av::ctxOf(cp);
    auto* n = static_cast<_TPrule_144*>(node);
    vt::Offer<int> flag(c.isError, &n->_ATisError);
    VPDistributedList& l = c.successPage;
    c.handlerHandOver.number = 0;
    vt::sizeList(c, l, vpList_webActionView_WebAction_successpage, n->_desc1, [n] { n->_ATisError = 0; });
    n->_ATelementDistance = l.elementDistance;
    n->_ATVPNumberedList_elementCount = l.numbering.elementCount;
    n->_ATflip = l.flip;
    n->_ATVPSpaceDistrib_pad = l.space.pad;
}

void _VS2rule_144(NODEPTR node, void* cp)
{
    Context& c = av::ctxOf(cp);
    auto* n = static_cast<_TPrule_144*>(node);
    vt::Offer<int> flag(c.isError, &n->_ATisError);
    VPDistributedList& l = c.successPage;
    vt::Offer<VPDistributedList> in(c.list, &l);
    l.place(c.vp);
    vt::keepPlace(n, l);
    c.handlerHandOver.handPlace(c.vp);
    av::visit(3, n->_desc1, c);
    l.finish(VLObjectPointer(action(c)->getAttr_successpage()));
}

void _VS1pwebActionView_ActionHandler_params(NODEPTR n, void* cp)
{
    sizeKept<_TPpwebActionView_ActionHandler_params>(n, cp, vpList_webActionView_ActionHandler_params);
}
void _VS2pwebActionView_ActionHandler_params(NODEPTR n, void* cp)
{
    auto* handler = vt::enclosing<MEActionHandler, SYM_webActionView_ActionHandler>(av::ctxOf(cp));
    placeKept<_TPpwebActionView_ActionHandler_params>(n, cp, vpList_webActionView_ActionHandler_params,
                                                      handler->getAttr_params());
}

void _VS1pwebActionView_DataBaseOperation_params(NODEPTR n, void* cp)
{
    sizeKept<_TPpwebActionView_DataBaseOperation_params>(n, cp, vpList_webActionView_DataBaseOperation_params);
}
void _VS2pwebActionView_DataBaseOperation_params(NODEPTR n, void* cp)
{
    auto* op = vt::enclosing<MEDataBaseOperation, SYM_webActionView_DataBaseOperation>(av::ctxOf(cp));
    placeKept<_TPpwebActionView_DataBaseOperation_params>(n, cp, vpList_webActionView_DataBaseOperation_params,
                                                          op->getAttr_params());
}

void _VS1pwebActionView_PHPOperation_errorhandler(NODEPTR n, void* cp)
{
    sizeErrorHandlers<_TPpwebActionView_PHPOperation_errorhandler>(n, cp, vpList_webActionView_PHPOperation_errorhandler);
}
void _VS2pwebActionView_PHPOperation_errorhandler(NODEPTR n, void* cp)
{
    placeErrorHandlers<_TPpwebActionView_PHPOperation_errorhandler, MEPHPOperation, SYM_webActionView_PHPOperation>(
        n, cp, vpList_webActionView_PHPOperation_errorhandler);
}

void _VS1pwebActionView_DataBaseOperation_errorhandler(NODEPTR n, void* cp)
{
    sizeErrorHandlers<_TPpwebActionView_DataBaseOperation_errorhandler>(
        n, cp, vpList_webActionView_DataBaseOperation_errorhandler);
}
void _VS2pwebActionView_DataBaseOperation_errorhandler(NODEPTR n, void* cp)
{
    placeErrorHandlers<_TPpwebActionView_DataBaseOperation_errorhandler, MEDataBaseOperation,
                       SYM_webActionView_DataBaseOperation>(n, cp, vpList_webActionView_DataBaseOperation_errorhandler);
}
