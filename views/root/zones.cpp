// The web zone and the sub-zones with their free placement areas: targets
// at their stored positions, pushed apart by the area's solver, which
// writes every position back; inner sub-zones are solved first.
#include "viewcore/callbacks/callbacks.h"
#include "views/root/element_box.h"

namespace {

// Makes an area the enclosing one of its targets while it lives.
class InArea {
public:
    InArea(rv::Context& c, NonOverlappingSolver* solver, VLPoint const* position)
        : c(c), savedSolver(c.solver), savedPosition(c.areaPosition)
    {
        c.solver = solver;
        c.areaPosition = position;
    }
    ~InArea()
    {
        c.solver = savedSolver;
        c.areaPosition = savedPosition;
    }
    InArea(InArea const&) = delete;
    InArea& operator=(InArea const&) = delete;

private:
    rv::Context& c;
    NonOverlappingSolver* savedSolver;
    VLPoint const* savedPosition;
};

// Area visit 1: the targets registered, solved and written back, the far
// corners folded; asks for the larger of its stored size and that extent.
template <class Area>
void sizeArea(NODEPTR node, rv::Context& c)
{
    auto* n = static_cast<Area*>(node);
    n->_ATobjId = c.nearestId;
    n->_ATsizeAttr = vlGetSubElement(n->_ATobjId, VL_WORD("setSize"));
    n->_ATnonOverlappingSolver =
        c.solvers.emplace_back(std::make_unique<NonOverlappingSolver>(n->_ATsizeAttr, 10)).get();
    {
        InArea in(c, n->_ATnonOverlappingSolver, nullptr);
        rv::visit(1, n->_desc1, c);
        n->_ATnonOverlappingSolver->solve();
        rv::visit(2, n->_desc1, c);
    }
    n->_ATpad = VLPoint(0, 0);
    n->_ATiPreferedSize = vlMax(VLPoint(vlGetValue(n->_ATsizeAttr)), c.extent);
    n->_ATcontainerSubElement = rv::offerSlot(c, n->_ATiPreferedSize.add(n->_ATpad), "webTargets");
}

// Area visit 2: fills its container; the insertion region for new targets
// and the resizer of the zone's size; the targets take their places.
template <class Area, class Attr>
void placeArea(NODEPTR node, rv::Context& c, Attr* webTargets)
{
    auto* n = static_cast<Area*>(node);
    VPBox box;
    box.pad = n->_ATpad;
    box.size(n->_ATiPreferedSize);
    box.place(c.grantPosition, c.grantSize);
    n->_ATiPosition = box.iPosition;
    InArea in(c, n->_ATnonOverlappingSolver, &n->_ATiPosition);
    VLRegion region(box.iPosition, box.iActualSize);
    vlCreateInsertionRegion(VLObjectPointer(webTargets), region,
                            vlList(VL_WORD("vlDraw::setPositionFkt_std"), box.iPosition, VL_WORD("position")),
                            VLPoint(30, 30));
    vlCreateResizer(n->_ATsizeAttr, region);
    rv::visit(3, n->_desc1, c);
}

// Area visit 3: the targets draw.
template <class Area>
void drawArea(NODEPTR node, rv::Context& c)
{
    auto* n = static_cast<Area*>(node);
    InArea in(c, n->_ATnonOverlappingSolver, &n->_ATiPosition);
    rv::visit(4, n->_desc1, c);
}

// Cell visit 2: the element's far corner folded into the running extent
// after the rest of the list.
void foldCorner(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* cell = static_cast<vt::ListNode*>(node);
    rv::visit(2, cell->_desc1, c);
    VLPoint corner = c.extent;
    rv::visit(2, cell->_desc2, c);
    c.extent = vlMax(corner, c.extent);
}

}  // namespace

void _VS1prootView_RootWebZone_webTargets(NODEPTR n, void* c)
{
    sizeArea<_TPprootView_RootWebZone_webTargets>(n, rv::ctxOf(c));
}
void _VS2prootView_RootWebZone_webTargets(NODEPTR n, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    placeArea<_TPprootView_RootWebZone_webTargets>(
        n, c, rv::enclosing<MERootWebZone, SYM_rootView_RootWebZone>(c)->getAttr_webTargets());
}
void _VS3prootView_RootWebZone_webTargets(NODEPTR n, void* c)
{
    drawArea<_TPprootView_RootWebZone_webTargets>(n, rv::ctxOf(c));
}
void _VS1prootView_SubWebZone_webTargets(NODEPTR n, void* c)
{
    sizeArea<_TPprootView_SubWebZone_webTargets>(n, rv::ctxOf(c));
}
void _VS2prootView_SubWebZone_webTargets(NODEPTR n, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    placeArea<_TPprootView_SubWebZone_webTargets>(
        n, c, rv::enclosing<MESubWebZone, SYM_rootView_SubWebZone>(c)->getAttr_webTargets());
}
void _VS3prootView_SubWebZone_webTargets(NODEPTR n, void* c)
{
    drawArea<_TPprootView_SubWebZone_webTargets>(n, rv::ctxOf(c));
}

// The cells and ends of the areas' lists in visit 2.
void _VS2LST_rootView_SubWebZoneprootView_SubWebZone_webTargets(NODEPTR n, void* c) { foldCorner(n, c); }
void _VS2LST_rootView_WebPageprootView_SubWebZone_webTargets(NODEPTR n, void* c) { foldCorner(n, c); }
void _VS2LST_rootView_WebActionprootView_SubWebZone_webTargets(NODEPTR n, void* c) { foldCorner(n, c); }
void _VS2LST_rootView_SubWebZoneprootView_RootWebZone_webTargets(NODEPTR n, void* c) { foldCorner(n, c); }
void _VS2LST_rootView_WebPageprootView_RootWebZone_webTargets(NODEPTR n, void* c) { foldCorner(n, c); }
void _VS2LST_rootView_WebActionprootView_RootWebZone_webTargets(NODEPTR n, void* c) { foldCorner(n, c); }
void _VS2LST_0prootView_SubWebZone_webTargets(NODEPTR, void* c) { rv::ctxOf(c).extent = VLPoint(); }
void _VS2LST_0prootView_RootWebZone_webTargets(NODEPTR, void* c) { rv::ctxOf(c).extent = VLPoint(); }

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
void _VS2prootView_RootWebZone(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<_TPprootView_RootWebZone*>(node);
    rv::Enclose<SYM_rootView_RootWebZone> in(c, n->_ATobjPtr, n->_ATobjId);
    rv::placeElement(n, c.grantPosition, c.grantSize);
    rv::placeSlot(2, n->_desc1, rv::interfaceOf<_TPprootView_RootWebZone_webTargets>(n->_desc1), c);
    rv::placeSlot(2, n->_desc3, rv::interfaceOf<_TPprootView_RootWebZone_roles>(n->_desc3), c);
}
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
void _VS2prootView_SubWebZone(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<_TPprootView_SubWebZone*>(node);
    n->_ATrelPosition = n->_ATregionPtr->getPos();
    c.extent = n->_ATrelPosition.add(n->_AToPreferedSize);
}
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
void _VS4prootView_SubWebZone(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<_TPprootView_SubWebZone*>(node);
    rv::Enclose<SYM_rootView_SubWebZone> in(c, n->_ATobjPtr, n->_ATobjId);
    rv::visit(3, n->_desc2, c);
}
