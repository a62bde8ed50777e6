// The form box of the page and frame views: one box from FormularGDrawing
// (an unset action or one leading to a web page) or FormularRDrawing, the
// action's name in its upper half, the actual parameters below it, the
// element grid above; it stands left in its component list at its own
// width over the height it is given. The grid keeps its column tables from
// the form's first visit to its third. Written once for both views (V is
// the view's twin type).
#ifndef WEBVL_VIEWS_FORMS_FORM_BOX_H
#define WEBVL_VIEWS_FORMS_FORM_BOX_H

#include "viewcore/drawing/drawings.gen.h"
#include "viewcore/visits/kit.h"

#include <cstring>

namespace pf {

// Visit 1: the grid's rows numbered and measured, the parameter lines too;
// then the form's number in its component list.
template <class V>
void numberForm(NODEPTR node, void* cp)
{
    kit::DrawContext& c = kit::ctxOf(cp);
    auto* n = static_cast<typename V::pV_Formular*>(node);
    auto* params = static_cast<typename V::pV_Formular_actualParams*>(n->_desc5);
    kit::visit(1, n->_desc3, c);
    kit::visit(1, params, c);
    params->_ATcontainerPosition2Ptr = c.offered;
    kit::numberElement(n, c);
}

// The drawing of the action's target: green unless a target is set that is
// not a web page ("c::getClassName" asked only then).
inline VisDrawing& formDrawing(MEFormular* form)
{
    VLObjectPointer target(form->getAttr_action()->getValue());
    if (target.isNull())
        return FormularGDrawing;
    return std::strcmp(vlGetClassName(target).getTempCharPtr(), "WebPage") == 0
               ? static_cast<VisDrawing&>(FormularGDrawing)
               : static_cast<VisDrawing&>(FormularRDrawing);
}

// Visit 2: the action's name measured (the style sheet block and the data
// source change nothing), the drawing fitted around the three slots; its
// height goes to the component list, its width across it.
template <class V>
void sizeForm(NODEPTR node, void* cp)
{
    kit::DrawContext& c = kit::ctxOf(cp);
    auto* n = static_cast<typename V::pV_Formular*>(node);
    MEFormular* e = kit::bindElement<MEFormular>(n);
    kit::Enclose<V::SYM_V_Formular> in(c, e, n->_ATobjId);
    kit::visit(1, n->_desc2, c);
    VisContainerPosition2* action = c.offered;
    auto* grid = static_cast<typename V::pV_Formular_elements*>(n->_desc3);
    auto* params = static_cast<typename V::pV_Formular_actualParams*>(n->_desc5);
    kit::requireDrawn(n, c, formDrawing(e),
                      kit::formElements({action, grid->_ATcontainerPosition2Ptr, params->_ATcontainerPosition2Ptr}));
}

// Visit 3: the box in its share of the list, left at its preferred width;
// the action's name, the grid and the parameters in their containers; the
// form's insertion line in front of it.
template <class V>
void placeForm(NODEPTR node, void* cp)
{
    kit::DrawContext& c = kit::ctxOf(cp);
    auto* n = static_cast<typename V::pV_Formular*>(node);
    kit::Enclose<V::SYM_V_Formular> in(c, n->_ATobjPtr, n->_ATobjId);
    VPDistributedListElement place = kit::placeDrawn(n, c, ALIGN_LEFT);
    kit::placeSlot(2, n->_desc2, kit::interfaceOf<typename V::pV_Formular_action>(n->_desc2), c);
    auto* grid = static_cast<typename V::pV_Formular_elements*>(n->_desc3);
    kit::placeSlot(2, grid, *grid->_ATcontainerSubElement, c);
    auto* params = static_cast<typename V::pV_Formular_actualParams*>(n->_desc5);
    kit::placeSlot(2, params, *params->_ATcontainerSubElement, c);
    c.list->drawElementLines(place, n->_ATobjId);
}

// The element grid, visit 1: a grid of the form's four columns (its rows
// number and measure themselves, each cell's width raising its column),
// offered to the container "elements"; visit 2: in the place its container
// got, its insertion line along the bottom naming the form's element list,
// then the rows (visit 3).
template <class V>
void sizeGrid(NODEPTR node, void* cp)
{
    kit::sizeGridSlot<typename V::pV_Formular_elements>(node, kit::ctxOf(cp), VPElementGrid::COLUMNS, "elements");
}

template <class V>
void placeGrid(NODEPTR node, void* cp)
{
    kit::DrawContext& c = kit::ctxOf(cp);
    MEFormular* form = kit::enclosing<MEFormular, V::SYM_V_Formular>(c);
    kit::placeGridSlot<typename V::pV_Formular_elements>(node, c, VLObjectPointer(form->getAttr_elements()));
}

}  // namespace pf

#endif
