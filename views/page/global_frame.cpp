// The global-frame view's run plan: the frame's one visit measures its name
// and its component list, fits and draws the frame box at (10, 10) around
// them, then draws the name and the components in the box's whole
// "components" container, which is their white background. The frame's
// set size is only read: the box never changes size.
#include "viewcore/drawing/drawings.gen.h"
#include "views/page/context.h"
#include "views/page/globalFrameView_nodes.gen.h"

namespace {

using GlobalFrame = _TPpglobalFrameView_GlobalFrame;
constexpr int kFrame = SYM_globalFrameView_GlobalFrame;

}  // namespace

// The global-frame view's top visit: the run plan above.
void _VS1pglobalFrameView_GlobalFrame(NODEPTR node, void*)
{
    auto* n = static_cast<GlobalFrame*>(node);
    pg::Context c;
    MEGlobalFrame* e = kit::bindElement<MEGlobalFrame>(n);
    kit::Enclose<kFrame> in(c, e, n->_ATobjId);
    kit::visit(1, n->_desc1, c);
    kit::visit(1, n->_desc2, c);
    VisContainerPosition2* components = c.offered;
    kit::drawRootBox(c, GlobalFrameDrawing, n->_ATobjId, kit::formElements({c.name.position, components}));
    kit::visit(2, n->_desc1, c);
    kit::placeSlotWhole(2, n->_desc2, *components->element, c);
    kit::visit(1, n->_desc3, c);
    // Name and set size once more; neither is used.
    kit::readValue<VLString>(e->getAttr_name());
    kit::readValue<VLPoint>(e->getAttr_setSize());
}

// The frame's name: measured in visit 1, drawn in visit 2.
void _VS1pglobalFrameView_GlobalFrame_name(NODEPTR, void* cp) { pg::sizeRootName(pg::ctxOf(cp)); }
// Visit 2: the frame's name drawn in its container.
void _VS2pglobalFrameView_GlobalFrame_name(NODEPTR, void* cp) { pg::drawRootName(pg::ctxOf(cp)); }
