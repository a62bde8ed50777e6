// The rows of a form's element grid, one per element: numbered, as high as
// their tallest cell plus their share of the grid's spare height, their
// insertion line along their top over the columns' width, each cell given
// its column's width and the row's height. The row binds its element for
// its cells (the label's fallback is its name, the drawn items name it). The
// kinds differ only in which child fills which column and in the order of
// the cells: label, type, condition, description (a select's "condition"
// column holds its options); a radio group's label, description, condition,
// type. Written once for both views: Node is the row's node type in the
// view, Sym its element symbol (the rows of the page view's visits table
// name them).
#ifndef WEBVL_VIEWS_FORMS_FORM_ROWS_H
#define WEBVL_VIEWS_FORMS_FORM_ROWS_H

#include "runtime/coordinate.h"
#include "viewcore/visits/kit.h"

#include <initializer_list>

namespace pf {

// A cell of a row: the child and its column.
struct Cell {
    NODEPTR child;
    VPElementGrid::Column column;
};

constexpr VPElementGrid::Column L = VPElementGrid::LABEL, T = VPElementGrid::TYPE, C = VPElementGrid::CONDITION,
                                D = VPElementGrid::DESCRIPTION;

// Visit 1: the row's number in the grid.
template <class Node>
void numberRow(NODEPTR node, void* cp)
{
    kit::DrawContext& c = kit::ctxOf(cp);
    auto* n = static_cast<Node*>(node);
    VPNumberedElement e;
    c.grid->number(e);
    n->_ATVPNumberedElement_number = e.number;
}

// Visit 2: the element bound, each cell measured (its visit 1 hands up its
// outer size), its width raising its column; the row needs its tallest.
template <class Node, class ME, int Sym>
ME* sizeRow(NODEPTR node, kit::DrawContext& c, std::initializer_list<Cell> cells)
{
    auto* n = static_cast<Node*>(node);
    ME* e = kit::bindElement<ME>(n);
    n->_ATpers_name = VLString(e->getAttr_name()->getValue());
    kit::Enclose<Sym> in(c, e, n->_ATobjId);
    int height = 0;
    for (Cell const& cell : cells) {
        kit::visit(1, cell.child, c);
        c.grid->raise(cell.column, c.offeredSize.getX());
        height = vlMax(height, c.offeredSize.getY());
    }
    VPNumberedElement row;
    row.number = n->_ATVPNumberedElement_number;
    VPSpaceDistribElement space;
    c.grid->require(row, space, height);
    n->_ATVPSpaceDistribElement_realPad = space.realPad;
    n->_ATVPSpaceDistribElement_required = space.required;
    return e;
}

// Visit 3: the row's share of the grid, its insertion line, its cells in
// their columns.
template <class Node, int Sym>
void placeRow(NODEPTR node, kit::DrawContext& c, std::initializer_list<Cell> cells)
{
    auto* n = static_cast<Node*>(node);
    kit::Enclose<Sym> in(c, n->_ATobjPtr, n->_ATobjId);
    VPNumberedElement row;
    row.number = n->_ATVPNumberedElement_number;
    VPSpaceDistribElement space;
    space.realPad = n->_ATVPSpaceDistribElement_realPad;
    space.required = n->_ATVPSpaceDistribElement_required;
    space.required2 = coordFromWide(0LL + space.realPad + space.required);
    c.grid->placeRow(row, space);
    n->_ATVPSpaceDistribElement_relPos = space.relPos;
    n->_ATVPSpaceDistribElement_provided = space.provided;
    c.grid->drawRowLine(space, n->_ATobjId);
    kit::Scoped<VPSpaceDistribElement const*> placing(c.grid->row, &space);
    for (Cell const& cell : cells)
        kit::placeChild(2, cell.child, c.grid->cellPosition(cell.column, space), c.grid->cellSize(cell.column, space),
                        c);
}

// The rows whose children are label, type, condition, description (a
// select's label, multiple, options, description): visits 2 and 3.
template <class Node, class ME, int Sym>
void sizeFourCellRow(NODEPTR node, void* cp)
{
    auto* n = static_cast<Node*>(node);
    sizeRow<Node, ME, Sym>(node, kit::ctxOf(cp), {{n->_desc1, L}, {n->_desc2, T}, {n->_desc3, C}, {n->_desc4, D}});
}
template <class Node, int Sym>
void placeFourCellRow(NODEPTR node, void* cp)
{
    auto* n = static_cast<Node*>(node);
    placeRow<Node, Sym>(node, kit::ctxOf(cp), {{n->_desc1, L}, {n->_desc2, T}, {n->_desc3, C}, {n->_desc4, D}});
}

// The checkbox row: a four-cell row that keeps the element's checked state.
template <class Node, int Sym>
void sizeCheckboxRow(NODEPTR node, void* cp)
{
    sizeFourCellRow<Node, MEFormularCheckboxElement, Sym>(node, cp);
    auto* row = static_cast<Node*>(node);
    row->_ATpers_checked = VLBoolean(static_cast<MEFormularCheckboxElement*>(row->_ATobjPtr)->getAttr_checked()->getValue());
}

// The radio-group row: label, description, condition, then the buttons;
// it keeps the group's checked reference; its name, value and checked
// slots draw nothing.
template <class Node, int Sym>
void sizeRadioGroupRow(NODEPTR node, void* cp)
{
    auto* n = static_cast<Node*>(node);
    auto* e = sizeRow<Node, MEFormularRadioGroupElement, Sym>(
        node, kit::ctxOf(cp), {{n->_desc2, L}, {n->_desc3, D}, {n->_desc5, C}, {n->_desc6, T}});
    n->_ATpers_checked = VLObjectPointer(e->getAttr_checked()->getValue());
}

template <class Node, int Sym>
void placeRadioGroupRow(NODEPTR node, void* cp)
{
    auto* n = static_cast<Node*>(node);
    placeRow<Node, Sym>(node, kit::ctxOf(cp), {{n->_desc2, L}, {n->_desc3, D}, {n->_desc5, C}, {n->_desc6, T}});
}

}  // namespace pf

#endif
