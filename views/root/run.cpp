// The run plan: the root's one visit sizes the whole web application, draws
// the root's white rectangle at (10, 10), places and draws the application
// (zone and sub-zones first, pages, actions, arrows and global frames in
// its third visit), and last walks the library, which is only read.
#include "views/root/support.h"

// The root view's top visit: the run plan above.
void _VS1prootView_Root(NODEPTR node, void*)
{
    auto* n = static_cast<_TPprootView_Root*>(node);
    rv::Context c;
    MERoot* root = rv::bindElement<MERoot>(n);
    rv::Enclose<SYM_rootView_Root> in(c, root, n->_ATobjId);
    c.enclosingRegion = &n->_ATiActualRegion;
    rv::visit(1, n->_desc1, c);
    VPBox box;
    box.pad = VLPoint(0, 0);
    box.size(c.offeredSize);
    box.bgFillColor = VL_WORD("white");
    box.placeTop();
    n->_ATiActualRegion = box.iActualRegion();
    box.drawBackground(n->_ATobjId);
    rv::placeChild(2, n->_desc1, box.iPosition, box.iActualSize, c);
    rv::visit(3, n->_desc1, c);
    rv::visit(1, n->_desc2, c);
}

// The root's web application slot: its white rectangle under the
// application (visits 1 and 3 pass to the application, kit rows).
void _VS2chain_rootView_Root_webApp(NODEPTR n, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    VPBox box;
    box.pad = VLPoint(0, 0);
    box.size(c.grantSize);
    box.bgFillColor = VL_WORD("white");
    box.place(c.grantPosition, c.grantSize);
    box.drawBackground(c.nearestId);
    rv::placeChild(2, static_cast<_TPchain_rootView_Root_webApp*>(n)->_desc1, box.iPosition, box.iActualSize, c);
}
