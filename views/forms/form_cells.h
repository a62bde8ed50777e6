// The cells of a form's rows other than the label and description texts:
// each measures its content in visit 1 (handing up its outer size) and
// draws in visit 2 in the column's width and the row's height its row
// grants it. Type cells: an image (text, password, text area) at the
// cell's top-left corner; a checkbox drawing with the element's name; a
// select's list box over the whole cell; a radio group's buttons one below
// the other. The select's options, one image each, all at the corner of a
// region as high as the tallest, centred in the row, or an insertion point
// when there is none; the condition cell's image at the column's left edge,
// centred in the row, naming the form condition. Written once for both
// views: Node is the cell's node type in the view (the rows of the page
// view's visits table name it); what differs between the views is in View.
#ifndef WEBVL_VIEWS_FORMS_FORM_CELLS_H
#define WEBVL_VIEWS_FORMS_FORM_CELLS_H

#include "viewcore/drawing/drawings.gen.h"
#include "viewcore/visits/kit.h"
#include "viewcore/visits/node_box.h"

struct globalFrameViewTwin;
struct webPageViewTwin;

namespace pf {

// What the form cells of the two views do not share, by the view's twin
// type: the image of a data source's option.
template <class V>
struct View;
template <>
struct View<webPageViewTwin> {
    static constexpr char const* dataSourceImage = "img::database1";
};
template <>
struct View<globalFrameViewTwin> {
    static constexpr char const* dataSourceImage = "img::database";
};

// An image cell's measure: the image the scripts name for imageName, its
// size with no margin.
template <class Node>
void sizeImage(Node* n, kit::DrawContext& c, char const* imageName)
{
    n->_ATpad = VLPoint(0, 0);
    n->_ATinternalImageName = VLString(vlGetValidImage(vlWordOf(imageName)));
    n->_ATiPreferedSize = vlMeasureImage(n->_ATinternalImageName).getFirst();
    c.offeredSize = n->_ATiPreferedSize.add(n->_ATpad);
}

// Its drawing: the image anchored at the top-left corner of its aligned
// region in the place granted.
template <class Node>
VPBox drawImage(Node* n, kit::DrawContext& c, VLObjectPointer const& handle, int alignX, int alignY)
{
    VPBox box = kit::placedBox(n, c.grantPosition, c.grantSize, alignX, alignY);
    vlCreateObject(handle, VL_WORD("image"), box.iPosition,
                   vlList(VL_WORD("-anchor"), VL_WORD("nw"), VL_WORD("-image"), n->_ATinternalImageName));
    return box;
}

// The type cell of a text, password or text-area element.
template <class Node>
void sizeTypeImage(NODEPTR node, void* cp, char const* imageName)
{
    auto* n = static_cast<Node*>(node);
    n->_ATcellName = VL_WORD("type");
    sizeImage(n, kit::ctxOf(cp), imageName);
}
template <class Node>
void drawTypeImage(NODEPTR node, void* cp)
{
    kit::DrawContext& c = kit::ctxOf(cp);
    drawImage(static_cast<Node*>(node), c, c.nearestId, ALIGN_LEFT, ALIGN_SCALE);
}

// A type cell drawn with a drawing: the checkbox (its name inside, at its
// preferred width) and the select's list box (over the whole cell).
template <class Node>
void sizeTypeDrawing(Node* n, kit::DrawContext& c, VisDrawing& drawing, VisContainerPosition2PtrList slots)
{
    n->_ATcellName = VL_WORD("type");
    n->_ATobjId = c.nearestId;
    kit::sizeElement(c, n, drawing, slots);
}

template <class Node, class Name>
void sizeCheckbox(NODEPTR node, void* cp, MEFormularCheckboxElement* element)
{
    kit::DrawContext& c = kit::ctxOf(cp);
    auto* n = static_cast<Node*>(node);
    kit::visit(1, n->_desc1, c);
    VisContainerPosition2* name = c.offered;
    VisDrawing& drawing = VLBoolean(element->getAttr_checked()->getValue())
                              ? static_cast<VisDrawing&>(FormularCheckboxElementEnabledDrawing)
                              : static_cast<VisDrawing&>(FormularCheckboxElementDisabledDrawing);
    sizeTypeDrawing(n, c, drawing, kit::formElements({name}));
}
template <class Node, class Name>
void drawCheckbox(NODEPTR node, void* cp)
{
    kit::DrawContext& c = kit::ctxOf(cp);
    auto* n = static_cast<Node*>(node);
    kit::placeElement(n, c.grantPosition, c.grantSize, ALIGN_LEFT, ALIGN_SCALE);
    kit::placeSlot(2, n->_desc1, kit::interfaceOf<Name>(n->_desc1), c);
}

template <class Node>
void sizeSelectType(NODEPTR node, void* cp, MEFormularSelectElement* element)
{
    kit::DrawContext& c = kit::ctxOf(cp);
    auto* n = static_cast<Node*>(node);
    n->_ATnodePtr = element->getAttr_multiple();
    VisDrawing& drawing = VLBoolean(element->getAttr_multiple()->getValue())
                              ? static_cast<VisDrawing&>(FormularMultipleSelectElementDrawing)
                              : static_cast<VisDrawing&>(FormularSingleSelectElementDrawing);
    sizeTypeDrawing(n, c, drawing, nullptr);
}
template <class Node>
void drawSelectType(NODEPTR node, void* cp)
{
    kit::DrawContext& c = kit::ctxOf(cp);
    kit::placeElement(static_cast<Node*>(node), c.grantPosition, c.grantSize, ALIGN_SCALE, ALIGN_SCALE);
}

// The select's options cell: the options numbered from 0 (a count of its
// own) and folded to the largest width and height; (10, 10) for none.
template <class Node>
void sizeOptions(NODEPTR node, void* cp)
{
    kit::DrawContext& c = kit::ctxOf(cp);
    auto* n = static_cast<Node*>(node);
    kit::Scoped<int> numbers(c.vp.numberChain, 0);
    kit::Scoped<VLPoint> fold(c.grid->optionsFold, VLPoint(0, 0));
    kit::visit(1, n->_desc1, c);
    n->_ATcellName = VL_WORD("condition");
    n->_ATpad = VLPoint(0, 0);
    n->_ATVPNumberedList_elementCount = c.vp.numberChain;
    n->_ATVPContainer_showInsertionPoint = c.vp.numberChain == 0;
    n->_ATiPreferedSize = n->_ATVPContainer_showInsertionPoint ? VLPoint(10, 10) : c.grid->optionsFold;
    c.offeredSize = n->_ATiPreferedSize.add(n->_ATpad);
}

// Visit 2: the region over the column's width, as high as the options,
// centred in the row; each option drawn at its corner; an empty list's
// insertion point over it, naming the select's option list.
template <class Node>
void drawOptions(NODEPTR node, void* cp, MEFormularSelectElement* element)
{
    kit::DrawContext& c = kit::ctxOf(cp);
    auto* n = static_cast<Node*>(node);
    VPBox box = kit::placedBox(n, c.grantPosition, c.grantSize, ALIGN_SCALE, ALIGN_CENTER);
    n->_ATiPosition = box.iPosition;
    n->_ATiActualSize = box.iActualSize;
    c.grantPosition = box.iPosition;
    c.grantSize = box.iActualSize;
    kit::visit(2, n->_desc1, c);
    if (n->_ATVPContainer_showInsertionPoint)
        vlCreateInsertionPoint(VLObjectPointer(element->getAttr_options()), VLRegion(box.iPosition, box.iActualSize));
}

// An option: its number and its image's size folded into the cell's.
template <class Node>
void sizeOption(NODEPTR node, void* cp, char const* imageName)
{
    kit::DrawContext& c = kit::ctxOf(cp);
    auto* n = static_cast<Node*>(node);
    n->_ATpad = VLPoint(0, 0);
    n->_ATinternalImageName = VLString(vlGetValidImage(vlWordOf(imageName)));
    VPNumberedElement e;
    e.take(c.vp.numberChain);
    n->_ATVPNumberedElement_number = e.number;
    n->_ATiPreferedSize = vlMeasureImage(n->_ATinternalImageName).getFirst();
    VLPoint size = n->_ATiPreferedSize.add(n->_ATpad);
    VLPoint& fold = c.grid->optionsFold;
    fold = VLPoint(vlMax(fold.getX(), size.getX()), vlMax(fold.getY(), size.getY()));
}

// Visit 2: the image over the options' region, naming the option; what the
// option selects (values, script) is not drawn.
template <class Node, class ME>
void drawOption(NODEPTR node, void* cp)
{
    kit::DrawContext& c = kit::ctxOf(cp);
    auto* n = static_cast<Node*>(node);
    kit::bindElement<ME>(n);
    drawImage(n, c, n->_ATobjId, ALIGN_SCALE, ALIGN_SCALE);
}

// A data source's option draws its actual parameters' lines before its
// image, each sized and placed at once, as a list of their own with the
// settings in force: the axis, width, origin, gap and separators of the
// component list that holds the form, numbered from the option's index,
// offset by the row's place in the grid, sharing the grid's spare height
// (none with the form drawings; a share over no element is 0).
template <class Option, class Params, int ListEnd>
void drawSourceOption(NODEPTR node, void* cp)
{
    kit::DrawContext& c = kit::ctxOf(cp);
    auto* n = static_cast<Option*>(node);
    kit::bindElement<MEFormularDataSourceSelectOption>(n);
    VPElementGrid const& g = *c.grid;
    VPDistributedList lines = *c.list;
    lines.chains.number = n->_ATVPNumberedElement_number;
    lines.chains.reqLength = 0;
    lines.chains.relPos = g.row->relPos;
    lines.chains.availableExtraSpace = g.chains.availableExtraSpace + g.row->myExtraSpace;
    lines.numbering.elementCount = g.numbering.elementCount;
    lines.space.pad = g.space.pad;
    {
        kit::Scoped<VPDistributedList*> in(c.list, &lines);
        for (NODEPTR cell = static_cast<Params*>(n->_desc2)->_desc1; cell->_prod != ListEnd;
             cell = static_cast<vt::ListNode*>(cell)->_desc2) {
            NODEPTR line = static_cast<vt::ListNode*>(cell)->_desc1;
            for (int k = 1; k <= 3; ++k)
                kit::visit(k, line, c);
        }
    }
    drawImage(n, c, n->_ATobjId, ALIGN_SCALE, ALIGN_SCALE);
}

// The condition cell: the form condition's image ("img::check2" when it
// names a condition, "img::dot1" when not), over the column's width and
// centred in the row; the image names the form condition.
template <class Cond>
void sizeConditionImage(NODEPTR node, void* cp)
{
    kit::DrawContext& c = kit::ctxOf(cp);
    auto* n = static_cast<Cond*>(node);
    MEFormularCondition* e = kit::bindElement<MEFormularCondition>(n);
    VLObjectPointer named(e->getAttr_condition()->getValue());
    sizeImage(n, c, named.isNull() ? "img::dot1" : "img::check2");
}
template <class Cond>
void drawConditionImage(NODEPTR node, void* cp)
{
    kit::DrawContext& c = kit::ctxOf(cp);
    auto* n = static_cast<Cond*>(node);
    drawImage(n, c, n->_ATobjId, ALIGN_SCALE, ALIGN_SCALE);
}

template <class Chain>
void sizeConditionCell(NODEPTR node, void* cp)
{
    kit::DrawContext& c = kit::ctxOf(cp);
    auto* n = static_cast<Chain*>(node);
    kit::visit(1, n->_desc1, c);
    n->_ATpad = VLPoint(0, 0);
    n->_ATcellName = VL_WORD("condition");
    n->_ATiPreferedSize = c.offeredSize;
    c.offeredSize = n->_ATiPreferedSize.add(n->_ATpad);
}
template <class Chain>
void drawConditionCell(NODEPTR node, void* cp)
{
    kit::DrawContext& c = kit::ctxOf(cp);
    auto* n = static_cast<Chain*>(node);
    VPBox box = kit::placedBox(n, c.grantPosition, c.grantSize, ALIGN_SCALE, ALIGN_CENTER);
    n->_ATiPosition = box.iPosition;
    n->_ATiActualSize = box.iActualSize;
    kit::placeChild(2, n->_desc1, box.iPosition, box.iActualSize, c);
}

// A radio group's type cell: its buttons as a list of their own, at least
// 30 wide; drawn over the whole cell, the list's end line below the last
// button (across the middle when empty), naming the group's button list.
template <class Node>
void sizeButtons(NODEPTR node, void* cp, VPListSlot const& slot)
{
    kit::DrawContext& c = kit::ctxOf(cp);
    auto* n = static_cast<Node*>(node);
    kit::sizeKeptList<Node>(node, c, slot);
    n->_ATcellName = VL_WORD("type");
    n->_ATpad = VLPoint(0, 0);
    n->_ATiPreferedSize = c.offeredSize;
    n->_ATVPSpaceDistrib_required = c.keptLists[node].space.required;
}
template <class Node>
void drawButtons(NODEPTR node, void* cp, VPListSlot const& slot, MEFormularRadioGroupElement* group)
{
    kit::placeKeptList<Node>(node, kit::ctxOf(cp), slot, group->getAttr_elements());
}

// A radio button: the enabled drawing ("img::Radio1") for the one its
// group's checked reference names, its name beside the image; it stands
// left in its share of the cell at its preferred width.
template <class Node>
void numberButton(NODEPTR node, void* cp)
{
    kit::numberElement(static_cast<Node*>(node), kit::ctxOf(cp));
}

template <class Node, class Name, int Sym>
void sizeButton(NODEPTR node, void* cp, MEFormularRadioGroupElement* group)
{
    kit::DrawContext& c = kit::ctxOf(cp);
    auto* n = static_cast<Node*>(node);
    MEFormularRadioElement* e = kit::bindElement<MEFormularRadioElement>(n);
    kit::Enclose<Sym> in(c, e, n->_ATobjId);
    kit::visit(1, n->_desc3, c);
    VisContainerPosition2* name = c.offered;
    VLObjectPointer checked(group->getAttr_checked()->getValue());
    VisDrawing& drawing = checked.getValue() == static_cast<Tclinter_Object*>(e)
                              ? static_cast<VisDrawing&>(FormularRadioElementEnabledDrawing)
                              : static_cast<VisDrawing&>(FormularRadioElementDisabledDrawing);
    kit::requireDrawn(n, c, drawing, kit::formElements({name}));
}

template <class Node, class Name, int Sym>
void placeButton(NODEPTR node, void* cp)
{
    kit::DrawContext& c = kit::ctxOf(cp);
    auto* n = static_cast<Node*>(node);
    kit::Enclose<Sym> in(c, n->_ATobjPtr, n->_ATobjId);
    VPDistributedListElement place = kit::placeDrawn(n, c, ALIGN_LEFT);
    kit::placeSlot(2, n->_desc3, kit::interfaceOf<Name>(n->_desc3), c);
    c.list->drawElementLines(place, n->_ATobjId);
}

}  // namespace pf

#endif
