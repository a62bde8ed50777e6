// A colour value: a swatch of 20 x 10 outlined black, filled with the
// colour's text as it stands, centred where the value drawing puts it and
// naming the value element. (The other values are text slots.)
#include "model/elements.gen.h"
#include "viewcore/callbacks/callbacks.h"
#include "viewcore/drawing/vis_alignment.h"
#include "viewcore/drawing/vis_no_node.h"
#include "viewcore/layout/vp_box.h"
#include "viewcore/visits/draw_context.h"
#include "views/style/stylesheetView_nodes.gen.h"

namespace {

VLPoint const kSwatch(20, 10);

}  // namespace

// Visit 1: offered at 20 x 10 to the container "value"; nothing is read
// or asked.
void _VS1pstylesheetView_ColorValue(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpstylesheetView_ColorValue*>(node);
    kit::DrawContext& r = kit::ctxOf(c);
    n->_ATpad = VLPoint(0, 0);
    n->_ATiPreferedSize = kSwatch;
    VLPoint asked = n->_ATiPreferedSize.add(n->_ATpad);
    n->_ATcontainerSubElement = r.vp.newInterface(VisIntVector(asked.getX(), asked.getY()), visNoNode());
    n->_ATcontainerSubElement->align = VisIntVector(VisAlignScale, VisAlignScale);
    r.offered = r.vp.newPosition(n->_ATcontainerSubElement, "value");
    r.offeredSize = asked;
}

// Visit 2: the swatch fills the place its interface received.
void _VS2pstylesheetView_ColorValue(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpstylesheetView_ColorValue*>(node);
    kit::DrawContext& r = kit::ctxOf(c);
    MEColorValue* value = kit::bindElement<MEColorValue>(n);
    kit::Scoped<VLObjectPointer> in(r.nearestId, n->_ATobjId);
    vt::walkChildren(1, node, c);
    VLString fill(value->getAttr_color()->getValue());
    VPBox box;
    box.pad = n->_ATpad;
    box.size(n->_ATiPreferedSize);
    VLPoint position = n->_ATcontainerSubElement->getPosition_point();
    VLPoint size = n->_ATcontainerSubElement->getSize_point();
    box.place(position, size);
    vlCreateObject(n->_ATobjId, VL_WORD("rectangle"), box.iActualRegion(),
                   vlList(VL_WORD("-fill"), fill, VL_WORD("-outline"), VL_WORD("black"), VL_WORD("-width"), VLInt(1),
                          VL_WORD("-stipple"), VL_WORD("")));
}
