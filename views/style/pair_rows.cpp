// A block's table of pairs: one row per pair, touching, the attribute's
// text centred in the column "attribute" (a kit text slot), the value drawn
// in the column "value"; all cells of a column as wide as its widest; an
// insertion line above each row and one along the table's bottom edge.
#include "viewcore/visits/node_box.h"
#include "views/style/style_sheet_run.h"

#include "viewcore/callbacks/callbacks.h"
#include "viewcore/drawing/drawings.gen.h"
#include "viewcore/drawing/vis_alignment.h"
#include "viewcore/drawing/vis_no_node.h"
#include "viewcore/layout/table_layout.h"
#include "viewcore/layout/vp_drawn_element.h"
#include "views/style/stylesheetView_nodes.gen.h"

#include <algorithm>

namespace {

using ss::PairTable;
using ss::Run;
using ss::runOf;

int const kColumnGap = 10;

int tableEntry(VLHashtable const* table, char const* column) { return VLInt(table->get(column)); }

// The cell of column in the row being drawn.
void cellPlace(Run const& r, char const* column, VLPoint& position, VLPoint& size)
{
    PairTable const& t = *r.table;
    position = t.position.add(tableEntry(t.absPos, column), r.rowRelPos);
    size = VLPoint(tableEntry(t.cellWidth, column), r.rowProvided);
}

// A cell's padded size, handed up by its visit 1: its width raises its
// column's, its height is the cell's.
int recordCell(Run& r, char const* column)
{
    r.table->cellWidth->setMax(VLString(column), r.offeredSize.getX());
    return r.offeredSize.getY();
}

// Visit 1: the rows numbered on the table's own chain, then measured, each
// raising its columns' widths; the columns laid out 10 apart; the table's
// extent offered to the block's container "pairs".
template <class Pairs>
void sizeTable(NODEPTR node, Run& r)
{
    auto* n = static_cast<Pairs*>(node);
    PairTable t;
    kit::Scoped<PairTable*> in(r.table, &t);
    VPNumberedList::start(t.numberChain);
    kit::visit(1, n->_desc1, r);
    n->_ATVPNumberedList_elementCount = t.elementCount = t.numberChain;
    n->_ATVPSpaceDistrib_pad = t.pad;
    n->_ATcellWidth = t.cellWidth = r.newTable();
    VPSpaceDistrib::startRequire(t.reqLengthChain);
    kit::visit(2, n->_desc1, r);
    n->_ATVPSpaceDistrib_required = t.required = t.reqLengthChain;
    n->_ATpad = VLPoint(0, 0);
    n->_ATabsPos = t.absPos = r.newTable();
    n->_ATpreferedWidth = distributeTableColumns(t.cellWidth, t.absPos, vlList(VL_WORD("attribute"), VL_WORD("value")),
                                                 kColumnGap);
    n->_ATiPreferedSize = VLPoint(n->_ATpreferedWidth, t.required);
    VLPoint asked = n->_ATiPreferedSize.add(n->_ATpad);
    n->_ATcontainerSubElement = r.vp.newInterface(VisIntVector(asked.getX(), asked.getY()), visNoNode());
    n->_ATcontainerSubElement->align = VisIntVector(VisAlignScale, VisAlignScale);
    n->_ATcontainerPosition2Ptr = r.offered = r.vp.newPosition(n->_ATcontainerSubElement, "pairs");
    r.offeredSize = asked;
}

// Visit 2: the table fills the place granted, the insertion line along its
// bottom edge names the block's pairs; the rows share the spare height.
template <class Pairs, class ME, int Sym>
void drawTable(NODEPTR node, Run& r)
{
    auto* n = static_cast<Pairs*>(node);
    PairTable t;
    t.cellWidth = n->_ATcellWidth;
    t.absPos = n->_ATabsPos;
    t.elementCount = n->_ATVPNumberedList_elementCount;
    t.pad = n->_ATVPSpaceDistrib_pad;
    t.required = n->_ATVPSpaceDistrib_required;
    t.width = n->_ATpreferedWidth;
    VPBox box = kit::placedBox(n, r.grantPosition, r.grantSize);
    n->_ATiPosition = t.position = box.iPosition;
    vlCreateInsertionLine(VLObjectPointer(kit::enclosing<ME, Sym>(r)->getAttr_pairs()), box.iActualRegion.getPosSW(),
                          box.iActualRegion.getPosSE());
    VPSpaceDistrib space;
    space.required = t.required;
    space.startDistribute(box.iActualSize.getY(), t.relPosChain, t.availableExtraSpaceChain);
    kit::Scoped<PairTable*> in(r.table, &t);
    kit::visit(3, n->_desc1, r);
}

}  // namespace

void _VS1pstylesheetView_CustomStyleSheetBlock_pairs(NODEPTR n, void* c)
{
    sizeTable<_TPpstylesheetView_CustomStyleSheetBlock_pairs>(n, runOf(c));
}
void _VS2pstylesheetView_CustomStyleSheetBlock_pairs(NODEPTR n, void* c)
{
    drawTable<_TPpstylesheetView_CustomStyleSheetBlock_pairs, MECustomStyleSheetBlock,
              SYM_stylesheetView_CustomStyleSheetBlock>(n, runOf(c));
}
void _VS1pstylesheetView_HtmlStyleSheetBlock_pairs(NODEPTR n, void* c)
{
    sizeTable<_TPpstylesheetView_HtmlStyleSheetBlock_pairs>(n, runOf(c));
}
void _VS2pstylesheetView_HtmlStyleSheetBlock_pairs(NODEPTR n, void* c)
{
    drawTable<_TPpstylesheetView_HtmlStyleSheetBlock_pairs, MEHtmlStyleSheetBlock,
              SYM_stylesheetView_HtmlStyleSheetBlock>(n, runOf(c));
}

// A row: its number; its cells measured, as high as the higher; its place
// below the previous row with its share of the spare height, the insertion
// line along its top across the table, then both cells drawn.
void _VS1pstylesheetView_StyleSheetPair(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpstylesheetView_StyleSheetPair*>(node);
    VPNumberedElement e;
    e.take(runOf(c).table->numberChain);
    n->_ATVPNumberedElement_number = e.number;
}

void _VS2pstylesheetView_StyleSheetPair(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpstylesheetView_StyleSheetPair*>(node);
    Run& r = runOf(c);
    PairTable& t = *r.table;
    MEStyleSheetPair* pair = kit::bindElement<MEStyleSheetPair>(n);
    int attributeHeight, valueHeight;
    {
        kit::Enclose<SYM_stylesheetView_StyleSheetPair> in(r, pair, n->_ATobjId);
        kit::visit(1, n->_desc1, r);
        kit::visit(1, n->_desc2, r);
        attributeHeight = recordCell(r, "attribute");
        kit::visit(1, n->_desc3, r);
        kit::visit(1, n->_desc4, r);
        valueHeight = recordCell(r, "value");
    }
    VPNumberedElement number;
    number.number = n->_ATVPNumberedElement_number;
    number.ends(t.elementCount);
    VPSpaceDistribElement space;
    space.require(std::max(valueHeight, attributeHeight), number.isLast, t.pad, t.reqLengthChain);
    n->_ATVPSpaceDistribElement_realPad = space.realPad;
    n->_ATVPSpaceDistribElement_required = space.required;
}

void _VS3pstylesheetView_StyleSheetPair(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpstylesheetView_StyleSheetPair*>(node);
    Run& r = runOf(c);
    PairTable& t = *r.table;
    VPSpaceDistribElement space;
    space.realPad = n->_ATVPSpaceDistribElement_realPad;
    space.required = n->_ATVPSpaceDistribElement_required;
    space.distribute(n->_ATVPNumberedElement_number, t.elementCount, t.relPosChain, t.availableExtraSpaceChain);
    n->_ATVPSpaceDistribElement_relPos = space.relPos;
    n->_ATVPSpaceDistribElement_provided = space.provided;
    VLRegion row(t.position.add(0, space.relPos), VLPoint(t.width, space.provided));
    vlCreateInsertionLine(n->_ATobjId, row.getPos(), row.getPosNE());
    kit::Enclose<SYM_stylesheetView_StyleSheetPair> in(r, n->_ATobjPtr, n->_ATobjId);
    kit::Scoped<int> inRow(r.rowRelPos, space.relPos);
    kit::Scoped<int> inHeight(r.rowProvided, space.provided);
    VLPoint position, size;
    cellPlace(r, "attribute", position, size);
    kit::placeChild(2, n->_desc2, position, size, r);
    cellPlace(r, "value", position, size);
    kit::placeChild(2, n->_desc4, position, size, r);
}

// The value cell: the values collected in list order into the value
// drawing's container "value" (which keeps the last), the drawing's size
// padded handed up; drawn stretched over the cell's place.
void _VS1pstylesheetView_StyleSheetPair_value(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpstylesheetView_StyleSheetPair_value*>(node);
    Run& r = runOf(c);
    kit::visit(1, n->_desc1, r);
    VisContainerPosition2PtrList values = r.collected;
    n->_ATcellName = VL_WORD("value");
    n->_ATpad = VLPoint(10, 0);
    n->_ATobjId = r.nearestId;
    VPDrawnElement drawn;
    VPBox box;
    box.pad = n->_ATpad;
    box.size(drawn.expand(r.vp, StyleSheetPairValueDrawing, n->_ATobjId, values));
    n->_ATdrawingTrafo = drawn.trafo;
    n->_ATcontainerInterface2Ptr = drawn.interface;
    n->_ATiPreferedSize = box.iPreferedSize;
    r.offered = nullptr;
    r.offeredSize = box.oPreferedSize;
}

void _VS2pstylesheetView_StyleSheetPair_value(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpstylesheetView_StyleSheetPair_value*>(node);
    Run& r = runOf(c);
    VPBox box = kit::placedBox(n, r.grantPosition, r.grantSize);
    VPDrawnElement drawn{n->_ATdrawingTrafo, n->_ATcontainerInterface2Ptr};
    drawn.draw(box);
    kit::visit(2, n->_desc1, r);
}
