// Action handlers: the success page at the foot of the action, drawn as a
// page box, and the error exits in the operations' columns, drawn as a
// pale box behind a red arrow labelled "error"; each shows its target
// page's name above its parameter rows and takes its number, offset and
// share of spare length from what its list's cell handed over.
#include "model/elements.gen.h"
#include "viewcore/callbacks/callbacks.h"
#include "viewcore/drawing/drawings.gen.h"
#include "viewcore/tree/node_binding.h"
#include "viewcore/visits/vp_drawn_list_element.h"
#include "views/action/context.h"

namespace {

using Handler = _TPpwebActionView_ActionHandler;
using Target = _TPpwebActionView_ActionHandler_targetpage;
constexpr int kHandler = SYM_webActionView_ActionHandler;

}  // namespace

// Visit 1: the parameter rows are sized first, then the handed number.
void _VS1pwebActionView_ActionHandler(NODEPTR node, void* cp)
{
    av::Context& c = av::ctxOf(cp);
    auto* n = static_cast<Handler*>(node);
    av::visit(1, n->_desc2, c);
    vt::numberElementFrom(n, c.handlerHandOver, c.vp);
}

// Visit 2: the drawing of the handler's kind fitted around the title and
// the parameter list; its height goes to the list, its width to the owner.
void _VS2pwebActionView_ActionHandler(NODEPTR node, void* cp)
{
    av::Context& c = av::ctxOf(cp);
    auto* n = static_cast<Handler*>(node);
    MEActionHandler* e = vt::bindElement<MEActionHandler>(n);
    vt::Enclose<kHandler, av::Context> in(c, e, n->_ATobjId);
    av::visit(1, n->_desc1, c);
    VisContainerPosition2* title = c.offered;
    VisDrawing& drawing = c.isError && *c.isError ? static_cast<VisDrawing&>(ActionHandlerDrawing)
                                                  : static_cast<VisDrawing&>(WebPagerootViewDrawing);
    auto* params = static_cast<_TPpwebActionView_ActionHandler_params*>(n->_desc2);
    vt::sizeDrawnListElement(n, c, drawing, vpFormElements({title, params->_ATcontainerPosition2Ptr}));
}

// Visit 3: the place across the list's width, the drawing, the title and
// the parameter rows in their containers, the insertion line in front.
void _VS3pwebActionView_ActionHandler(NODEPTR node, void* cp)
{
    av::Context& c = av::ctxOf(cp);
    auto* n = static_cast<Handler*>(node);
    vt::Enclose<kHandler, av::Context> in(c, n->_ATobjPtr, n->_ATobjId);
    vt::placeDrawnListElement(n, c, c.handlerHandOver, ALIGN_SCALE, ALIGN_SCALE, [n, &c] {
        av::visit(2, n->_desc1, c);
        av::visit(2, n->_desc2, c);
    });
}

// The title: the target page's name seen from the handler, "###" for none.
void _VS1pwebActionView_ActionHandler_targetpage(NODEPTR node, void* cp)
{
    av::Context& c = av::ctxOf(cp);
    auto* n = static_cast<Target*>(node);
    n->_ATnodePtr = vt::enclosing<MEActionHandler, kHandler>(c)->getAttr_targetpage();
    VLObjectPointer target(n->_ATnodePtr->getValue());
    VPTextLeaf t;
    t.sizeFont();
    n->_ATobjId = c.nearestId;
    t.sizeText(c.vp, vlGetRelativeName(target, n->_ATobjId), "###", "name");
    vt::keepTextLeaf(n, t);
    c.offered = t.position;
}

void _VS2pwebActionView_ActionHandler_targetpage(NODEPTR node, void*)
{
    auto* n = static_cast<Target*>(node);
    vt::keptTextLeaf(n).draw(VL_WORD("black"), n->_ATobjId);
}
