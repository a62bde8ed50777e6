// Tables: rows of cells in list order, each cell holding its frame's content
// without the division of a page's frame; the columns reach no text.
#include "codegen/visit_support.h"

// A table: its rows in its block's class; the columns print nothing.
void _VS1pcodeGen_Table(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_Table*>(node);
    METable* e = cg::bindElement<METable>(n);
    cg::visit(1, n->slot_rows(), c);
    _SZAT0* rows = c.list.code;
    cg::visit(1, n->slot_columns(), c);  // columns
    _SZAT0* cls = cg::property(c, StyleClassName, e->getAttr_styleSheetBlock(), ZATAsIs(""));
    c.out = cg::ElementResult{};
    c.out.code = ZATTable(cls, rows);
}

// A row: its cells in list order.
void _VS1pcodeGen_TableRow(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_TableRow*>(node);
    cg::bindElement<METableRow>(n);
    cg::visit(1, n->slot_cells(), c);
    _SZAT0* cells = c.list.code;
    c.out = cg::ElementResult{};
    c.out.code = ZATTableRow(cells);
}

// A cell: its frame's components without the frame's division.
void _VS1pcodeGen_TableCell(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_TableCell*>(node);
    cg::bindElement<METableCell>(n);
    cg::visit(1, n->slot_content(), c);  // the frame
    _SZAT0* content = c.out.code2;
    c.out = cg::ElementResult{};
    c.out.code = ZATTableCell(content);
}
