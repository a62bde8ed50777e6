// A block's table of pairs: one row per pair, touching, the attribute's
// text centred in the column "attribute", the value drawn in the column
// "value"; all cells of a column as wide as its widest; an insertion line
// above each row and one along the table's bottom edge.
#include "views/style/style_sheet_run.h"

#include "viewcore/callbacks/callbacks.h"
#include "viewcore/drawing/drawings.gen.h"
#include "viewcore/drawing/vis_alignment.h"
#include "viewcore/drawing/vis_no_node.h"
#include "viewcore/layout/table_layout.h"
#include "viewcore/layout/vp_drawn_element.h"
#include "viewcore/layout/vp_text_leaf.h"
#include "views/style/stylesheetView_nodes.gen.h"

#include <algorithm>

namespace {

using ss::PairTable;
using ss::Run;
using ss::runOf;
using ss::Scoped;

int const kColumnGap = 10;
VLPoint const kCellPad(10, 0);

int tableEntry(VLHashtable const* table, char const* column) { return VLInt(table->get(column)); }

// The cell of column at the row being placed.
void cellPlace(Run const& r, char const* column, VLPoint& position, VLPoint& size)
{
    PairTable const& t = *r.table;
    position = t.position.add(tableEntry(t.absPos, column), r.rowRelPos);
    size = VLPoint(tableEntry(t.cellWidth, column), r.rowProvided);
}

// Visit 1: the rows numbered on the table's own chain, then measured, each
// raising its columns' widths; the columns laid out 10 apart; the table's
// extent offered to the block's container "pairs".
template <class Pairs>
void sizeTable(NODEPTR node, Run& r)
{
    auto* n = static_cast<Pairs*>(node);
    PairTable t;
    Scoped<PairTable*> in(r.table, &t);
    VPNumberedList::start(t.numberChain);
    vt::visit(1, n->_desc1, &r);
    n->_ATVPNumberedList_elementCount = t.elementCount = t.numberChain;
    n->_ATVPSpaceDistrib_pad = t.pad;
    n->_ATcellWidth = t.cellWidth = r.newTable();
    VPSpaceDistrib::startRequire(t.reqLengthChain);
    vt::visit(2, n->_desc1, &r);
    n->_ATVPSpaceDistrib_required = t.required = t.reqLengthChain;
    n->_ATpad = VLPoint(0, 0);
    n->_ATabsPos = t.absPos = r.newTable();
    n->_ATpreferedWidth = distributeTableColumns(t.cellWidth, t.absPos, vlList(VL_WORD("attribute"), VL_WORD("value")),
                                                 kColumnGap);
    n->_ATiPreferedSize = VLPoint(n->_ATpreferedWidth, t.required);
    VLPoint asked = n->_ATiPreferedSize.add(n->_ATpad);
    n->_ATcontainerSubElement = r.vp.newInterface(VisIntVector(asked.getX(), asked.getY()), visNoNode());
    n->_ATcontainerSubElement->align = VisIntVector(VisAlignScale, VisAlignScale);
    n->_ATcontainerPosition2Ptr = r.vp.newPosition(n->_ATcontainerSubElement, "pairs");
}

// Visit 2: the table fills the place granted, the insertion line along its
// bottom edge names the block's pairs; the rows share the spare height.
template <class Pairs>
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
    VPBox box;
    box.pad = n->_ATpad;
    box.size(n->_ATiPreferedSize);
    box.place(r.grantPosition, r.grantSize);
    n->_ATiPosition = t.position = box.iPosition;
    vlCreateInsertionLine(VLObjectPointer(r.block->getAttr_pairs()), box.iActualRegion.getPosSW(),
                          box.iActualRegion.getPosSE());
    VPSpaceDistrib space;
    space.required = t.required;
    space.startDistribute(box.iActualSize.getY(), t.relPosChain, t.availableExtraSpaceChain);
    Scoped<PairTable*> in(r.table, &t);
    vt::visit(3, n->_desc1, &r);
}

}  // namespace

void _VS1pstylesheetView_CustomStyleSheetBlock_pairs(NODEPTR n, void* c)
{
    sizeTable<_TPpstylesheetView_CustomStyleSheetBlock_pairs>(n, runOf(c));
}
void _VS2pstylesheetView_CustomStyleSheetBlock_pairs(NODEPTR n, void* c)
{
    drawTable<_TPpstylesheetView_CustomStyleSheetBlock_pairs>(n, runOf(c));
}
void _VS1pstylesheetView_HtmlStyleSheetBlock_pairs(NODEPTR n, void* c)
{
    sizeTable<_TPpstylesheetView_HtmlStyleSheetBlock_pairs>(n, runOf(c));
}
void _VS2pstylesheetView_HtmlStyleSheetBlock_pairs(NODEPTR n, void* c)
{
    drawTable<_TPpstylesheetView_HtmlStyleSheetBlock_pairs>(n, runOf(c));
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
    MEStyleSheetPair* pair = vt::bindElement<MEStyleSheetPair>(n);
    int attributeHeight, valueHeight;
    {
        Scoped<MEStyleSheetPair*> inPair(r.pair, pair);
        Scoped<VLObjectPointer> inId(r.nearestId, n->_ATobjId);
        vt::visit(1, n->_desc1, c);
        vt::visit(1, n->_desc2, c);
        attributeHeight = r.cellHeight;
        vt::visit(1, n->_desc3, c);
        vt::visit(1, n->_desc4, c);
        valueHeight = r.cellHeight;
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
    Scoped<MEStyleSheetPair*> inPair(r.pair, n->_ATobjPtr);
    Scoped<VLObjectPointer> inId(r.nearestId, n->_ATobjId);
    Scoped<int> inRow(r.rowRelPos, space.relPos);
    Scoped<int> inHeight(r.rowProvided, space.provided);
    vt::visit(2, n->_desc2, c);
    vt::visit(2, n->_desc4, c);
}

// The attribute cell: the pair's attribute, "Attribute" for none, centred
// in black; its padded width raises the column's.
void _VS1pstylesheetView_StyleSheetPair_attribute(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpstylesheetView_StyleSheetPair_attribute*>(node);
    Run& r = runOf(c);
    n->_ATnodePtr = r.pair->getAttr_attribute();
    VLString text(n->_ATnodePtr->getValue());
    n->_ATcellName = VL_WORD("attribute");
    VPTextLeaf leaf;
    leaf.setFont("_standard");
    leaf.measure(r.vp, text, "Attribute", "", kCellPad);
    n->_ATpad = leaf.box.pad;
    n->_ATinternalFont = leaf.font;
    n->_ATfinalText = leaf.text;
    n->_ATiPreferedSize = leaf.box.iPreferedSize;
    r.table->cellWidth->setMax(n->_ATcellName, leaf.box.oPreferedSize.getX());
    r.cellHeight = leaf.box.oPreferedSize.getY();
}

void _VS2pstylesheetView_StyleSheetPair_attribute(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpstylesheetView_StyleSheetPair_attribute*>(node);
    Run& r = runOf(c);
    VLPoint position, size;
    cellPlace(r, "attribute", position, size);
    VPTextLeaf leaf;
    leaf.box.pad = n->_ATpad;
    leaf.box.size(n->_ATiPreferedSize);
    leaf.text = n->_ATfinalText;
    leaf.font = n->_ATinternalFont;
    leaf.draw(position, size, VL_WORD("black"), r.nearestId);
}

// The value cell: the values collected in list order into the value
// drawing's container "value" (which keeps the last), the drawing's size
// padded raising the column's width; drawn stretched over the cell.
void _VS1pstylesheetView_StyleSheetPair_value(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpstylesheetView_StyleSheetPair_value*>(node);
    Run& r = runOf(c);
    vt::visit(1, n->_desc1, c);
    n->_ATcellName = VL_WORD("value");
    n->_ATpad = kCellPad;
    n->_ATobjId = r.nearestId;
    VPDrawnElement drawn;
    VPBox box;
    box.pad = n->_ATpad;
    box.size(drawn.expand(r.vp, StyleSheetPairValueDrawing, n->_ATobjId, r.values));
    n->_ATdrawingTrafo = drawn.trafo;
    n->_ATcontainerInterface2Ptr = drawn.interface;
    n->_ATiPreferedSize = box.iPreferedSize;
    r.table->cellWidth->setMax(n->_ATcellName, box.oPreferedSize.getX());
    r.cellHeight = box.oPreferedSize.getY();
}

void _VS2pstylesheetView_StyleSheetPair_value(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpstylesheetView_StyleSheetPair_value*>(node);
    Run& r = runOf(c);
    VLPoint position, size;
    cellPlace(r, "value", position, size);
    VPBox box;
    box.pad = n->_ATpad;
    box.size(n->_ATiPreferedSize);
    box.place(position, size);
    VPDrawnElement drawn{n->_ATdrawingTrafo, n->_ATcontainerInterface2Ptr};
    drawn.draw(box);
    vt::visit(2, n->_desc1, c);
}

// The value list: its end empties the collection, each cell puts its
// value's container pair in front after the rest's, so that the
// collection reads in list order.
void _VS1LST_0pstylesheetView_StyleSheetPair_value(NODEPTR, void* c) { runOf(c).values = nullptr; }

void ssCollectValue(NODEPTR node, void* c)
{
    auto* cell = static_cast<vt::ListNode*>(node);
    Run& r = runOf(c);
    vt::visit(1, cell->_desc1, c);
    VisContainerPosition2* mine = r.offered;
    vt::visit(1, cell->_desc2, c);
    r.values = ConsVisContainerPosition2PtrList(mine, r.values);
}
