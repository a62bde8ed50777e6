// The database box's two free-placement areas, data sources below and
// modifications above: boxes at their stored positions pushed apart by the
// area's solver, which writes every position back; the area grows to its
// size attribute and its boxes' far corners; its insertion region and the
// resizer of its size attribute; the boxes' later passes.
#include "views/database/areas.h"

#include "viewcore/callbacks/callbacks.h"
#include "viewcore/tree/constructors.h"

namespace dbv {

namespace {

// Makes an area the enclosing one of its boxes while it lives.
class InArea {
public:
    // The constructor saves the solver and position it replaces, and the destructor puts them
    // back, so an area's boxes see its values only during its own visits.
    InArea(Context& c, NonOverlappingSolver* solver, VLPoint const* position)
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
    Context& c;
    NonOverlappingSolver* savedSolver;
    VLPoint const* savedPosition;
};

// Visit 1 runs over all the boxes before solve(), and visit 2 after it, so the far corners folded
// into c.extent in visit 2 come from the solved layout.
template <class Node>
void sizeArea(Area const& area, NODEPTR node, Context& c)
{
    auto* n = static_cast<Node*>(node);
    AreaState& s = c.areas[area.index];
    s.sizeAttr = vlGetSubElement(c.nearestId, VLString(area.sizeName));
    // The context owns the solver; the node keeps a bare pointer that placeArea and drawArea use
    // again, so the context must outlive those visits.
    n->_ATnonOverlappingSolver = c.solvers.emplace_back(std::make_unique<NonOverlappingSolver>(s.sizeAttr, 10)).get();
    {
        // The area has no place yet, so its boxes are offered a null position during both sizing
        // visits.
        InArea in(c, n->_ATnonOverlappingSolver, nullptr);
        visit(1, n->_desc1, c);
        n->_ATnonOverlappingSolver->solve();
        visit(2, n->_desc1, c);
    }
    // c.extent is shared by the two areas and restarted by each fold, so it must be read here,
    // before another area is sized.
    s.preferedSize = vlMax(VLPoint(vlGetValue(s.sizeAttr)), c.extent);
    s.interface = offerSlot(c, s.preferedSize, area.containerName);
}

// Relies on the size, size attribute and container interface that sizeArea left in c.areas under
// the same index.
template <class Node>
void placeArea(Area const& area, NODEPTR node, Context& c, AggregateRelation* boxes)
{
    auto* n = static_cast<Node*>(node);
    AreaState& s = c.areas[area.index];
    VPBox box;
    box.pad = VLPoint(0, 0);
    box.size(s.preferedSize);
    box.place(s.interface->getPosition_point(), s.interface->getSize_point());
    // The position is kept in the node because InArea hands out its address, and drawArea offers
    // the same field again in a later visit.
    n->_ATiPosition = box.iPosition;
    InArea in(c, n->_ATnonOverlappingSolver, &n->_ATiPosition);
    VLRegion region(box.iPosition, box.iActualSize);
    vlCreateInsertionRegion(VLObjectPointer(boxes), region,
                            vlList(VL_WORD("vlDraw::setPositionFkt_std"), box.iPosition, VL_WORD("position")),
                            VLPoint(30, 30));
    vlCreateResizer(s.sizeAttr, region);
    visit(3, n->_desc1, c);
}

// Reopens the area with the solver stored by sizeArea and the position stored by placeArea, so it
// must run after both.
template <class Node>
void drawArea(NODEPTR node, Context& c)
{
    auto* n = static_cast<Node*>(node);
    InArea in(c, n->_ATnonOverlappingSolver, &n->_ATiPosition);
    visit(4, n->_desc1, c);
}

}  // namespace

// Visiting the box leaves its corner in c.extent, but visiting the rest restarts that value at the
// list's end. The corner is therefore saved between the two visits. With boxes reaching (60, 40)
// and (120, 200), the last cell yields (120, 200) and the first keeps it.
void foldCorner(NODEPTR node, Context& c)
{
    auto* cell = static_cast<vt::ListNode*>(node);
    visit(2, cell->_desc1, c);
    VLPoint corner = c.extent;
    visit(2, cell->_desc2, c);
    c.extent = vlMax(corner, c.extent);
}

}  // namespace dbv

using dbv::ctxOf;
using Sources = _TPpdataBaseView_DataBase_dataSources;
using Modifications = _TPpdataBaseView_DataBase_dataSourceModifications;

void _VS1pdataBaseView_DataBase_dataSources(NODEPTR n, void* c) { dbv::sizeArea<Sources>(dbv::kDataSources, n, ctxOf(c)); }
void _VS2pdataBaseView_DataBase_dataSources(NODEPTR n, void* c)
{
    // Takes the relation from the enclosing database, so this visit must run inside that element's
    // node.
    dbv::placeArea<Sources>(dbv::kDataSources, n, ctxOf(c),
                   dbv::enclosing<MEDataBase, SYM_dataBaseView_DataBase>(ctxOf(c))->getAttr_dataSources());
}
void _VS3pdataBaseView_DataBase_dataSources(NODEPTR n, void* c) { dbv::drawArea<Sources>(n, ctxOf(c)); }
void _VS1pdataBaseView_DataBase_dataSourceModifications(NODEPTR n, void* c)
{
    dbv::sizeArea<Modifications>(dbv::kModifications, n, ctxOf(c));
}
void _VS2pdataBaseView_DataBase_dataSourceModifications(NODEPTR n, void* c)
{
    dbv::placeArea<Modifications>(dbv::kModifications, n, ctxOf(c),
                   dbv::enclosing<MEDataBase, SYM_dataBaseView_DataBase>(ctxOf(c))->getAttr_dataSourceModifications());
}
