// The form rules' visits as the twin rows of the page view's visits table
// name them, each one line over the view's twin type V: which node, which
// model element and which cells. What differs between the two views is in
// View<V>. A visit that needs only its own node (numbering a row, the
// condition cells, ...) is named in the table as template<node> instead.
#ifndef WEBVL_VIEWS_FORMS_FORM_TWINS_H
#define WEBVL_VIEWS_FORMS_FORM_TWINS_H

#include "views/forms/form_box.h"
#include "views/forms/form_cells.h"
#include "views/forms/form_rows.h"
#include "views/page/globalFrameView_twin.gen.h"
#include "views/page/webPageView_twin.gen.h"

namespace pf {

// Binds the shared row and cell templates to one view: from the twin type V a function takes the
// node type, the row symbol and, where needed, the element type, and forwards to the template
// doing the work. Sizing a row has to come before placing it, because sizing leaves the bound
// element and the space figures in the node and placing reads them back. Cells that need their
// row's element fetch it from the draw context through enclosingOf. View<V> has no general
// definition, so using it with a twin type that has no specialisation does not compile.
template <class V>
struct View;
template <>
struct View<webPageViewTwin> {
    static constexpr char const* dataSourceImage = "img::database1";
    // Both the sizing and the drawing of the radio buttons go through this accessor, so the two
    // visits work with the same slot.
    static VPListSlot const& buttons() { return vpList_webPageView_FormularRadioGroupElement_elements; }
};
template <>
struct View<globalFrameViewTwin> {
    static constexpr char const* dataSourceImage = "img::database";
    static VPListSlot const& buttons() { return vpList_globalFrameView_FormularRadioGroupElement_elements; }
};

// Lets a cell reach the element of the row around it, since the cell is handed just its own node.
// sizeRow and placeRow open a kit::Enclose scope under the row's symbol before visiting their
// cells, so Sym must be that row's symbol and the call must happen during such a visit.
template <class ME, int Sym>
ME* enclosingOf(void* cp)
{
    return kit::enclosing<ME, Sym>(kit::ctxOf(cp));
}

constexpr VPElementGrid::Column L = VPElementGrid::LABEL, T = VPElementGrid::TYPE, C = VPElementGrid::CONDITION,
                                D = VPElementGrid::DESCRIPTION;

// Rows whose children are label, type, condition, description (a select's
// label, multiple, options, description).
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

// The text row.

template <class V>
void sizeTextRow(NODEPTR n, void* cp)
{
    sizeFourCellRow<typename V::pV_FormularTextElement, MEFormularTextElement, V::SYM_V_FormularTextElement>(n, cp);
}

template <class V>
void placeTextRow(NODEPTR n, void* cp)
{
    // No model type is passed here: placeRow takes the element from the node's _ATobjPtr, so the
    // row must have been sized first.
    placeFourCellRow<typename V::pV_FormularTextElement, V::SYM_V_FormularTextElement>(n, cp);
}

// The password row.

template <class V>
void sizePasswordRow(NODEPTR n, void* cp)
{
    sizeFourCellRow<typename V::pV_FormularPasswordElement, MEFormularPasswordElement, V::SYM_V_FormularPasswordElement>(n, cp);
}

template <class V>
void placePasswordRow(NODEPTR n, void* cp)
{
    placeFourCellRow<typename V::pV_FormularPasswordElement, V::SYM_V_FormularPasswordElement>(n, cp);
}

// The text-area row.

template <class V>
void sizeTextAreaRow(NODEPTR n, void* cp)
{
    sizeFourCellRow<typename V::pV_FormularTextAreaElement, MEFormularTextAreaElement, V::SYM_V_FormularTextAreaElement>(n, cp);
}

template <class V>
void placeTextAreaRow(NODEPTR n, void* cp)
{
    placeFourCellRow<typename V::pV_FormularTextAreaElement, V::SYM_V_FormularTextAreaElement>(n, cp);
}

// The checkbox row.

template <class V>
void sizeCheckboxRow(NODEPTR n, void* cp)
{
    using Node = typename V::pV_FormularCheckboxElement;
    // Must run first: sizing binds the element that the last statement reads through _ATobjPtr.
    // The cast there relies on the element type named here.
    sizeFourCellRow<Node, MEFormularCheckboxElement, V::SYM_V_FormularCheckboxElement>(n, cp);
    auto* row = static_cast<Node*>(n);
    // Keeps the checked state in the node, taken from the model at sizing time.
    row->_ATpers_checked = VLBoolean(static_cast<MEFormularCheckboxElement*>(row->_ATobjPtr)->getAttr_checked()->getValue());
}

template <class V>
void placeCheckboxRow(NODEPTR n, void* cp)
{
    placeFourCellRow<typename V::pV_FormularCheckboxElement, V::SYM_V_FormularCheckboxElement>(n, cp);
}

// The select row.

template <class V>
void sizeSelectRow(NODEPTR n, void* cp)
{
    sizeFourCellRow<typename V::pV_FormularSelectElement, MEFormularSelectElement, V::SYM_V_FormularSelectElement>(n, cp);
}

template <class V>
void placeSelectRow(NODEPTR n, void* cp)
{
    placeFourCellRow<typename V::pV_FormularSelectElement, V::SYM_V_FormularSelectElement>(n, cp);
}

// The radio-group row: label, description, condition, then the buttons;
// its name, value and checked slots draw nothing.
template <class V>
void sizeRadioGroupRow(NODEPTR node, void* cp)
{
    using Node = typename V::pV_FormularRadioGroupElement;
    auto* n = static_cast<Node*>(node);
    // The list order is the visiting order, while the letter decides the column, so the
    // description is measured before the condition yet still widens column D. The row requires its
    // tallest cell: heights 20, 15, 30 and 40 make it 40. The bound element comes back as the
    // result and is used below.
    auto* e = sizeRow<Node, MEFormularRadioGroupElement, V::SYM_V_FormularRadioGroupElement>(
        node, kit::ctxOf(cp), {{n->_desc2, L}, {n->_desc3, D}, {n->_desc5, C}, {n->_desc6, T}});
    n->_ATpers_checked = VLObjectPointer(e->getAttr_checked()->getValue());
}

template <class V>
void placeRadioGroupRow(NODEPTR node, void* cp)
{
    using Node = typename V::pV_FormularRadioGroupElement;
    auto* n = static_cast<Node*>(node);
    // Must pair the same children and columns as the sizing, or a cell would land in a column not
    // widened for it. placeRow adds the stored pad and required height: 4 and 40 give 44.
    placeRow<Node, V::SYM_V_FormularRadioGroupElement>(node, kit::ctxOf(cp),
                                                        {{n->_desc2, L}, {n->_desc3, D}, {n->_desc5, C}, {n->_desc6, T}});
}

// The type cells.
template <class V>
void sizeTextType(NODEPTR n, void* cp)
{
    // The image is fixed by the kind of row, so no enclosing element is looked up, unlike the
    // checkbox and select cells.
    sizeTypeImage<typename V::pV_FormularTextElement_type>(n, cp, "img::FormularTextElement");
}

template <class V>
void sizePasswordType(NODEPTR n, void* cp)
{
    sizeTypeImage<typename V::pV_FormularPasswordElement_type>(n, cp, "img::FormularPasswordElement");
}

template <class V>
void sizeTextAreaType(NODEPTR n, void* cp)
{
    sizeTypeImage<typename V::pV_FormularTextAreaElement_type>(n, cp, "img::Textarea");
}

template <class V>
void sizeCheckboxType(NODEPTR n, void* cp)
{
    // The element belongs to the enclosing checkbox row, hence the row's symbol beside the node
    // types of two of its slots.
    sizeCheckbox<typename V::pV_FormularCheckboxElement_type, typename V::pV_FormularCheckboxElement_name>(
        n, cp, enclosingOf<MEFormularCheckboxElement, V::SYM_V_FormularCheckboxElement>(cp));
}

template <class V>
void drawCheckboxType(NODEPTR n, void* cp)
{
    drawCheckbox<typename V::pV_FormularCheckboxElement_type, typename V::pV_FormularCheckboxElement_name>(n, cp);
}

template <class V>
void sizeSelectMultiple(NODEPTR n, void* cp)
{
    sizeSelectType<typename V::pV_FormularSelectElement_multiple>(
        n, cp, enclosingOf<MEFormularSelectElement, V::SYM_V_FormularSelectElement>(cp));
}

template <class V>
void sizeRadioButtons(NODEPTR n, void* cp)
{
    sizeButtons<typename V::pV_FormularRadioGroupElement_elements>(n, cp, View<V>::buttons());
}

template <class V>
void drawRadioButtons(NODEPTR n, void* cp)
{
    // Drawing also needs the radio group, which the sizing does without; it is found through the
    // group row's scope.
    drawButtons<typename V::pV_FormularRadioGroupElement_elements>(
        n, cp, View<V>::buttons(), enclosingOf<MEFormularRadioGroupElement, V::SYM_V_FormularRadioGroupElement>(cp));
}

// The radio buttons.
template <class V>
void sizeRadioButton(NODEPTR n, void* cp)
{
    // Two symbols are at work: the button's own goes to the template, the group's finds the
    // enclosing element. Swapping them would look up the wrong scope.
    sizeButton<typename V::pV_FormularRadioElement, typename V::pV_FormularRadioElement_name,
               V::SYM_V_FormularRadioElement>(
        n, cp, enclosingOf<MEFormularRadioGroupElement, V::SYM_V_FormularRadioGroupElement>(cp));
}

template <class V>
void placeRadioButton(NODEPTR n, void* cp)
{
    placeButton<typename V::pV_FormularRadioElement, typename V::pV_FormularRadioElement_name,
                V::SYM_V_FormularRadioElement>(n, cp);
}

// The select's options cell and its three kinds of option; a data
// source's image is the view's.
template <class V>
void drawSelectOptions(NODEPTR n, void* cp)
{
    drawOptions<typename V::pV_FormularSelectElement_options>(
        n, cp, enclosingOf<MEFormularSelectElement, V::SYM_V_FormularSelectElement>(cp));
}

template <class V>
void sizeConstantOption(NODEPTR n, void* cp)
{
    sizeOption<typename V::pV_FormularConstantSelectOption>(n, cp, "img::constant");
}

template <class V>
void drawConstantOption(NODEPTR n, void* cp)
{
    drawOption<typename V::pV_FormularConstantSelectOption, MEFormularConstantSelectOption>(n, cp);
}

template <class V>
void sizeDataSourceOption(NODEPTR n, void* cp)
{
    // The image name depends on the view: "img::database1" for the page view, "img::database" for
    // the global frame view.
    sizeOption<typename V::pV_FormularDataSourceSelectOption>(n, cp, View<V>::dataSourceImage);
}

template <class V>
void drawDataSourceOption(NODEPTR n, void* cp)
{
    // Unlike the constant and script options, this one has a params child, so its node type and
    // list rule are passed along instead of a model type.
    drawSourceOption<typename V::pV_FormularDataSourceSelectOption, typename V::pV_FormularDataSourceSelectOption_params,
                     V::RULE_LST_0pV_FormularDataSourceSelectOption_params>(n, cp);
}

template <class V>
void sizePHPScriptOption(NODEPTR n, void* cp)
{
    sizeOption<typename V::pV_FormularPHPScriptSelectOption>(n, cp, "img::php");
}

template <class V>
void drawPHPScriptOption(NODEPTR n, void* cp)
{
    // The node type and the model type must name the same kind of option, as nothing in this call
    // ties one to the other.
    drawOption<typename V::pV_FormularPHPScriptSelectOption, MEFormularPHPScriptSelectOption>(n, cp);
}

}  // namespace pf

#endif
