// The style sheet box at (10, 10): the HTML blocks in the band "default",
// the custom blocks in the band "custom", each block its name on a dark
// band over its table of pairs, the blocks one below the other with an
// insertion line above each (and a white separator between custom blocks)
// and one at the list's end.
#include "views/style/style_sheet_run.h"

#include "viewcore/callbacks/callbacks.h"
#include "viewcore/drawing/drawings.gen.h"
#include "viewcore/layout/distributed_lists.gen.h"
#include "viewcore/layout/vp_drawn_element.h"
#include "viewcore/layout/vp_text_leaf.h"
#include "views/style/stylesheetView_nodes.gen.h"

namespace ss {

void placeSlot(int k, NODEPTR slot, VisContainerInterface2& interface, Run& r)
{
    VLPoint size = interface.getSize_point();
    r.grantPosition = interface.getPosition_point();
    r.grantSize = size;
    vt::visit(k, slot, &r);
}

}  // namespace ss

namespace {

using ss::Run;
using ss::runOf;
using ss::Scoped;

VisContainerPosition2PtrList pairList(VisContainerPosition2* first, VisContainerPosition2* second)
{
    return ConsVisContainerPosition2PtrList(first, ConsVisContainerPosition2PtrList(second, nullptr));
}

// A block list: the blocks numbered (each after its table's rows) and
// measured, the list's extent offered to its band; then the band's place
// shared out, the blocks drawn, the insertion line at the end.
template <class Owner>
void sizeBlocks(NODEPTR node, Run& r, VPDistributedList& l, VPListSlot const& slot)
{
    auto* n = static_cast<Owner*>(node);
    l.setUp(slot);
    Scoped<VPDistributedList*> in(r.blocks, &l);
    l.startNumbering(r.vp);
    vt::visit(1, n->_desc1, &r);
    l.finishNumbering(r.vp);
    l.startRequire(r.vp);
    vt::visit(2, n->_desc1, &r);
    r.offered = l.finishRequire(r.vp);
    n->_ATelementDistance = l.elementDistance;
    n->_ATVPNumberedList_elementCount = l.numbering.elementCount;
    n->_ATVPSpaceDistrib_pad = l.space.pad;
    n->_ATflip = l.flip;
}

template <class Owner>
void placeBlocks(NODEPTR node, Run& r, VPDistributedList& l, AggregateRelation* listAttribute)
{
    auto* n = static_cast<Owner*>(node);
    Scoped<VPDistributedList*> in(r.blocks, &l);
    l.place(r.vp, r.grantPosition, r.grantSize);
    n->_ATiPosition = l.box.iPosition;
    n->_ATactualWidth = l.actualWidth;
    n->_ATseparatorStyle = l.separatorStyle;
    vt::visit(3, n->_desc1, &r);
    l.finish(VLObjectPointer(listAttribute));
}

// A block, custom or HTML alike. Visit 1: its table's rows, then its
// number. Visit 2: its name and its drawing around name and table.
// Visit 3: its place at the list's left edge, its own width and its share
// of the height; the drawing, the table, the name, the lines above it.
template <class Block, class ME>
void numberBlock(NODEPTR node, Run& r)
{
    auto* n = static_cast<Block*>(node);
    vt::visit(1, n->_desc1, &r);
    VPDistributedListElement e;
    r.blocks->number(r.vp, e);
    n->_ATVPNumberedElement_number = e.numbering.number;
}

template <class Block, class ME, class Pairs>
void sizeBlock(NODEPTR node, Run& r)
{
    auto* n = static_cast<Block*>(node);
    ME* block = vt::bindElement<ME>(n);
    Scoped<MEStyleSheetBlock*> inBlock(r.block, block);
    Scoped<VLObjectPointer> inId(r.nearestId, n->_ATobjId);
    vt::visit(1, n->_desc2, &r);
    VisContainerPosition2* name = r.offered;
    n->_ATpad = VLPoint(0, 0);
    VPDrawnElement drawn;
    VPBox box;
    box.pad = n->_ATpad;
    box.size(drawn.expand(r.vp, StyleSheetBlockDrawing, n->_ATobjId,
                          pairList(static_cast<Pairs*>(n->_desc1)->_ATcontainerPosition2Ptr, name)));
    n->_ATdrawingTrafo = drawn.trafo;
    n->_ATcontainerInterface2Ptr = drawn.interface;
    n->_ATiPreferedSize = box.iPreferedSize;
    VPDistributedListElement e;
    e.numbering.number = n->_ATVPNumberedElement_number;
    r.blocks->require(r.vp, e, box.oPreferedSize);
    n->_ATVPSpaceDistribElement_realPad = e.space.realPad;
    n->_ATVPSpaceDistribElement_required = e.space.required;
}

template <class Block, class Pairs, class Name>
void drawBlock(NODEPTR node, Run& r)
{
    auto* n = static_cast<Block*>(node);
    Scoped<MEStyleSheetBlock*> inBlock(r.block, n->_ATobjPtr);
    Scoped<VLObjectPointer> inId(r.nearestId, n->_ATobjId);
    VPDistributedListElement e;
    e.numbering.number = n->_ATVPNumberedElement_number;
    e.numbering.ends(r.blocks->numbering.elementCount);
    e.space.realPad = n->_ATVPSpaceDistribElement_realPad;
    e.space.required = n->_ATVPSpaceDistribElement_required;
    e.space.required2 = e.space.realPad + e.space.required;
    r.blocks->placeElement(r.vp, e);
    VPBox box;
    box.pad = n->_ATpad;
    box.alignX = ALIGN_CENTER;
    box.alignY = ALIGN_SCALE;
    box.size(n->_ATiPreferedSize);
    box.place(e.oPosition, e.oActualSize);
    VPDrawnElement drawn{n->_ATdrawingTrafo, n->_ATcontainerInterface2Ptr};
    drawn.draw(box);
    ss::placeSlot(2, n->_desc1, *static_cast<Pairs*>(n->_desc1)->_ATcontainerSubElement, r);
    ss::placeSlot(2, n->_desc2, *static_cast<Name*>(n->_desc2)->_ATcontainerSubElement, r);
    r.blocks->drawElementLines(e, n->_ATobjId);
}

// A block's name: the block's simple name, "(no text)" for none, centred
// in light blue on the name band.
template <class Name>
void sizeBlockName(NODEPTR node, Run& r)
{
    auto* n = static_cast<Name*>(node);
    VPTextLeaf leaf;
    leaf.setFont("_standard");
    n->_ATobjId = r.nearestId;
    leaf.measure(r.vp, vlGetSimpleName(n->_ATobjId), "(no text)", "name", VLPoint(10, 10));
    n->_ATinternalFont = leaf.font;
    n->_ATfinalText = leaf.text;
    n->_ATpad = leaf.box.pad;
    n->_ATiPreferedSize = leaf.box.iPreferedSize;
    n->_ATcontainerSubElement = leaf.interface;
    r.offered = leaf.position;
}

template <class Name>
void drawBlockName(NODEPTR node, Run& r)
{
    auto* n = static_cast<Name*>(node);
    VPTextLeaf leaf;
    leaf.box.pad = n->_ATpad;
    leaf.box.size(n->_ATiPreferedSize);
    leaf.text = n->_ATfinalText;
    leaf.font = n->_ATinternalFont;
    leaf.draw(r.grantPosition, r.grantSize, VLString(LightBlueColor), n->_ATobjId);
}

}  // namespace

// The run plan: both block lists measured, the box fitted around them at
// (10, 10) and drawn, then the custom blocks drawn in their band, then the
// HTML blocks in theirs. The style sheet's own name is not shown.
void _VS1pstylesheetView_StyleSheet(NODEPTR node, void*)
{
    auto* n = static_cast<_TPpstylesheetView_StyleSheet*>(node);
    Run r;
    r.sheet = vt::bindElement<MEStyleSheet>(n);
    r.nearestId = n->_ATobjId;
    vt::visit(1, n->_desc1, &r);
    vt::visit(1, n->_desc2, &r);
    VisContainerPosition2* custom = r.offered;
    vt::visit(1, n->_desc3, &r);
    VisContainerPosition2* html = r.offered;
    VPDrawnElement drawn;
    VPBox box;
    box.size(drawn.expand(r.vp, StyleSheetDrawing, n->_ATobjId, pairList(custom, html)));
    box.placeTop();
    drawn.draw(box);
    ss::placeSlot(2, n->_desc2, *custom->element->toType2(), r);
    ss::placeSlot(2, n->_desc3, *html->element->toType2(), r);
}

void _VS1pstylesheetView_StyleSheet_custom(NODEPTR n, void* c)
{
    Run& r = runOf(c);
    sizeBlocks<_TPpstylesheetView_StyleSheet_custom>(n, r, r.customList, vpList_stylesheetView_StyleSheet_custom);
}
void _VS2pstylesheetView_StyleSheet_custom(NODEPTR n, void* c)
{
    Run& r = runOf(c);
    placeBlocks<_TPpstylesheetView_StyleSheet_custom>(n, r, r.customList, r.sheet->getAttr_custom());
}
void _VS1pstylesheetView_StyleSheet_default(NODEPTR n, void* c)
{
    Run& r = runOf(c);
    sizeBlocks<_TPpstylesheetView_StyleSheet_default>(n, r, r.defaultList, vpList_stylesheetView_StyleSheet_default);
}
void _VS2pstylesheetView_StyleSheet_default(NODEPTR n, void* c)
{
    Run& r = runOf(c);
    placeBlocks<_TPpstylesheetView_StyleSheet_default>(n, r, r.defaultList, r.sheet->getAttr_default());
}

void _VS1pstylesheetView_CustomStyleSheetBlock(NODEPTR n, void* c)
{
    numberBlock<_TPpstylesheetView_CustomStyleSheetBlock, MECustomStyleSheetBlock>(n, runOf(c));
}
void _VS2pstylesheetView_CustomStyleSheetBlock(NODEPTR n, void* c)
{
    sizeBlock<_TPpstylesheetView_CustomStyleSheetBlock, MECustomStyleSheetBlock,
              _TPpstylesheetView_CustomStyleSheetBlock_pairs>(n, runOf(c));
}
void _VS3pstylesheetView_CustomStyleSheetBlock(NODEPTR n, void* c)
{
    drawBlock<_TPpstylesheetView_CustomStyleSheetBlock, _TPpstylesheetView_CustomStyleSheetBlock_pairs,
              _TPpstylesheetView_CustomStyleSheetBlock_name>(n, runOf(c));
}
void _VS1pstylesheetView_HtmlStyleSheetBlock(NODEPTR n, void* c)
{
    numberBlock<_TPpstylesheetView_HtmlStyleSheetBlock, MEHtmlStyleSheetBlock>(n, runOf(c));
}
void _VS2pstylesheetView_HtmlStyleSheetBlock(NODEPTR n, void* c)
{
    sizeBlock<_TPpstylesheetView_HtmlStyleSheetBlock, MEHtmlStyleSheetBlock,
              _TPpstylesheetView_HtmlStyleSheetBlock_pairs>(n, runOf(c));
}
void _VS3pstylesheetView_HtmlStyleSheetBlock(NODEPTR n, void* c)
{
    drawBlock<_TPpstylesheetView_HtmlStyleSheetBlock, _TPpstylesheetView_HtmlStyleSheetBlock_pairs,
              _TPpstylesheetView_HtmlStyleSheetBlock_name>(n, runOf(c));
}

void _VS1pstylesheetView_CustomStyleSheetBlock_name(NODEPTR n, void* c)
{
    sizeBlockName<_TPpstylesheetView_CustomStyleSheetBlock_name>(n, runOf(c));
}
void _VS2pstylesheetView_CustomStyleSheetBlock_name(NODEPTR n, void* c)
{
    drawBlockName<_TPpstylesheetView_CustomStyleSheetBlock_name>(n, runOf(c));
}
void _VS1pstylesheetView_HtmlStyleSheetBlock_name(NODEPTR n, void* c)
{
    sizeBlockName<_TPpstylesheetView_HtmlStyleSheetBlock_name>(n, runOf(c));
}
void _VS2pstylesheetView_HtmlStyleSheetBlock_name(NODEPTR n, void* c)
{
    drawBlockName<_TPpstylesheetView_HtmlStyleSheetBlock_name>(n, runOf(c));
}
