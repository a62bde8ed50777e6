// The ovals of the root view's list elements: a role's colour slot and a
// role reference (an oval in the colour of the role it names). Global
// frames, external links and roles are drawn list elements, rows of
// rootView_visits.tbl.
#include "viewcore/callbacks/callbacks.h"
#include "viewcore/visits/node_box.h"
#include "views/root/support.h"

namespace {

// One oval filling the region.
void oval(VLObjectPointer const& handle, VLPoint const& position, VLPoint const& size, VLString const& fill)
{
    vlCreateObject(handle, VL_WORD("oval"), VLPointArray(position, position.add(size)),
                   vlList(VL_WORD("-fill"), fill, VL_WORD("-outline"), VL_WORD("black"), VL_WORD("-width"),
                          VLInt(1), VL_WORD("-stipple"), VL_WORD("")));
}

}  // namespace

// The role's colour slot: a 10 x 10 oval offered to the container "color"
// (the role keeps the pair, kit::keepOffer), drawn in the role's colour.
void _VS1prootView_WebRole_color(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<_TPprootView_WebRole_color*>(node);
    n->_ATpad = VLPoint(0, 0);
    n->_ATiPreferedSize = VLPoint(10, 10);
    n->_ATcontainerSubElement = rv::offerSlot(c, n->_ATiPreferedSize.add(n->_ATpad), "color");
}
// Visit 2: the oval in the role's colour in the granted place.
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
// Visit 2: a 10 x 10 oval's length handed to the list.
void _VS2prootView_WebRoleRef(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<_TPprootView_WebRoleRef*>(node);
    n->_ATpad = VLPoint(0, 0);
    n->_ATiPreferedSize = VLPoint(10, 10);
    kit::requireElement(n, c, n->_ATiPreferedSize.add(n->_ATpad));
}
// Visit 3: the oval in the role's colour in its share, the line in front.
void _VS3prootView_WebRoleRef(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<_TPprootView_WebRoleRef*>(node);
    auto* e = rv::bindElement<MEWebRoleRef>(n);
    rv::Enclose<SYM_rootView_WebRoleRef> in(c, e, n->_ATobjId);
    rv::visit(1, n->_desc1, c);
    VLObjectPointer role(e->getAttr_role()->getValue());
    VLString fill = role.isNull() ? VL_WORD("black") : VLString(vlGet(role, VL_WORD("THIS.color.VALUE")));
    VPDistributedListElement place = kit::placeListElement(n, c);
    VPBox box = kit::placedBox(n, place.oPosition, place.oActualSize);
    oval(n->_ATobjId, box.iPosition, box.iActualSize, fill);
    c.list->drawElementLines(place, n->_ATobjId);
}
