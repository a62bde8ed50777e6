// A block's table of pairs: one row per pair, touching, the attribute's
// text centred in the column "attribute" (a kit text slot), the value drawn
// in the column "value"; all cells of a column as wide as its widest, 10
// apart (a grid of two columns, VPElementGrid, kept from the table's first
// visit to its second); an insertion line above each row and one along the
// table's bottom edge.
#include "model/elements.gen.h"
#include "viewcore/drawing/drawings.gen.h"
#include "viewcore/layout/vp_drawn_element.h"
#include "viewcore/visits/grid_slot.h"
#include "viewcore/visits/node_box.h"
#include "views/style/stylesheetView_nodes.gen.h"

#include <algorithm>

namespace {

using kit::DrawContext;

// The table's columns.
enum PairColumn { ATTRIBUTE, VALUE, PAIR_COLUMNS };

// A cell's padded size, handed up by its visit 1: its width raises its
// column's, its height is returned.
int recordCell(DrawContext& r, int column)
{
    r.grid->raise(column, r.offeredSize.getX());
    return r.offeredSize.getY();
}

// A table's visit 2 (the block kind's element and symbol given).
template <class Pairs, class ME, int Sym>
void placeTable(NODEPTR n, void* cp)
{
    DrawContext& c = kit::ctxOf(cp);
    kit::placeGridSlot<Pairs>(n, c, VLObjectPointer(kit::enclosing<ME, Sym>(c)->getAttr_pairs()));
}

}  // namespace

// The tables of both block kinds: sized as a grid of two columns offered
// to the block's container "pairs"; placed with the insertion line along
// the bottom naming the block's pairs.
void _VS1pstylesheetView_CustomStyleSheetBlock_pairs(NODEPTR n, void* c)
{
    kit::sizeGridSlot<_TPpstylesheetView_CustomStyleSheetBlock_pairs>(n, kit::ctxOf(c), PAIR_COLUMNS, "pairs");
}
// Visit 2: the custom block's table placed, naming its pairs.
void _VS2pstylesheetView_CustomStyleSheetBlock_pairs(NODEPTR n, void* c)
{
    placeTable<_TPpstylesheetView_CustomStyleSheetBlock_pairs, MECustomStyleSheetBlock,
               SYM_stylesheetView_CustomStyleSheetBlock>(n, c);
}
// The HTML block's table, visit 1: sized as a two-column grid.
void _VS1pstylesheetView_HtmlStyleSheetBlock_pairs(NODEPTR n, void* c)
{
    kit::sizeGridSlot<_TPpstylesheetView_HtmlStyleSheetBlock_pairs>(n, kit::ctxOf(c), PAIR_COLUMNS, "pairs");
}
// Visit 2: the HTML block's table placed, naming its pairs.
void _VS2pstylesheetView_HtmlStyleSheetBlock_pairs(NODEPTR n, void* c)
{
    placeTable<_TPpstylesheetView_HtmlStyleSheetBlock_pairs, MEHtmlStyleSheetBlock,
               SYM_stylesheetView_HtmlStyleSheetBlock>(n, c);
}

// A row: its number; its cells measured, as high as the higher; its place
// below the previous row with its share of the spare height, the insertion
// line along its top across the table, then both cells drawn.
void _VS1pstylesheetView_StyleSheetPair(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpstylesheetView_StyleSheetPair*>(node);
    VPNumberedElement e;
    kit::ctxOf(c).grid->number(e);
    n->_ATVPNumberedElement_number = e.number;
}

// Visit 2: both cells measured, the row as high as the higher.
void _VS2pstylesheetView_StyleSheetPair(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpstylesheetView_StyleSheetPair*>(node);
    DrawContext& r = kit::ctxOf(c);
    MEStyleSheetPair* pair = kit::bindElement<MEStyleSheetPair>(n);
    int attributeHeight, valueHeight;
    {
        kit::Enclose<SYM_stylesheetView_StyleSheetPair> in(r, pair, n->_ATobjId);
        kit::visit(1, n->_desc1, r);
        kit::visit(1, n->_desc2, r);
        attributeHeight = recordCell(r, ATTRIBUTE);
        kit::visit(1, n->_desc3, r);
        kit::visit(1, n->_desc4, r);
        valueHeight = recordCell(r, VALUE);
    }
    VPNumberedElement number;
    number.number = n->_ATVPNumberedElement_number;
    VPSpaceDistribElement space;
    r.grid->require(number, space, std::max(valueHeight, attributeHeight));
    n->_ATVPSpaceDistribElement_realPad = space.realPad;
    n->_ATVPSpaceDistribElement_required = space.required;
}

// Visit 3: its share of the height, its line, both cells drawn.
void _VS3pstylesheetView_StyleSheetPair(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpstylesheetView_StyleSheetPair*>(node);
    DrawContext& r = kit::ctxOf(c);
    VPElementGrid& g = *r.grid;
    VPNumberedElement number;
    number.number = n->_ATVPNumberedElement_number;
    VPSpaceDistribElement space;
    space.realPad = n->_ATVPSpaceDistribElement_realPad;
    space.required = n->_ATVPSpaceDistribElement_required;
    g.placeRow(number, space);
    n->_ATVPSpaceDistribElement_relPos = space.relPos;
    n->_ATVPSpaceDistribElement_provided = space.provided;
    g.drawRowLine(space, n->_ATobjId);
    kit::Enclose<SYM_stylesheetView_StyleSheetPair> in(r, n->_ATobjPtr, n->_ATobjId);
    kit::placeChild(2, n->_desc2, g.cellPosition(ATTRIBUTE, space), g.cellSize(ATTRIBUTE, space), r);
    kit::placeChild(2, n->_desc4, g.cellPosition(VALUE, space), g.cellSize(VALUE, space), r);
}

// The value cell: the values collected in list order into the value
// drawing's container "value" (which keeps the last), the drawing's size
// padded handed up; drawn stretched over the cell's place.
void _VS1pstylesheetView_StyleSheetPair_value(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpstylesheetView_StyleSheetPair_value*>(node);
    DrawContext& r = kit::ctxOf(c);
    kit::visit(1, n->_desc1, r);
    VisContainerPosition2PtrList values = r.collected;
    n->_ATcellName = VL_WORD("value");
    n->_ATpad = VLPoint(10, 0);
    n->_ATobjId = r.nearestId;
    VPDrawnElement drawn;
    n->_ATiPreferedSize = drawn.expand(r.vp, StyleSheetPairValueDrawing, n->_ATobjId, values);
    n->_ATdrawingTrafo = drawn.trafo;
    n->_ATcontainerInterface2Ptr = drawn.interface;
    r.offered = nullptr;
    r.offeredSize = n->_ATiPreferedSize.add(n->_ATpad);
}

// Visit 2: the value drawing stretched over the cell, then the values.
void _VS2pstylesheetView_StyleSheetPair_value(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpstylesheetView_StyleSheetPair_value*>(node);
    DrawContext& r = kit::ctxOf(c);
    VPBox box = kit::placedBox(n, r.grantPosition, r.grantSize);
    VPDrawnElement drawn{n->_ATdrawingTrafo, n->_ATcontainerInterface2Ptr};
    drawn.draw(box);
    kit::visit(2, n->_desc1, r);
}
