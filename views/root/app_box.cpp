// The web application box: its name on top, the four icons, the root web
// zone, the external links and roles, and the band of global frames (the
// chain slots through which the zone and the icons stand in it, and the
// icons, are kit rows).
#include "views/root/support.h"

namespace {

using App = _TPprootView_WebApplication;

}  // namespace

// Visit 1: the nine slots sized, the application's drawing fitted around them.
void _VS1prootView_WebApplication(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<App*>(node);
    auto* e = rv::bindElement<MEWebApplication>(n);
    rv::Enclose<SYM_rootView_WebApplication> in(c, e, n->_ATobjId);
    NODEPTR slots[] = {n->_desc1, n->_desc2, n->_desc3, n->_desc4, n->_desc5,
                       n->_desc6, n->_desc7, n->_desc8, n->_desc9};
    VisContainerPosition2* pairs[9];
    for (int i = 0; i < 9; ++i) {
        rv::visit(1, slots[i], c);
        pairs[i] = c.offered;
    }
    rv::visit(1, n->_desc10, c);  // imagePath, read only
    rv::sizeElement(c, n, WebApplicationrootViewDrawing,
                    rv::formElements({pairs[0], pairs[1], pairs[2], pairs[3], pairs[4], pairs[5], pairs[6],
                                      pairs[7], pairs[8]}));
}

// Visit 2: the box placed and drawn, its slots but the frames in their places.
void _VS2prootView_WebApplication(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<App*>(node);
    rv::Enclose<SYM_rootView_WebApplication> in(c, n->_ATobjPtr, n->_ATobjId);
    rv::placeElement(n, c.grantPosition, c.grantSize);
    rv::placeSlot(2, n->_desc1, rv::interfaceOf<_TPprootView_WebApplication_name>(n->_desc1), c);
    rv::placeSlot(2, n->_desc2, rv::interfaceOf<_TPchain_rootView_WebApplication_webZone>(n->_desc2), c);
    rv::placeSlot(2, n->_desc3, rv::interfaceOf<_TPchain_rootView_WebApplication_navigationBar>(n->_desc3), c);
    rv::placeSlot(2, n->_desc4, rv::interfaceOf<_TPchain_rootView_WebApplication_styleSheet>(n->_desc4), c);
    rv::placeSlot(2, n->_desc6, rv::interfaceOf<_TPchain_rootView_WebApplication_meta>(n->_desc6), c);
    rv::placeSlot(2, n->_desc7, rv::interfaceOf<_TPchain_rootView_WebApplication_database>(n->_desc7), c);
    rv::placeSlot(2, n->_desc8, rv::interfaceOf<_TPprootView_WebApplication_roles>(n->_desc8), c);
    rv::placeSlot(2, n->_desc9, rv::interfaceOf<_TPprootView_WebApplication_linksExtern>(n->_desc9), c);
}

// Visit 3: the zone's pages, actions and arrows, then the band of frames.
void _VS3prootView_WebApplication(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<App*>(node);
    rv::Enclose<SYM_rootView_WebApplication> in(c, n->_ATobjPtr, n->_ATobjId);
    rv::visit(3, n->_desc2, c);  // the zone's pages and actions with their arrows
    rv::placeSlot(2, n->_desc5, rv::interfaceOf<_TPprootView_WebApplication_frames>(n->_desc5), c);
}
