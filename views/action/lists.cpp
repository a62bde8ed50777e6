// The list owners of the action view that are its own: the action's formal
// parameters, operations and success page (one handler), kept in the run
// context from the action's first phase to its third and placed in their
// containers, and the error-handler columns of both operation kinds, which
// tell their handlers they are error exits. The parameter lists of
// handlers and database operations are kit rows.
#include "views/action/context.h"

namespace {

using av::Context;

MEWebAction* action(Context const& c) { return kit::enclosing<MEWebAction, SYM_webActionView_WebAction>(c); }

// Visit 1 of an action list: numbering and sizes, kept in the context.
template <class Node>
void sizeActionList(NODEPTR node, Context& c, VPDistributedList& l, VPListSlot const& slot)
{
    auto* n = static_cast<Node*>(node);
    l.setUp(slot);
    kit::Scoped<VPDistributedList*> in(c.list, &l);
    l.startNumbering(c.vp);
    av::visit(1, n->_desc1, c);
    l.finishNumbering(c.vp);
    l.startRequire(c.vp);
    av::visit(2, n->_desc1, c);
    l.finishRequire(c.vp);
    n->_ATelementDistance = l.elementDistance;
    n->_ATVPNumberedList_elementCount = l.numbering.elementCount;
    n->_ATflip = l.flip;
    n->_ATVPSpaceDistrib_pad = l.space.pad;
}

// Visit 2: the list in the place its container got, the elements' visit 3,
// the insertion line at its end.
template <class Node, class Attr>
void placeActionList(NODEPTR node, Context& c, VPDistributedList& l, Attr* listAttribute)
{
    auto* n = static_cast<Node*>(node);
    kit::Scoped<VPDistributedList*> in(c.list, &l);
    l.place(c.vp);
    n->_ATiPosition = l.box.iPosition;
    n->_ATactualWidth = l.actualWidth;
    n->_ATseparatorStyle = l.separatorStyle;
    av::visit(3, n->_desc1, c);
    l.finish(VLObjectPointer(listAttribute));
}

// An error-handler column: its handlers are error exits, the flag set once
// they are numbered, before they size themselves.
template <class Node>
void sizeErrorHandlers(NODEPTR node, void* cp, VPListSlot const& slot)
{
    Context& c = av::ctxOf(cp);
    auto* n = static_cast<Node*>(node);
    kit::Scoped<int*> flag(c.isError, &n->_ATisError);
    kit::sizeList<Node>(node, c, slot, [n] { n->_ATisError = 1; });
}

template <class Node, class ME, int Sym>
void placeErrorHandlers(NODEPTR node, void* cp, VPListSlot const& slot)
{
    Context& c = av::ctxOf(cp);
    auto* n = static_cast<Node*>(node);
    kit::Scoped<int*> flag(c.isError, &n->_ATisError);
    kit::placeList<Node>(node, c, slot, kit::enclosing<ME, Sym>(c)->getAttr_errorhandler());
}

}  // namespace

// The formal parameters' list, visit 1: numbered and sized, kept in the run.
void _VS1pwebActionView_WebAction_formalParameter(NODEPTR n, void* cp)
{
    Context& c = av::ctxOf(cp);
    sizeActionList<_TPpwebActionView_WebAction_formalParameter>(n, c, c.formalParameters,
                                                               vpList_webActionView_WebAction_formalParameter);
}
// Visit 2: placed in its container, its end line on the action's formalParameter.
void _VS2pwebActionView_WebAction_formalParameter(NODEPTR n, void* cp)
{
    Context& c = av::ctxOf(cp);
    placeActionList<_TPpwebActionView_WebAction_formalParameter>(n, c, c.formalParameters,
                                                                action(c)->getAttr_formalParameter());
}

// The operations' list, visit 1: numbered and sized, kept in the run.
void _VS1pwebActionView_WebAction_operations(NODEPTR n, void* cp)
{
    Context& c = av::ctxOf(cp);
    sizeActionList<_TPpwebActionView_WebAction_operations>(n, c, c.operations, vpList_webActionView_WebAction_operations);
}
// Visit 2: placed in its container, its end line on the action's operations.
void _VS2pwebActionView_WebAction_operations(NODEPTR n, void* cp)
{
    Context& c = av::ctxOf(cp);
    placeActionList<_TPpwebActionView_WebAction_operations>(n, c, c.operations, action(c)->getAttr_operations());
}

// The success page: a list of its one handler, which is no error exit.
void _VS1chain_webActionView_WebAction_successpage(NODEPTR node, void* cp)
{
    Context& c = av::ctxOf(cp);
    auto* n = static_cast<_TPchain_webActionView_WebAction_successpage*>(node);
    kit::Scoped<int*> flag(c.isError, &n->_ATisError);
    n->_ATisError = 0;
    sizeActionList<_TPchain_webActionView_WebAction_successpage>(node, c, c.successPage, vpList_webActionView_WebAction_successpage);
}

// Visit 2: the success page's list placed, its end line on the action's successpage.
void _VS2chain_webActionView_WebAction_successpage(NODEPTR node, void* cp)
{
    Context& c = av::ctxOf(cp);
    auto* n = static_cast<_TPchain_webActionView_WebAction_successpage*>(node);
    kit::Scoped<int*> flag(c.isError, &n->_ATisError);
    placeActionList<_TPchain_webActionView_WebAction_successpage>(node, c, c.successPage, action(c)->getAttr_successpage());
}

// A PHP operation's error column, visit 1: its handlers sized as error exits.
void _VS1pwebActionView_PHPOperation_errorhandler(NODEPTR n, void* cp)
{
    sizeErrorHandlers<_TPpwebActionView_PHPOperation_errorhandler>(
        n, cp, vpList_webActionView_PHPOperation_errorhandler);
}
// Visit 2: the column placed, its end line on the operation's errorhandler.
void _VS2pwebActionView_PHPOperation_errorhandler(NODEPTR n, void* cp)
{
    placeErrorHandlers<_TPpwebActionView_PHPOperation_errorhandler, MEPHPOperation, SYM_webActionView_PHPOperation>(
        n, cp, vpList_webActionView_PHPOperation_errorhandler);
}

// A database operation's error column, visit 1: its handlers sized as error exits.
void _VS1pwebActionView_DataBaseOperation_errorhandler(NODEPTR n, void* cp)
{
    sizeErrorHandlers<_TPpwebActionView_DataBaseOperation_errorhandler>(
        n, cp, vpList_webActionView_DataBaseOperation_errorhandler);
}
// Visit 2: the column placed, its end line on the operation's errorhandler.
void _VS2pwebActionView_DataBaseOperation_errorhandler(NODEPTR n, void* cp)
{
    placeErrorHandlers<_TPpwebActionView_DataBaseOperation_errorhandler, MEDataBaseOperation,
                       SYM_webActionView_DataBaseOperation>(n, cp, vpList_webActionView_DataBaseOperation_errorhandler);
}
