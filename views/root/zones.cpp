// The web zone and the sub-zones around their free placement areas (kit
// rows): a sub-zone is a target of the area that holds it, laid out around
// its own area, which is solved first.
#include "views/root/support.h"

// The web zone: its area fills the white drawing; its roles lie in a dummy
// container, outside the visible canvas.
void _VS1prootView_RootWebZone(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<_TPprootView_RootWebZone*>(node);
    auto* e = rv::bindElement<MERootWebZone>(n);
    rv::Enclose<SYM_rootView_RootWebZone> in(c, e, n->_ATobjId);
    rv::visit(1, n->_desc1, c);
    VisContainerPosition2* area = c.offered;
    rv::visit(1, n->_desc2, c);
    rv::visit(1, n->_desc3, c);
    VisContainerPosition2* roles = c.offered;
    rv::visit(1, n->_desc4, c);
    rv::sizeElement(c, n, WebZonerootViewDrawing, rv::formElements({area, roles}));
}
// Visit 2: the zone drawn, its area and roles in their containers.
void _VS2prootView_RootWebZone(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<_TPprootView_RootWebZone*>(node);
    rv::Enclose<SYM_rootView_RootWebZone> in(c, n->_ATobjPtr, n->_ATobjId);
    rv::placeElement(n, c.grantPosition, c.grantSize);
    rv::placeSlot(2, n->_desc1, rv::interfaceOf<_TPprootView_RootWebZone_webTargets>(n->_desc1), c);
    rv::placeSlot(2, n->_desc3, rv::interfaceOf<_TPprootView_RootWebZone_roles>(n->_desc3), c);
}
// Visit 3: the targets of its area drawn.
void _VS3prootView_RootWebZone(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<_TPprootView_RootWebZone*>(node);
    rv::Enclose<SYM_rootView_RootWebZone> in(c, n->_ATobjPtr, n->_ATobjId);
    rv::visit(3, n->_desc1, c);
}

// A sub-zone: a target of the area that holds it, laid out around its own
// area, which is solved before the sub-zone registers.
void _VS1prootView_SubWebZone(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<_TPprootView_SubWebZone*>(node);
    auto* e = rv::bindElement<MESubWebZone>(n);
    rv::Enclose<SYM_rootView_SubWebZone> in(c, e, n->_ATobjId);
    NonOverlappingSolver* solver = c.solver;
    rv::visit(1, n->_desc1, c);
    VisContainerPosition2* name = c.offered;
    rv::visit(1, n->_desc2, c);
    VisContainerPosition2* area = c.offered;
    rv::visit(1, n->_desc3, c);
    rv::visit(1, n->_desc4, c);
    VisContainerPosition2* params = c.offered;
    rv::visit(1, n->_desc5, c);
    VisContainerPosition2* roles = c.offered;
    rv::visit(1, n->_desc6, c);
    rv::visit(1, n->_desc7, c);
    n->_ATvar_position = e->getAttr_position();
    n->_AToPreferedSize = rv::sizeElement(c, n, SubZonerootViewDrawing, rv::formElements({name, area, params, roles}));
    n->_ATregionPtr = solver->addRegion(VLObjectPointer(n->_ATvar_position), n->_AToPreferedSize);
}
// Visit 2: its solved place read as its far corner.
void _VS2prootView_SubWebZone(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    kit::readSolved(static_cast<_TPprootView_SubWebZone*>(node), c);
}
// Visit 3: drawn at its solved place, its slots in their containers.
void _VS3prootView_SubWebZone(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<_TPprootView_SubWebZone*>(node);
    rv::Enclose<SYM_rootView_SubWebZone> in(c, n->_ATobjPtr, n->_ATobjId);
    rv::placeElement(n, c.areaPosition->add(n->_ATrelPosition), n->_AToPreferedSize);
    rv::placeSlot(2, n->_desc1, rv::interfaceOf<_TPprootView_SubWebZone_name>(n->_desc1), c);
    rv::placeSlot(2, n->_desc2, rv::interfaceOf<_TPprootView_SubWebZone_webTargets>(n->_desc2), c);
    rv::placeSlot(2, n->_desc4, rv::interfaceOf<_TPprootView_SubWebZone_globalparams>(n->_desc4), c);
    rv::placeSlot(2, n->_desc5, rv::interfaceOf<_TPprootView_SubWebZone_roles>(n->_desc5), c);
}
// Visit 4: the targets of its own area drawn.
void _VS4prootView_SubWebZone(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<_TPprootView_SubWebZone*>(node);
    rv::Enclose<SYM_rootView_SubWebZone> in(c, n->_ATobjPtr, n->_ATobjId);
    rv::visit(3, n->_desc2, c);
}
