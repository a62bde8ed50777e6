// The form box of the page and frame views: one box from FormularGDrawing
// (an unset action or one leading to a web page) or FormularRDrawing, the
// action's name in its upper half, the actual parameters below it, the
// element grid above; it stands left in its component list at its own
// width over the height it is given (a drawn list element, a row of each
// view's visits table). The grid keeps its columns from the form's first
// visit to its third; its visits are written once for both views (V is the
// view's twin type).
#ifndef WEBVL_VIEWS_FORMS_FORM_BOX_H
#define WEBVL_VIEWS_FORMS_FORM_BOX_H

#include "viewcore/drawing/drawings.gen.h"
#include "viewcore/visits/kit.h"

#include <cstring>

namespace pf {

// The drawing of the form's row (a drawn list element in each view's
// visits table): reads the form's action; writes nothing; green unless a
// target is set that is not a web page ("c::getClassName" asked only then).
inline VisDrawing& formDrawing(MEFormular* form, kit::DrawContext&)
{
    VLObjectPointer target(form->getAttr_action()->getValue());
    if (target.isNull())
        return FormularGDrawing;
    return std::strcmp(vlGetClassName(target).getTempCharPtr(), "WebPage") == 0
               ? static_cast<VisDrawing&>(FormularGDrawing)
               : static_cast<VisDrawing&>(FormularRDrawing);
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
