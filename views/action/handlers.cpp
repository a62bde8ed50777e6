// Action handlers: the success page at the foot of the action, drawn as a
// page box, and the error exits in the operations' columns, drawn as a
// pale box behind a red arrow labelled "error"; each shows its target
// page's name above its parameter rows and takes its number, offset and
// share of spare length in its owner's list.
#include "viewcore/drawing/drawings.gen.h"
#include "views/action/context.h"

namespace {

using Handler = _TPpwebActionView_ActionHandler;
using Params = _TPpwebActionView_ActionHandler_params;
using Target = _TPpwebActionView_ActionHandler_targetpage;
constexpr int kHandler = SYM_webActionView_ActionHandler;

}  // namespace

// Visit 1: the parameter rows are sized first, then the handler's number.
void _VS1pwebActionView_ActionHandler(NODEPTR node, void* cp)
{
    av::Context& c = av::ctxOf(cp);
    auto* n = static_cast<Handler*>(node);
    av::sizeSlot<Params>(n->_desc2, c);
    kit::numberElement(n, c);
}

// Visit 2: the drawing of the handler's kind fitted around the title and
// the parameter list; its height goes to the list, its width to the owner.
void _VS2pwebActionView_ActionHandler(NODEPTR node, void* cp)
{
    av::Context& c = av::ctxOf(cp);
    auto* n = static_cast<Handler*>(node);
    MEActionHandler* e = kit::bindElement<MEActionHandler>(n);
    kit::Enclose<kHandler> in(c, e, n->_ATobjId);
    av::visit(1, n->_desc1, c);
    VisContainerPosition2* title = c.offered;
    VisDrawing& drawing = c.isError && *c.isError ? static_cast<VisDrawing&>(ActionHandlerDrawing)
                                                  : static_cast<VisDrawing&>(WebPagerootViewDrawing);
    kit::requireDrawn(n, c, drawing, kit::formElements({title, av::recordOf<Params>(n->_desc2)}));
}

// Visit 3: the place across the list's width, the drawing, the title and
// the parameter rows in their containers, the insertion line in front.
void _VS3pwebActionView_ActionHandler(NODEPTR node, void* cp)
{
    av::Context& c = av::ctxOf(cp);
    auto* n = static_cast<Handler*>(node);
    kit::Enclose<kHandler> in(c, n->_ATobjPtr, n->_ATobjId);
    VPDistributedListElement place = kit::placeDrawn(n, c, ALIGN_SCALE);
    av::placeSlot<Target>(n->_desc1, c);
    av::placeSlot<Params>(n->_desc2, c);
    c.list->drawElementLines(place, n->_ATobjId);
}
