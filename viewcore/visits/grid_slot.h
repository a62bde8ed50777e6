// Grid slots: the owner's visits of a grid of named columns (VPElementGrid:
// a form's element grid, a style block's table of pairs). The grid stays in
// the run (DrawContext::keptGrids, by slot node) from its first visit to its
// second; its rows number, measure and place themselves through c.grid.
#ifndef WEBVL_VIEWCORE_VISITS_GRID_SLOT_H
#define WEBVL_VIEWCORE_VISITS_GRID_SLOT_H

#include "viewcore/layout/vp_element_grid.h"
#include "viewcore/visits/draw_context.h"

#include <cassert>

namespace kit {

// Visit 1: the rows numbered (their visit 1), then measured (their visit 2:
// each cell's width raises its column), the columns laid out 10 apart.
// Reads the rows; writes the kept grid and the node's containerPosition2Ptr,
// containerSubElement, VPNumberedList_elementCount, VPSpaceDistrib_pad,
// VPSpaceDistrib_required, preferedWidth, pad and iPreferedSize; hands up
// the grid's pair for the owner's container of that name and its size.
template <class Node>
void sizeGridSlot(NODEPTR node, DrawContext& c, int columns, char const* containerName)
{
    auto* n = static_cast<Node*>(node);
    VPElementGrid& g = c.keptGrids[node];
    g = VPElementGrid(columns);
    Scoped<VPElementGrid*> in(c.grid, &g);
    g.startNumbering();
    visit(1, n->_desc1, c);
    g.finishNumbering();
    g.startRequire();
    visit(2, n->_desc1, c);
    n->_ATcontainerPosition2Ptr = c.offered = g.finishRequire(c.vp, containerName);
    c.offeredSize = g.box.oPreferedSize;
    n->_ATcontainerSubElement = g.containerSubElement;
    n->_ATVPNumberedList_elementCount = g.numbering.elementCount;
    n->_ATVPSpaceDistrib_pad = g.space.pad;
    n->_ATVPSpaceDistrib_required = g.space.required;
    n->_ATpreferedWidth = g.preferedWidth;
    n->_ATpad = g.box.pad;
    n->_ATiPreferedSize = g.box.iPreferedSize;
}

// Visit 2: the kept grid in the place granted, its insertion line along the
// bottom naming the list attribute, then the rows (their visit 3) sharing
// the spare height. Writes the node's iPosition; hands up nothing.
template <class Node>
void placeGridSlot(NODEPTR node, DrawContext& c, VLObjectPointer const& listAttribute)
{
    auto* n = static_cast<Node*>(node);
    auto kept = c.keptGrids.find(node);
    assert(kept != c.keptGrids.end() && "the grid was sized in this run");
    VPElementGrid& g = kept->second;
    Scoped<VPElementGrid*> in(c.grid, &g);
    g.place(c.grantPosition, c.grantSize, listAttribute);
    n->_ATiPosition = g.box.iPosition;
    visit(3, n->_desc1, c);
}

}  // namespace kit

#endif
