// Tables: a grid whose rows share out its height and whose columns share
// out its width like distributed lists with no gap. The cells of a column
// meet the column only through three integer properties under the column's
// definition-table key: the required width, which cells raise and nothing
// lowers (so it outlasts the run), and the provided width and x, which the
// column stores when placed and its cells read.
#ifndef WEBVL_VIEWCORE_VISITS_TABLE_GRID_H
#define WEBVL_VIEWCORE_VISITS_TABLE_GRID_H

#include "runtime/deftable.h"
#include "viewcore/layout/vp_distributed_list.h"
#include "viewcore/visits/draw_context.h"

namespace kit {

// The values a table hands down to its rows, columns and cells while its
// visits run; a table inside a cell's frame has its own.
struct TableGrid {
    VLPoint minCellSize;     // the least cell size
    VLList cellBorderAttrs;  // options of the cells' border lines
    VLPoint position, size;  // the grid area
    int rowHeight = 0;       // measuring a row: its tallest cell so far
    VLObjectPointer rowId{static_cast<Tclinter_Object*>(nullptr)};  // drawing a row: its handle,
    int rowY = 0, rowSize = 0;                                      // its y and height
};

// The rows (main axis y) and the columns (main axis x) of a grid.
extern VPListSlot const tableRows;
extern VPListSlot const tableColumns;

// The column's required width (0 when no cell ever raised it).
int columnRequiredWidth(VLObjectPointer const& column);
// A cell raises the required width of the column under key to its width.
void raiseColumnWidth(DefTableKey key, int width);
// The column's provided width and x, stored when it is placed.
void storeColumnPlace(VLObjectPointer const& column, int width, int x);
// What a cell reads under its column's key: its region's x and width.
int columnX(DefTableKey key);
int columnWidth(DefTableKey key);

// Visit 1 of a grid list's owner (rows or columns): the elements numbered
// (their visit 1) and measured (their visit 2) with the list as c.list.
// Writes the node's VPSpaceDistrib_pad, VPSpaceDistrib_required and
// VPNumberedList_elementCount; hands up nothing (the table sizes itself
// from its rows and columns).
template <class Node>
void sizeGridList(NODEPTR node, DrawContext& c, VPListSlot const& slot)
{
    auto* n = static_cast<Node*>(node);
    VPDistributedList l;
    l.setUp(slot);
    Scoped<VPDistributedList*> in(c.list, &l);
    l.startNumbering(c.vp);
    visit(1, n->_desc1, c);
    l.finishNumbering(c.vp);
    l.startRequire(c.vp);
    visit(2, n->_desc1, c);
    l.space.finishRequire(l.chains.reqLength);
    n->_ATVPSpaceDistrib_pad = l.space.pad;
    n->_ATVPSpaceDistrib_required = l.space.required;
    n->_ATVPNumberedList_elementCount = l.numbering.elementCount;
}

// Visit 2 of the owner: the grid area (c.table's position and size)
// shared out along the list's axis, the elements placed (their visit 3).
// Reads the node's fields of visit 1; writes the list's placing chains.
template <class Node>
void placeGridList(NODEPTR node, DrawContext& c, VPListSlot const& slot)
{
    auto* n = static_cast<Node*>(node);
    VPDistributedList l;
    l.setUp(slot);
    l.numbering.elementCount = n->_ATVPNumberedList_elementCount;
    l.space.required = n->_ATVPSpaceDistrib_required;
    Scoped<VPDistributedList*> in(c.list, &l);
    l.place(c.vp, c.table->position, c.table->size);
    visit(3, n->_desc1, c);
}

}  // namespace kit

#endif
