// The run plan: the action's one visit measures its name, formal
// parameters, success page and operations, fits and draws the action's box
// at (10, 10) around them, then places and draws each in its container; the
// action's position is only read, it never moves the box.
#include "viewcore/drawing/drawings.gen.h"
#include "views/action/context.h"

// The action view's top visit: the run plan above.
void _VS1pwebActionView_WebAction(NODEPTR node, void*)
{
    auto* n = static_cast<_TPpwebActionView_WebAction*>(node);
    av::Context c;
    MEWebAction* action = kit::bindElement<MEWebAction>(n);
    kit::Enclose<SYM_webActionView_WebAction> in(c, action, n->_ATobjId);
    NODEPTR slots[] = {n->_desc1, n->_desc2, n->_desc3, n->_desc4};
    for (NODEPTR slot : slots)
        av::visit(1, slot, c);
    kit::drawRootBox(c, WebActionDrawing, n->_ATobjId,
                     kit::formElements({c.name.position, c.formalParameters.containerPosition2Ptr,
                                        c.successPage.containerPosition2Ptr, c.operations.containerPosition2Ptr}));
    for (NODEPTR slot : slots)
        av::visit(2, slot, c);
    av::visit(1, n->_desc5, c);
}

// The name: the action's simple name, "(no text)" when empty, centred.
void _VS1pwebActionView_WebAction_name(NODEPTR, void* cp)
{
    av::Context& c = av::ctxOf(cp);
    kit::sizeRootText(c.name, c, "name", [&c] { return vlGetSimpleName(c.nearestId); });
}

// Visit 2: the name drawn in black, naming the action.
void _VS2pwebActionView_WebAction_name(NODEPTR, void* cp)
{
    av::Context& c = av::ctxOf(cp);
    c.name.draw(VL_WORD("black"), c.nearestId);
}

// The position is read; nothing depends on it.
void _VS1pwebActionView_WebAction_position(NODEPTR, void* cp)
{
    kit::readValue<VLPoint>(
        kit::enclosing<MEWebAction, SYM_webActionView_WebAction>(av::ctxOf(cp))->getAttr_position());
}
