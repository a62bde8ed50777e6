// The style sheet box at (10, 10): the HTML blocks in the band "default",
// the custom blocks in the band "custom", each block its name on a dark
// band over its table of pairs, the blocks one below the other (the kit's
// list slots, with an insertion line above each, a white separator between
// custom blocks, one line at the list's end).
#include "views/style/style_sheet_run.h"

#include "viewcore/drawing/drawings.gen.h"
#include "viewcore/layout/vp_drawn_element.h"
#include "viewcore/visits/element_box.h"
#include "viewcore/visits/list_slot.h"
#include "views/style/stylesheetView_nodes.gen.h"

namespace {

using ss::Run;
using ss::runOf;

// A block, custom or HTML alike (Block and its slots' node types, its
// element symbol). Visit 1: its table's rows, then its number. Visit 2:
// its name and its drawing around name and table. Visit 3: its place at
// the list's left edge with its own width and its share of the height; the
// drawing, the table, the name, the lines above it.
template <class Block>
void numberBlock(NODEPTR node, Run& r)
{
    auto* n = static_cast<Block*>(node);
    kit::visit(1, n->_desc1, r);
    kit::numberElement(n, r);
}

template <class Block, int Sym, class ME, class Pairs>
void sizeBlock(NODEPTR node, Run& r)
{
    auto* n = static_cast<Block*>(node);
    ME* block = kit::bindElement<ME>(n);
    kit::Enclose<Sym> in(r, block, n->_ATobjId);
    kit::visit(1, n->_desc2, r);
    VisContainerPosition2* name = r.offered;
    kit::requireDrawn(n, r, StyleSheetBlockDrawing,
                      kit::formElements({static_cast<Pairs*>(n->_desc1)->_ATcontainerPosition2Ptr, name}));
}

template <class Block, int Sym, class Pairs, class Name>
void drawBlock(NODEPTR node, Run& r)
{
    auto* n = static_cast<Block*>(node);
    kit::Enclose<Sym> in(r, n->_ATobjPtr, n->_ATobjId);
    VPDistributedListElement e = kit::placeDrawn(n, r, ALIGN_CENTER);
    kit::placeSlot(2, n->_desc1, *static_cast<Pairs*>(n->_desc1)->_ATcontainerSubElement, r);
    kit::placeSlot(2, n->_desc2, *static_cast<Name*>(n->_desc2)->_ATcontainerSubElement, r);
    r.list->drawElementLines(e, n->_ATobjId);
}

}  // namespace

// The run plan: both block lists measured, the box fitted around them at
// (10, 10) and drawn, then the custom blocks drawn in their band, then the
// HTML blocks in theirs. The style sheet's own name is not shown.
void _VS1pstylesheetView_StyleSheet(NODEPTR node, void*)
{
    auto* n = static_cast<_TPpstylesheetView_StyleSheet*>(node);
    Run r;
    MEStyleSheet* sheet = kit::bindElement<MEStyleSheet>(n);
    kit::Enclose<SYM_stylesheetView_StyleSheet> in(r, sheet, n->_ATobjId);
    kit::visit(1, n->_desc1, r);
    kit::visit(1, n->_desc2, r);
    VisContainerPosition2* custom = r.offered;
    kit::visit(1, n->_desc3, r);
    VisContainerPosition2* html = r.offered;
    VPDrawnElement drawn;
    VPBox box;
    box.size(drawn.expand(r.vp, StyleSheetDrawing, n->_ATobjId, kit::formElements({custom, html})));
    box.placeTop();
    drawn.draw(box);
    kit::placeSlot(2, n->_desc2, *custom->element, r);
    kit::placeSlot(2, n->_desc3, *html->element, r);
}

void _VS1pstylesheetView_CustomStyleSheetBlock(NODEPTR n, void* c)
{
    numberBlock<_TPpstylesheetView_CustomStyleSheetBlock>(n, runOf(c));
}
void _VS2pstylesheetView_CustomStyleSheetBlock(NODEPTR n, void* c)
{
    sizeBlock<_TPpstylesheetView_CustomStyleSheetBlock, SYM_stylesheetView_CustomStyleSheetBlock,
              MECustomStyleSheetBlock, _TPpstylesheetView_CustomStyleSheetBlock_pairs>(n, runOf(c));
}
void _VS3pstylesheetView_CustomStyleSheetBlock(NODEPTR n, void* c)
{
    drawBlock<_TPpstylesheetView_CustomStyleSheetBlock, SYM_stylesheetView_CustomStyleSheetBlock,
              _TPpstylesheetView_CustomStyleSheetBlock_pairs, _TPpstylesheetView_CustomStyleSheetBlock_name>(
        n, runOf(c));
}
void _VS1pstylesheetView_HtmlStyleSheetBlock(NODEPTR n, void* c)
{
    numberBlock<_TPpstylesheetView_HtmlStyleSheetBlock>(n, runOf(c));
}
void _VS2pstylesheetView_HtmlStyleSheetBlock(NODEPTR n, void* c)
{
    sizeBlock<_TPpstylesheetView_HtmlStyleSheetBlock, SYM_stylesheetView_HtmlStyleSheetBlock, MEHtmlStyleSheetBlock,
              _TPpstylesheetView_HtmlStyleSheetBlock_pairs>(n, runOf(c));
}
void _VS3pstylesheetView_HtmlStyleSheetBlock(NODEPTR n, void* c)
{
    drawBlock<_TPpstylesheetView_HtmlStyleSheetBlock, SYM_stylesheetView_HtmlStyleSheetBlock,
              _TPpstylesheetView_HtmlStyleSheetBlock_pairs, _TPpstylesheetView_HtmlStyleSheetBlock_name>(n,
                                                                                                          runOf(c));
}
