// Arrows from forms, success pages and error handlers to the boxes of the
// pages and actions they lead to (their stored TargetRegion; a target
// never laid out gives the loop below the source box).
#include "viewcore/callbacks/callbacks.h"
#include "viewcore/drawing/vis_no_node.h"
#include "views/root/support.h"

namespace {

void arrow(rv::Context& c, VLObjectPointer const& target, VLList const& options)
{
    VLRegion const& from = *c.enclosingRegion;
    VLRegion const* to = GetVLRegionPtr(TargetRegion, vlKey(target), nullptr);
    vlCreateLine(visNoNode(), from, to ? *to : from, options, VLPoint(), visNoNode());
}

// The arrows' options: constant lists kept for the process, as the words
// in them are (VL_WORD), so that no arrow builds one.
VLList const& solidArrow()
{
    static VLList const* const options = new VLList(vlList(VL_WORD("-arrow"), VL_WORD("last")));
    return *options;
}
VLList const& errorArrow()
{
    static VLList const* const options = new VLList(
        vlList(VL_WORD("-arrow"), VL_WORD("last"), VL_WORD("-fill"), VL_WORD("red"), VL_WORD("-dash"), VL_WORD("2 2")));
    return *options;
}

}  // namespace

// A form: its values read, its arrow to the action's target.
void _VS1prootView_Formular(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<_TPprootView_Formular*>(node);
    auto* e = rv::bindElement<MEFormular>(n);
    rv::Enclose<SYM_rootView_Formular> in(c, e, n->_ATobjId);
    vt::walkChildren(1, n, cp);
    rv::readValue<VLObjectPointer>(e->getAttr_styleSheetBlock());
    VLObjectPointer target(e->getAttr_action()->getValue());
    rv::readValue<VLObjectPointer>(e->getAttr_datasource());
    arrow(c, target, solidArrow());
}

// A handler: its arrow to its target page in the options in force.
void _VS1prootView_ActionHandler(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<_TPprootView_ActionHandler*>(node);
    auto* e = rv::bindElement<MEActionHandler>(n);
    rv::Enclose<SYM_rootView_ActionHandler> in(c, e, n->_ATobjId);
    vt::walkChildren(1, n, cp);
    arrow(c, VLObjectPointer(e->getAttr_targetpage()->getValue()), *c.lineAttributes);
}

// The success page: its handler's arrow solid, the arrow at the page.
void _VS1chain_rootView_WebAction_successpage(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<_TPchain_rootView_WebAction_successpage*>(node);
    n->_ATlineAttributes = solidArrow();
    kit::Scoped<VLList const*> with(c.lineAttributes, &n->_ATlineAttributes);
    rv::visit(1, n->_desc1, c);
    rv::touch(rv::enclosing<MEWebAction, SYM_rootView_WebAction>(c)->getAttr_successpage());
}

namespace {

template <class Slot>
void errorHandlers(NODEPTR node, rv::Context& c)
{
    auto* n = static_cast<Slot*>(node);
    n->_ATlineAttributes = errorArrow();
    kit::Scoped<VLList const*> with(c.lineAttributes, &n->_ATlineAttributes);
    rv::visit(1, n->_desc1, c);
}

}  // namespace

// A PHP operation's error handlers: their arrows red and dashed.
void _VS1prootView_PHPOperation_errorhandler(NODEPTR n, void* c)
{
    errorHandlers<_TPprootView_PHPOperation_errorhandler>(n, rv::ctxOf(c));
    rv::touch(rv::enclosing<MEPHPOperation, SYM_rootView_PHPOperation>(rv::ctxOf(c))->getAttr_errorhandler());
}
// A database operation's error handlers: their arrows red and dashed.
void _VS1prootView_DataBaseOperation_errorhandler(NODEPTR n, void* c)
{
    errorHandlers<_TPprootView_DataBaseOperation_errorhandler>(n, rv::ctxOf(c));
    rv::touch(rv::enclosing<MEDataBaseOperation, SYM_rootView_DataBaseOperation>(rv::ctxOf(c))->getAttr_errorhandler());
}
// The operations walk on to their error handlers; their values are read.
void _VS1prootView_PHPOperation(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<_TPprootView_PHPOperation*>(node);
    auto* e = rv::bindElement<MEPHPOperation>(n);
    rv::Enclose<SYM_rootView_PHPOperation> in(c, e, n->_ATobjId);
    vt::walkChildren(1, n, cp);
    rv::readValue<VLString>(e->getAttr_content());
}
// A database operation: its values read, its error handlers' arrows.
void _VS1prootView_DataBaseOperation(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<_TPprootView_DataBaseOperation*>(node);
    auto* e = rv::bindElement<MEDataBaseOperation>(n);
    rv::Enclose<SYM_rootView_DataBaseOperation> in(c, e, n->_ATobjId);
    vt::walkChildren(1, n, cp);
    rv::readValue<VLObjectPointer>(e->getAttr_filter());
}
