// List-output elements of the page and frame views, written once for both
// (templates over the view's twin type V): a component drawn with its
// drawing, the data source's actual-parameter lines one below the other in
// its lower band and, in the page view only, the data source's name in its
// upper band. The lines are numbered and measured while the component list
// numbers its components; the list keeps its own running values.
#ifndef WEBVL_VIEWS_PAGE_LIST_OUTPUTS_H
#define WEBVL_VIEWS_PAGE_LIST_OUTPUTS_H

#include "model/elements.gen.h"
#include "viewcore/drawing/drawings.gen.h"
#include "viewcore/visits/kit.h"
#include "views/page/globalFrameView_twin.gen.h"
#include "views/page/webPageView_twin.gen.h"

#include <type_traits>

namespace pg {

// Only the page view shows the data source's name.
template <class V>
constexpr bool showsDataSource = std::is_same_v<V, webPageViewTwin>;

template <class V>
void listOutput1(NODEPTR n, void* cp)
{
    kit::DrawContext& c = kit::ctxOf(cp);
    auto* t = static_cast<typename V::pV_ListOutputElement*>(n);
    MEListOutputElement* e = kit::bindElement<MEListOutputElement>(t);
    {
        kit::Enclose<V::SYM_V_ListOutputElement> in(c, e, t->_ATobjId);
        kit::visit(1, t->_desc2, c);
        static_cast<typename V::pV_ListOutputElement_dataSourceActualParams*>(t->_desc2)->_ATcontainerPosition2Ptr =
            c.offered;
    }
    kit::numberElement(t, c);
}

template <class V>
void listOutput2(NODEPTR n, void* cp)
{
    kit::DrawContext& c = kit::ctxOf(cp);
    auto* t = static_cast<typename V::pV_ListOutputElement*>(n);
    auto* e = static_cast<MEListOutputElement*>(t->_ATobjPtr);
    kit::Enclose<V::SYM_V_ListOutputElement> in(c, e, t->_ATobjId);
    kit::readValue<VLObjectPointer>(e->getAttr_styleSheetBlock());
    kit::visit(1, t->_desc3, c);
    VisContainerPosition2* name = c.offered;
    if constexpr (!showsDataSource<V>)
        kit::readValue<VLObjectPointer>(e->getAttr_dataSource());
    kit::readValue<VLInt>(e->getAttr_maxNumberOfElements());
    kit::readValue<VLObjectPointer>(e->getAttr_navigationElement());
    VisContainerPosition2* lines =
        static_cast<typename V::pV_ListOutputElement_dataSourceActualParams*>(t->_desc2)->_ATcontainerPosition2Ptr;
    VisContainerPosition2PtrList slots;
    if constexpr (showsDataSource<V>)
        slots = kit::formElements({lines, name});
    else
        slots = kit::formElements({lines});
    kit::requireDrawn(t, c, ListOutputElementDrawing, slots);
}

template <class V>
void listOutput3(NODEPTR n, void* cp)
{
    kit::DrawContext& c = kit::ctxOf(cp);
    auto* t = static_cast<typename V::pV_ListOutputElement*>(n);
    kit::Enclose<V::SYM_V_ListOutputElement> in(c, t->_ATobjPtr, t->_ATobjId);
    VPDistributedListElement e = kit::placeDrawn(t, c, ALIGN_SCALE);
    using Lines = typename V::pV_ListOutputElement_dataSourceActualParams;
    kit::placeSlot(2, t->_desc2, kit::interfaceOf<Lines>(t->_desc2), c);
    if constexpr (showsDataSource<V>) {
        kit::placeSlot(2, t->_desc3, kit::interfaceOf<_TPpwebPageView_ListOutputElement_dataSource>(t->_desc3), c);
    }
    c.list->drawElementLines(e, t->_ATobjId);
}

}  // namespace pg

#endif
