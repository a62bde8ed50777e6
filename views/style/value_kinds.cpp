// The values of the pairs: seven kinds as a text centred where the value
// drawing puts them ("(no text)" for an empty one; a size is its number, a
// blank and its measure), a colour as a swatch of 20 x 10 outlined black.
// Each item names the value element; each value's container pair joins
// its cell's values in list order.
#include "views/style/style_sheet_run.h"

#include "viewcore/callbacks/callbacks.h"
#include "viewcore/drawing/vis_alignment.h"
#include "viewcore/drawing/vis_no_node.h"
#include "viewcore/layout/vp_text_leaf.h"
#include "views/style/stylesheetView_nodes.gen.h"

namespace {

using ss::Run;
using ss::runOf;

// The texts of the kinds.
VLString textOf(MESizeValue* v)
{
    return VLString(VLString(VLString(v->getAttr_value()->getValue()), VLString(" ")),
                    VLString(v->getAttr_measure()->getValue()));
}
VLString textOf(MEFamilyValue* v) { return VLString(v->getAttr_family()->getValue()); }
VLString textOf(MEStyleValue* v) { return VLString(v->getAttr_style()->getValue()); }
VLString textOf(MEHeadingValue* v) { return VLString(v->getAttr_heading()->getValue()); }
VLString textOf(MEAlignmentValue* v) { return VLString(v->getAttr_alignment()->getValue()); }
VLString textOf(MEListValue* v) { return VLString(v->getAttr_listed()->getValue()); }
VLString textOf(MECustomValue* v) { return VLString(v->getAttr_value()->getValue()); }

// Visit 1: the text measured in the standard font, offered to the
// container "value" at that size.
template <class Node, class ME>
void sizeText(NODEPTR node, Run& r)
{
    auto* n = static_cast<Node*>(node);
    ME* value = vt::bindElement<ME>(n);
    VLString text = textOf(value);
    VPTextLeaf leaf;
    leaf.setFont("_standard");
    leaf.measure(r.vp, text, "(no text)", "value", VLPoint(0, 0));
    n->_ATpad = leaf.box.pad;
    n->_ATfinalText = leaf.text;
    n->_ATinternalFont = leaf.font;
    n->_ATiPreferedSize = leaf.box.iPreferedSize;
    n->_ATcontainerSubElement = leaf.interface;
    r.values.push_back(leaf.position);
}

// Visit 2: drawn centred in the place the value drawing gave it, naming
// the value.
template <class Node>
void drawText(NODEPTR node, void* c)
{
    auto* n = static_cast<Node*>(node);
    Run& r = runOf(c);
    kit::Scoped<VLObjectPointer> in(r.nearestId, n->_ATobjId);
    vt::walkChildren(1, node, c);
    VPTextLeaf leaf;
    leaf.box.pad = n->_ATpad;
    leaf.box.size(n->_ATiPreferedSize);
    leaf.text = n->_ATfinalText;
    leaf.font = n->_ATinternalFont;
    leaf.interface = n->_ATcontainerSubElement;
    leaf.draw(VL_WORD("black"), n->_ATobjId);
}

VLPoint const kSwatch(20, 10);

}  // namespace

void _VS1pstylesheetView_SizeValue(NODEPTR n, void* c) { sizeText<_TPpstylesheetView_SizeValue, MESizeValue>(n, runOf(c)); }
void _VS2pstylesheetView_SizeValue(NODEPTR n, void* c) { drawText<_TPpstylesheetView_SizeValue>(n, c); }
void _VS1pstylesheetView_FamilyValue(NODEPTR n, void* c)
{
    sizeText<_TPpstylesheetView_FamilyValue, MEFamilyValue>(n, runOf(c));
}
void _VS2pstylesheetView_FamilyValue(NODEPTR n, void* c) { drawText<_TPpstylesheetView_FamilyValue>(n, c); }
void _VS1pstylesheetView_StyleValue(NODEPTR n, void* c)
{
    sizeText<_TPpstylesheetView_StyleValue, MEStyleValue>(n, runOf(c));
}
void _VS2pstylesheetView_StyleValue(NODEPTR n, void* c) { drawText<_TPpstylesheetView_StyleValue>(n, c); }
void _VS1pstylesheetView_HeadingValue(NODEPTR n, void* c)
{
    sizeText<_TPpstylesheetView_HeadingValue, MEHeadingValue>(n, runOf(c));
}
void _VS2pstylesheetView_HeadingValue(NODEPTR n, void* c) { drawText<_TPpstylesheetView_HeadingValue>(n, c); }
void _VS1pstylesheetView_AlignmentValue(NODEPTR n, void* c)
{
    sizeText<_TPpstylesheetView_AlignmentValue, MEAlignmentValue>(n, runOf(c));
}
void _VS2pstylesheetView_AlignmentValue(NODEPTR n, void* c)
{
    drawText<_TPpstylesheetView_AlignmentValue>(n, c);
}
void _VS1pstylesheetView_ListValue(NODEPTR n, void* c) { sizeText<_TPpstylesheetView_ListValue, MEListValue>(n, runOf(c)); }
void _VS2pstylesheetView_ListValue(NODEPTR n, void* c) { drawText<_TPpstylesheetView_ListValue>(n, c); }
void _VS1pstylesheetView_CustomValue(NODEPTR n, void* c)
{
    sizeText<_TPpstylesheetView_CustomValue, MECustomValue>(n, runOf(c));
}
void _VS2pstylesheetView_CustomValue(NODEPTR n, void* c) { drawText<_TPpstylesheetView_CustomValue>(n, c); }

// The colour: a swatch offered at 20 x 10 (nothing read or asked), drawn
// filling its place, filled with the colour's text as it stands.
void _VS1pstylesheetView_ColorValue(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpstylesheetView_ColorValue*>(node);
    Run& r = runOf(c);
    n->_ATpad = VLPoint(0, 0);
    n->_ATiPreferedSize = kSwatch;
    VLPoint asked = n->_ATiPreferedSize.add(n->_ATpad);
    n->_ATcontainerSubElement = r.vp.newInterface(VisIntVector(asked.getX(), asked.getY()), visNoNode());
    n->_ATcontainerSubElement->align = VisIntVector(VisAlignScale, VisAlignScale);
    r.values.push_back(r.vp.newPosition(n->_ATcontainerSubElement, "value"));
}

void _VS2pstylesheetView_ColorValue(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpstylesheetView_ColorValue*>(node);
    Run& r = runOf(c);
    MEColorValue* value = vt::bindElement<MEColorValue>(n);
    kit::Scoped<VLObjectPointer> in(r.nearestId, n->_ATobjId);
    vt::walkChildren(1, node, c);
    VLString fill(value->getAttr_color()->getValue());
    VPBox box;
    box.pad = n->_ATpad;
    box.size(n->_ATiPreferedSize);
    VLPoint position = n->_ATcontainerSubElement->getPosition_point();
    VLPoint size = n->_ATcontainerSubElement->getSize_point();
    box.place(position, size);
    vlCreateObject(n->_ATobjId, VL_WORD("rectangle"), box.iActualRegion,
                   vlList(VL_WORD("-fill"), fill, VL_WORD("-outline"), VL_WORD("black"), VL_WORD("-width"), VLInt(1),
                          VL_WORD("-stipple"), VLString("")));
}
