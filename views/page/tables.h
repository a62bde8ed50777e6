// Tables of the page and frame views, written once for both (templates over
// the view's twin type V): the table is a component of a component list;
// its grid area is shared out by the rows in y and by the columns in x; a
// cell stands where the column it names was placed, with its row's y and
// height, and holds a frame. Visit 2 of the table measures every row (and
// so every cell, which raises its column's required width) before any
// column reads its width; visit 3 places every column before any row draws.
#ifndef WEBVL_VIEWS_PAGE_TABLES_H
#define WEBVL_VIEWS_PAGE_TABLES_H

#include "model/elements.gen.h"
#include "viewcore/callbacks/callbacks.h"
#include "viewcore/layout/table_layout.h"
#include "viewcore/visits/kit.h"

namespace pg {

// The table as a component: its number, its measure (the grid's rows and
// columns; the table's pad around them), its place and drawing.
template <class V>
void table1(NODEPTR n, void* cp)
{
    kit::numberElement(static_cast<typename V::pV_Table*>(n), kit::ctxOf(cp));
}

template <class V>
void table2(NODEPTR n, void* cp)
{
    kit::DrawContext& c = kit::ctxOf(cp);
    auto* t = static_cast<typename V::pV_Table*>(n);
    kit::bindElement<METable>(t);
    kit::TableGrid grid;
    grid.minCellSize = t->_ATminCellSize = VLPoint(20, 20);
    {
        kit::Scoped<kit::TableGrid*> in(c.table, &grid);
        kit::visit(1, t->_desc2, c);
        kit::visit(1, t->_desc3, c);
    }
    int height = static_cast<typename V::pV_Table_rows*>(t->_desc2)->_ATVPSpaceDistrib_required;
    int width = static_cast<typename V::pV_Table_columns*>(t->_desc3)->_ATVPSpaceDistrib_required;
    t->_ATpad = VLPoint(10, 10);
    t->_ATiPreferedSize = VLPoint(width, height);
    kit::requireElement(t, c, t->_ATiPreferedSize.add(t->_ATpad));
}

template <class V>
void table3(NODEPTR n, void* cp)
{
    kit::DrawContext& c = kit::ctxOf(cp);
    auto* t = static_cast<typename V::pV_Table*>(n);
    auto* table = static_cast<METable*>(t->_ATobjPtr);
    kit::Enclose<V::SYM_V_Table> in(c, table, t->_ATobjId);
    kit::visit(1, t->_desc1, c);
    VPDistributedListElement e = kit::placeListElement(t, c);
    // The black frame over the whole share; the grid lies pad/2 inside.
    VPBox box;
    box.pad = t->_ATpad;
    box.size(t->_ATiPreferedSize);
    box.bgOutlineColor = VL_WORD("black");
    box.place(e.oPosition, e.oActualSize);
    box.drawBackground(t->_ATobjId);
    t->_ATposX = box.iPosition.getX();
    t->_ATposY = box.iPosition.getY();
    t->_ATprovSizeX = box.iActualSize.getX();
    t->_ATprovSizeY = box.iActualSize.getY();
    kit::TableGrid grid;
    grid.minCellSize = t->_ATminCellSize;
    grid.position = box.iPosition;
    grid.size = box.iActualSize;
    {
        kit::Scoped<kit::TableGrid*> inTable(c.table, &grid);
        kit::visit(2, t->_desc3, c);
        grid.cellBorderAttrs = t->_ATcellBorderAttrs = vlList(VL_WORD("-fill"), VL_WORD("lightGray"));
        kit::visit(2, t->_desc2, c);
    }
    kit::visit(1, t->_desc1, c);
    VLPoint corner = box.iPosition.add(box.iActualSize);
    vlCreateInsertionLinePS(VLObjectPointer(table->getAttr_rows()), VLPoint(box.iPosition.getX(), corner.getY()),
                            VLPoint(box.iActualSize.getX(), 0));
    vlCreateInsertionLinePS(VLObjectPointer(table->getAttr_columns()), VLPoint(corner.getX(), box.iPosition.getY()),
                            VLPoint(0, box.iActualSize.getY()));
    c.list->drawElementLines(e, t->_ATobjId);
}

// The rows and the columns lists: numbered and measured in the table's
// visit 2, placed in its visit 3.
template <class V>
void tableRows1(NODEPTR n, void* cp)
{
    kit::sizeGridList<typename V::pV_Table_rows>(n, kit::ctxOf(cp), kit::tableRows);
}
template <class V>
void tableRows2(NODEPTR n, void* cp)
{
    kit::placeGridList<typename V::pV_Table_rows>(n, kit::ctxOf(cp), kit::tableRows);
}
template <class V>
void tableColumns1(NODEPTR n, void* cp)
{
    kit::sizeGridList<typename V::pV_Table_columns>(n, kit::ctxOf(cp), kit::tableColumns);
}
template <class V>
void tableColumns2(NODEPTR n, void* cp)
{
    kit::placeGridList<typename V::pV_Table_columns>(n, kit::ctxOf(cp), kit::tableColumns);
}

// A row: as high as its tallest cell (0 without cells), its share of the
// grid's height; its cells drawn, then its insertion line on its top edge.
template <class V>
void tableRow1(NODEPTR n, void* cp)
{
    kit::numberElement(static_cast<typename V::pV_TableRow*>(n), kit::ctxOf(cp));
}

template <class V>
void tableRow2(NODEPTR n, void* cp)
{
    kit::DrawContext& c = kit::ctxOf(cp);
    auto* t = static_cast<typename V::pV_TableRow*>(n);
    kit::bindElement<METableRow>(t);
    c.table->rowHeight = 0;
    kit::visit(1, t->_desc1, c);
    kit::requireElement(t, c, VLPoint(0, c.table->rowHeight));
}

template <class V>
void tableRow3(NODEPTR n, void* cp)
{
    kit::DrawContext& c = kit::ctxOf(cp);
    auto* t = static_cast<typename V::pV_TableRow*>(n);
    VPDistributedListElement e = kit::placeListElement(t, c);
    t->_ATposY = e.oPosition.getY();
    t->_ATprovSizeY = e.oActualSize.getY();
    {
        kit::Enclose<V::SYM_V_TableRow> in(c, t->_ATobjPtr, t->_ATobjId);
        kit::Scoped<VLObjectPointer> row(c.table->rowId, t->_ATobjId);
        kit::Scoped<int> y(c.table->rowY, t->_ATposY);
        kit::Scoped<int> height(c.table->rowSize, t->_ATprovSizeY);
        kit::visit(2, t->_desc1, c);
    }
    c.list->drawElementLines(e, t->_ATobjId);
}

// A column: as wide as its widest cell ever was, its share of the grid's
// width; its insertion line on its left edge, its width and x stored.
template <class V>
void tableColumn1(NODEPTR n, void* cp)
{
    kit::numberElement(static_cast<typename V::pV_TableColumn*>(n), kit::ctxOf(cp));
}

template <class V>
void tableColumn2(NODEPTR n, void* cp)
{
    auto* t = static_cast<typename V::pV_TableColumn*>(n);
    kit::bindHandle(t);
    kit::requireElement(t, kit::ctxOf(cp), VLPoint(kit::columnRequiredWidth(t->_ATobjId), 0));
}

template <class V>
void tableColumn3(NODEPTR n, void* cp)
{
    kit::DrawContext& c = kit::ctxOf(cp);
    auto* t = static_cast<typename V::pV_TableColumn*>(n);
    VPDistributedListElement e = kit::placeListElement(t, c);
    c.list->drawElementLines(e, t->_ATobjId);
    kit::storeColumnPlace(t->_ATobjId, e.oActualSize.getX(), e.oPosition.getX());
}

// A cell: measured by its frame (at least the table's least cell size), it
// raises its column's required width; drawn at its column's stored x and
// width in its row's band: its rectangle, its frame, its four border lines.
template <class V>
void tableCellColumnRef1(NODEPTR n, void* cp)
{
    kit::DrawContext& c = kit::ctxOf(cp);
    auto* t = static_cast<typename V::pV_TableCell_columnRef*>(n);
    ObservedType* ref = kit::enclosing<METableCell, V::SYM_V_TableCell>(c)->getAttr_columnRef();
    t->_ATnodePtr = ref;
    t->_ATpersValue = VLObjectPointer(ref->getValue());
}

template <class V>
void tableCell1(NODEPTR n, void* cp)
{
    kit::DrawContext& c = kit::ctxOf(cp);
    auto* t = static_cast<typename V::pV_TableCell*>(n);
    METableCell* cell = kit::bindElement<METableCell>(t);
    kit::Enclose<V::SYM_V_TableCell> in(c, cell, t->_ATobjId);
    kit::visit(1, t->_desc1, c);
    kit::visit(1, t->_desc2, c);
    VLPoint least = c.table->minCellSize;
    t->_ATcolumnKey = vlKey(static_cast<typename V::pV_TableCell_columnRef*>(t->_desc1)->_ATpersValue);
    t->_ATpad = VLPoint(0, 0);
    t->_ATiPreferedSize = c.offeredSize;
    VLPoint outer = t->_ATiPreferedSize.add(t->_ATpad);
    c.table->rowHeight = vlMax(c.table->rowHeight, vlMax(outer.getY(), least.getY()));
    kit::raiseColumnWidth(t->_ATcolumnKey, vlMax(outer.getX(), least.getX()));
}

template <class V>
void tableCell2(NODEPTR n, void* cp)
{
    kit::DrawContext& c = kit::ctxOf(cp);
    auto* t = static_cast<typename V::pV_TableCell*>(n);
    kit::Enclose<V::SYM_V_TableCell> in(c, t->_ATobjPtr, t->_ATobjId);
    kit::visit(2, t->_desc1, c);
    VPBox box;
    box.pad = t->_ATpad;
    box.size(t->_ATiPreferedSize);
    box.bgOutlineColor = VL_WORD("black");
    box.bgFillColor = VL_WORD("white");
    int x = kit::columnX(t->_ATcolumnKey), width = kit::columnWidth(t->_ATcolumnKey);
    box.place(VLPoint(x, c.table->rowY), VLPoint(width, c.table->rowSize));
    box.drawBackground(t->_ATobjId);
    kit::placeChild(2, t->_desc2, box.iPosition, box.iActualSize, c);
    VLObjectPointer column = static_cast<typename V::pV_TableCell_columnRef*>(t->_desc1)->_ATpersValue;
    vlCreateCellBorder(x, c.table->rowY, width, c.table->rowSize, c.table->rowId, column, c.table->cellBorderAttrs);
}

}  // namespace pg

#endif
