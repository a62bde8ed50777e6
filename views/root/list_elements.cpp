// The boxes standing in list slots: global frames and external links
// (drawings with their text slots), roles (name and coloured oval) and role
// references (an oval in the colour of the role they name).
#include "viewcore/callbacks/callbacks.h"
#include "viewcore/visits/node_box.h"
#include "views/root/support.h"

namespace {

// One oval filling the region.
void oval(VLObjectPointer const& handle, VLPoint const& position, VLPoint const& size, VLString const& fill)
{
    vlCreateObject(handle, VL_WORD("oval"), VLPointArray(position, position.add(size)),
                   vlList(VL_WORD("-fill"), fill, VL_WORD("-outline"), VL_WORD("black"), VL_WORD("-width"),
                          VLInt(1), VL_WORD("-stipple"), VLString("")));
}

}  // namespace

// Global frames.
void _VS1prootView_GlobalFrame(NODEPTR n, void* c)
{
    kit::numberElement(static_cast<_TPprootView_GlobalFrame*>(n), rv::ctxOf(c));
}
void _VS2prootView_GlobalFrame(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<_TPprootView_GlobalFrame*>(node);
    auto* e = rv::bindElement<MEGlobalFrame>(n);
    rv::Enclose<SYM_rootView_GlobalFrame> in(c, e, n->_ATobjId);
    rv::visit(1, n->_desc1, c);
    VisContainerPosition2* name = c.offered;
    rv::visit(1, n->_desc3, c);
    kit::requireDrawn(n, c, GlobalFramerootViewDrawing, rv::formElements({name}));
}
void _VS3prootView_GlobalFrame(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<_TPprootView_GlobalFrame*>(node);
    rv::Enclose<SYM_rootView_GlobalFrame> in(c, n->_ATobjPtr, n->_ATobjId);
    VPDistributedListElement e = kit::placeDrawn(n, c, ALIGN_SCALE);
    rv::placeSlot(2, n->_desc1, rv::interfaceOf<_TPprootView_GlobalFrame_name>(n->_desc1), c);
    rv::visit(1, n->_desc2, c);
    c.list->drawElementLines(e, n->_ATobjId);
}

// External links.
void _VS1prootView_LinkTargetExtern(NODEPTR n, void* c)
{
    kit::numberElement(static_cast<_TPprootView_LinkTargetExtern*>(n), rv::ctxOf(c));
}
void _VS2prootView_LinkTargetExtern(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<_TPprootView_LinkTargetExtern*>(node);
    auto* e = rv::bindElement<MELinkTargetExtern>(n);
    rv::Enclose<SYM_rootView_LinkTargetExtern> in(c, e, n->_ATobjId);
    rv::visit(1, n->_desc1, c);
    VisContainerPosition2* name = c.offered;
    rv::visit(1, n->_desc2, c);
    VisContainerPosition2* url = c.offered;
    kit::requireDrawn(n, c, LinkExternrootViewDrawing, rv::formElements({name, url}));
}
void _VS3prootView_LinkTargetExtern(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<_TPprootView_LinkTargetExtern*>(node);
    rv::Enclose<SYM_rootView_LinkTargetExtern> in(c, n->_ATobjPtr, n->_ATobjId);
    VPDistributedListElement e = kit::placeDrawn(n, c, ALIGN_LEFT);
    rv::placeSlot(2, n->_desc1, rv::interfaceOf<_TPprootView_LinkTargetExtern_name>(n->_desc1), c);
    rv::placeSlot(2, n->_desc2, rv::interfaceOf<_TPprootView_LinkTargetExtern_url>(n->_desc2), c);
    c.list->drawElementLines(e, n->_ATobjId);
}

// Roles: the colour slot is sized before the numbering, the name in the
// role's sizing visit.
void _VS1prootView_WebRole(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<_TPprootView_WebRole*>(node);
    rv::visit(1, n->_desc2, c);
    kit::numberElement(n, c);
}
void _VS2prootView_WebRole(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<_TPprootView_WebRole*>(node);
    auto* e = rv::bindElement<MEWebRole>(n);
    rv::Enclose<SYM_rootView_WebRole> in(c, e, n->_ATobjId);
    rv::visit(1, n->_desc1, c);
    VisContainerPosition2* name = c.offered;
    VisContainerPosition2* color = static_cast<_TPprootView_WebRole_color*>(n->_desc2)->_ATcontainerPosition2Ptr;
    kit::requireDrawn(n, c, WebRolerootViewDrawing, rv::formElements({name, color}));
}
void _VS3prootView_WebRole(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<_TPprootView_WebRole*>(node);
    rv::Enclose<SYM_rootView_WebRole> in(c, n->_ATobjPtr, n->_ATobjId);
    VPDistributedListElement e = kit::placeDrawn(n, c, ALIGN_SCALE);
    rv::placeSlot(2, n->_desc1, rv::interfaceOf<_TPprootView_WebRole_name>(n->_desc1), c);
    rv::placeSlot(2, n->_desc2, rv::interfaceOf<_TPprootView_WebRole_color>(n->_desc2), c);
    c.list->drawElementLines(e, n->_ATobjId);
}

void _VS1prootView_WebRole_color(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<_TPprootView_WebRole_color*>(node);
    n->_ATpad = VLPoint(0, 0);
    n->_ATiPreferedSize = VLPoint(10, 10);
    n->_ATcontainerSubElement = rv::offerSlot(c, n->_ATiPreferedSize.add(n->_ATpad), "color");
    n->_ATcontainerPosition2Ptr = c.offered;
}
void _VS2prootView_WebRole_color(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<_TPprootView_WebRole_color*>(node);
    VLString fill(rv::enclosing<MEWebRole, SYM_rootView_WebRole>(c)->getAttr_color()->getValue());
    VPBox box = kit::placedBox(n, c.grantPosition, c.grantSize);
    oval(c.nearestId, box.iPosition, box.iActualSize, fill);
}

// Role references: an oval filling the list's share; black for no role.
void _VS1prootView_WebRoleRef(NODEPTR n, void* c)
{
    kit::numberElement(static_cast<_TPprootView_WebRoleRef*>(n), rv::ctxOf(c));
}
void _VS2prootView_WebRoleRef(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<_TPprootView_WebRoleRef*>(node);
    n->_ATpad = VLPoint(0, 0);
    n->_ATiPreferedSize = VLPoint(10, 10);
    kit::requireElement(n, c, n->_ATiPreferedSize.add(n->_ATpad));
}
void _VS3prootView_WebRoleRef(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<_TPprootView_WebRoleRef*>(node);
    auto* e = rv::bindElement<MEWebRoleRef>(n);
    rv::Enclose<SYM_rootView_WebRoleRef> in(c, e, n->_ATobjId);
    rv::visit(1, n->_desc1, c);
    VLObjectPointer role(e->getAttr_role()->getValue());
    VLString fill = role.isNull() ? VL_WORD("black") : VLString(vlGet(role, VLString("THIS.color.VALUE")));
    VPDistributedListElement place = kit::placeListElement(n, c);
    VPBox box = kit::placedBox(n, place.oPosition, place.oActualSize);
    oval(n->_ATobjId, box.iPosition, box.iActualSize, fill);
    c.list->drawElementLines(place, n->_ATobjId);
}
