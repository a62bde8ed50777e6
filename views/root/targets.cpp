// Web pages and web actions: boxes freely placed in their zone's area,
// drawn with their name and parameters; a box targeted by the navigation
// bar gets the variant drawing with the navigation icon. Each stores its
// region as TargetRegion for the arrows that point to it.
#include "viewcore/callbacks/callbacks.h"
#include "viewcore/visits/node_box.h"
#include "views/root/support.h"

namespace {

// Visit 1 after the slots: the drawing chosen, expanded around the name
// and parameter list, and the box registered with the enclosing area.
template <class Node>
void sizeTarget(Node* n, rv::Context& c, VisDrawing& plain, VisDrawing& inNavigation,
                VisContainerPosition2* name, VisContainerPosition2* params)
{
    n->_ATvar_position = n->_ATobjPtr->getAttr_position();
    bool targeted = vlGetList(n->_ATobjId, VL_WORD("THIS.IVALUE[NavigationBarElement.target]")).getLength() != 0;
    n->_AToPreferedSize = rv::sizeElement(c, n, targeted ? inNavigation : plain, rv::formElements({name, params}));
    kit::registerTarget(n, c, VLObjectPointer(n->_ATvar_position), n->_AToPreferedSize);
}

// The region stored as the key's TargetRegion, made for it the first time
// and kept for the process; a run's new region replaces the key's previous
// one in place. A region of two corners (what placing gives) is copied
// into the key's own object: sharing the run's object instead would keep
// each run's regions alive into the next run, beside that run's own. The
// property's element is the one place the key's region is found (one
// search of the key's few properties, not of all keys).
void keepRegion(DefTableKey key, VLRegion const& region)
{
    auto* element = PropertyAccess<VLRegionPtr>::element(TargetRegion, key, nullptr);
    if (!element)
        return;
    if (!element->PropVal)
        element->PropVal = new VLRegion();
    VLRegion& slot = *element->PropVal;
    if (region.getNumbPoints() == 2) {
        int c[4];
        region.readCoords(c, 4);
        slot.setXY(0, c[0], c[1]);
        slot.setXY(1, c[2], c[3]);
    } else {
        slot = region;
    }
}

// Visit 3: the box's region on the canvas, stored under the element's key.
template <class Node, int Sym>
void placeTarget(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<Node*>(node);
    rv::Enclose<Sym> in(c, n->_ATobjPtr, n->_ATobjId);
    VPBox box = kit::placedBox(n, c.areaPosition->add(n->_ATrelPosition), n->_AToPreferedSize);
    n->_ATiFullPosition = box.iFullPosition;
    n->_ATiActualRegion = box.iActualRegion();
    keepRegion(vlKey(n->_ATobjId), n->_ATiActualRegion);
}

// Visit 4 up to the slots: the drawing over the stored region, the name
// and the parameters.
template <class Node, class Name, class Params>
void drawTarget(Node* n, rv::Context& c)
{
    rv::placeElement(n, n->_ATiActualRegion.getPos(), n->_ATiActualRegion.getSize());
    rv::placeSlot(2, n->_desc1, rv::interfaceOf<Name>(n->_desc1), c);
    rv::placeSlot(2, n->_desc2, rv::interfaceOf<Params>(n->_desc2), c);
}

}  // namespace

// A page: its drawing fitted and registered with its zone's area.
void _VS1prootView_WebPage(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<_TPprootView_WebPage*>(node);
    auto* e = rv::bindElement<MEWebPage>(n);
    rv::Enclose<SYM_rootView_WebPage> in(c, e, n->_ATobjId);
    rv::visit(1, n->_desc1, c);
    VisContainerPosition2* name = c.offered;
    rv::visit(1, n->_desc2, c);
    VisContainerPosition2* params = c.offered;
    rv::visit(1, n->_desc3, c);
    rv::visit(1, n->_desc5, c);
    rv::visit(1, n->_desc6, c);
    sizeTarget(n, c, WebPagerootViewDrawing, WebPageInNavirootViewDrawing, name, params);
}
// Visit 2: its solved place read as its far corner.
void _VS2prootView_WebPage(NODEPTR n, void* c) { kit::readSolved(static_cast<_TPprootView_WebPage*>(n), rv::ctxOf(c)); }
// Visit 3: its region stored for the arrows.
void _VS3prootView_WebPage(NODEPTR n, void* c) { placeTarget<_TPprootView_WebPage, SYM_rootView_WebPage>(n, c); }
// Visit 4: drawn over its region with its name and parameters.
void _VS4prootView_WebPage(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<_TPprootView_WebPage*>(node);
    rv::Enclose<SYM_rootView_WebPage> in(c, n->_ATobjPtr, n->_ATobjId);
    kit::Scoped<VLRegion const*> from(c.enclosingRegion, &n->_ATiActualRegion);
    drawTarget<_TPprootView_WebPage, _TPprootView_WebPage_name, _TPprootView_WebPage_formalParameter>(n, c);
    rv::visit(1, n->_desc4, c);  // the frame: the forms' arrows
}

// An action: its drawing fitted and registered with its zone's area.
void _VS1prootView_WebAction(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<_TPprootView_WebAction*>(node);
    auto* e = rv::bindElement<MEWebAction>(n);
    rv::Enclose<SYM_rootView_WebAction> in(c, e, n->_ATobjId);
    rv::visit(1, n->_desc1, c);
    VisContainerPosition2* name = c.offered;
    rv::visit(1, n->_desc2, c);
    VisContainerPosition2* params = c.offered;
    rv::visit(1, n->_desc5, c);
    sizeTarget(n, c, WebActionrootViewDrawing, WebActionInNavirootViewDrawing, name, params);
}
// Visit 2: its solved place read as its far corner.
void _VS2prootView_WebAction(NODEPTR n, void* c) { kit::readSolved(static_cast<_TPprootView_WebAction*>(n), rv::ctxOf(c)); }
// Visit 3: its region stored for the arrows.
void _VS3prootView_WebAction(NODEPTR n, void* c) { placeTarget<_TPprootView_WebAction, SYM_rootView_WebAction>(n, c); }
// Visit 4: drawn over its region with its name and parameters.
void _VS4prootView_WebAction(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<_TPprootView_WebAction*>(node);
    rv::Enclose<SYM_rootView_WebAction> in(c, n->_ATobjPtr, n->_ATobjId);
    kit::Scoped<VLRegion const*> from(c.enclosingRegion, &n->_ATiActualRegion);
    drawTarget<_TPprootView_WebAction, _TPprootView_WebAction_name, _TPprootView_WebAction_formalParameter>(n, c);
    rv::visit(1, n->_desc3, c);  // the success page's arrow
    rv::visit(1, n->_desc4, c);  // the operations' error handlers
}
