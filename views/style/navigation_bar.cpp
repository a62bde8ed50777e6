// The navigation bar: one of four drawings by the bar's alignment, its
// entries side by side in a bar at the top or bottom (sharing the spare
// length) or one below the other at a side, each the underlined name of
// its target (a kit text slot, navigationBarView_visits.tbl), with an
// insertion line before each entry and one at the list's end.
#include "model/elements.gen.h"
#include "viewcore/drawing/drawings.gen.h"
#include "viewcore/layout/distributed_lists.gen.h"
#include "viewcore/visits/element_box.h"
#include "viewcore/visits/list_slot.h"
#include "viewcore/visits/node_box.h"
#include "views/style/navigationBarView_nodes.gen.h"

#include <cstring>

namespace {

// The run's values: the kit's, the bar's alignment and its one list, whose
// direction follows the alignment.
struct BarRun : kit::DrawContext {
    VLString alignment;
    VPDistributedList entries;
};

BarRun& barRunOf(void* c) { return static_cast<BarRun&>(kit::ctxOf(c)); }

// The exact texts "bottom", "right" and "top" choose their drawings; any
// other text the left one.
VisDrawing& barDrawing(char const* alignment)
{
    if (std::strcmp(alignment, "bottom") == 0)
        return NavigationBarBottomDrawing;
    if (std::strcmp(alignment, "right") == 0)
        return NavigationBarRightDrawing;
    if (std::strcmp(alignment, "top") == 0)
        return NavigationBarTopDrawing;
    return NavigationBarLeftDrawing;
}

}  // namespace

// The run plan: the entries measured, the bar's drawing fitted around them
// at (10, 10) and drawn, then the entries placed and drawn.
void _VS1pnavigationBarView_NavigationBar(NODEPTR node, void*)
{
    auto* n = static_cast<_TPpnavigationBarView_NavigationBar*>(node);
    BarRun r;
    MENavigationBar* bar = kit::bindElement<MENavigationBar>(n);
    kit::Enclose<SYM_navigationBarView_NavigationBar> in(r, bar, n->_ATobjId);
    kit::visit(1, n->_desc1, r);
    n->_ATpers_alignment = r.alignment = VLString(bar->getAttr_alignment()->getValue());
    kit::visit(1, n->_desc2, r);
    kit::drawRootBox(r, barDrawing(r.alignment.getStringRep()), n->_ATobjId, kit::formElements({r.offered}));
    kit::placeSlot(2, n->_desc2, *r.entries.containerSubElement, r);
    kit::visit(1, n->_desc3, r);
}

// The entries: numbered, measured, the list's extent offered to the
// drawing's container "elements"; then its place shared out along the bar
// and the end's insertion line on the bar's elements attribute.
void _VS1pnavigationBarView_NavigationBar_elements(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpnavigationBarView_NavigationBar_elements*>(node);
    BarRun& r = barRunOf(c);
    VPDistributedList& l = r.entries;
    l.setUp(vpList_navigationBarView_NavigationBar_elements, vpNavigationBarDirection(r.alignment.getStringRep()));
    kit::Scoped<VPDistributedList*> in(r.list, &l);
    l.startNumbering(r.vp);
    kit::visit(1, n->_desc1, r);
    l.finishNumbering(r.vp);
    l.startRequire(r.vp);
    kit::visit(2, n->_desc1, r);
    r.offered = l.finishRequire(r.vp);
    n->_ATflip = l.flip;
    n->_ATVPNumberedList_elementCount = l.numbering.elementCount;
    n->_ATelementDistance = l.elementDistance;
    n->_ATVPSpaceDistrib_pad = l.space.pad;
}

// Visit 2: the entries placed along the bar, the end's insertion line.
void _VS2pnavigationBarView_NavigationBar_elements(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpnavigationBarView_NavigationBar_elements*>(node);
    BarRun& r = barRunOf(c);
    VPDistributedList& l = r.entries;
    kit::Scoped<VPDistributedList*> in(r.list, &l);
    l.place(r.vp, r.grantPosition, r.grantSize);
    n->_ATiPosition = l.box.iPosition;
    n->_ATactualWidth = l.actualWidth;
    n->_ATseparatorStyle = l.separatorStyle;
    kit::visit(3, n->_desc1, r);
    l.finish(VLObjectPointer(kit::enclosing<MENavigationBar, SYM_navigationBarView_NavigationBar>(r)->getAttr_elements()));
}

// An entry: its number; its text's size along and across the bar; its
// place, its text drawn there and the insertion line along its leading
// edge.
void _VS1pnavigationBarView_NavigationBarElement(NODEPTR node, void* c)
{
    kit::numberElement(static_cast<_TPpnavigationBarView_NavigationBarElement*>(node), kit::ctxOf(c));
}

// Visit 2: its text measured, its length handed to the list.
void _VS2pnavigationBarView_NavigationBarElement(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpnavigationBarView_NavigationBarElement*>(node);
    kit::DrawContext& r = kit::ctxOf(c);
    MENavigationBarElement* entry = kit::bindElement<MENavigationBarElement>(n);
    {
        kit::Enclose<SYM_navigationBarView_NavigationBarElement> in(r, entry, n->_ATobjId);
        kit::visit(1, n->_desc1, r);
    }
    n->_ATpad = VLPoint();
    n->_ATiPreferedSize = r.offeredSize;
    kit::requireElement(n, r, n->_ATiPreferedSize.add(n->_ATpad));
}

// Visit 3: its text drawn in its share, its line in front.
void _VS3pnavigationBarView_NavigationBarElement(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpnavigationBarView_NavigationBarElement*>(node);
    kit::DrawContext& r = kit::ctxOf(c);
    VPDistributedListElement e = kit::placeListElement(n, r);
    VPBox box = kit::placedBox(n, e.oPosition, e.oActualSize);
    {
        kit::Enclose<SYM_navigationBarView_NavigationBarElement> in(r, n->_ATobjPtr, n->_ATobjId);
        kit::placeChild(2, n->_desc1, box.iPosition, box.iActualSize, r);
    }
    r.list->drawElementLines(e, n->_ATobjId);
}
