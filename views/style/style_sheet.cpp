// The style sheet box at (10, 10): the HTML blocks in the band "default",
// the custom blocks in the band "custom", each block its name on a dark
// band over its table of pairs (a drawn list element, a row of
// stylesheetView_visits.tbl), the blocks one below the other (the kit's
// list slots, with an insertion line above each, a white separator between
// custom blocks, one line at the list's end).
#include "model/elements.gen.h"
#include "viewcore/drawing/drawings.gen.h"
#include "viewcore/visits/element_box.h"
#include "views/style/stylesheetView_nodes.gen.h"

// The run plan: both block lists measured, the box fitted around them at
// (10, 10) and drawn, then the custom blocks drawn in their band, then the
// HTML blocks in theirs. The style sheet's own name is not shown.
void _VS1pstylesheetView_StyleSheet(NODEPTR node, void*)
{
    auto* n = static_cast<_TPpstylesheetView_StyleSheet*>(node);
    kit::DrawContext r;
    MEStyleSheet* sheet = kit::bindElement<MEStyleSheet>(n);
    kit::Enclose<SYM_stylesheetView_StyleSheet> in(r, sheet, n->_ATobjId);
    kit::visit(1, n->_desc1, r);
    kit::visit(1, n->_desc2, r);
    VisContainerPosition2* custom = r.offered;
    kit::visit(1, n->_desc3, r);
    VisContainerPosition2* html = r.offered;
    kit::drawRootBox(r, StyleSheetDrawing, n->_ATobjId, kit::formElements({custom, html}));
    kit::placeSlot(2, n->_desc2, *custom->element, r);
    kit::placeSlot(2, n->_desc3, *html->element, r);
}
