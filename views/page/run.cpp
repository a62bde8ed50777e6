// The page view's run plan: the page's one visit measures its name, formal
// parameters, title and frame, fits and draws the page box at (10, 10)
// around them, then draws each in its container; the frame area is a
// white, black-outlined rectangle under the frame box. The page's style
// sheet block and position are only read: the box never moves.
#include "viewcore/drawing/drawings.gen.h"
#include "views/page/context.h"
#include "views/page/webPageView_nodes.gen.h"

namespace {

using Page = _TPpwebPageView_WebPage;
constexpr int kPage = SYM_webPageView_WebPage;

MEWebPage* page(pg::Context const& c) { return kit::enclosing<MEWebPage, kPage>(c); }

}  // namespace

// The page view's top visit: the run plan above.
void _VS1pwebPageView_WebPage(NODEPTR node, void*)
{
    auto* n = static_cast<Page*>(node);
    pg::Context c;
    MEWebPage* e = kit::bindElement<MEWebPage>(n);
    kit::Enclose<kPage> in(c, e, n->_ATobjId);
    kit::visit(1, n->_desc1, c);
    kit::visit(1, n->_desc2, c);
    VisContainerPosition2* formalParameters = c.offered;
    kit::visit(1, n->_desc3, c);
    kit::visit(1, n->_desc4, c);
    VisContainerPosition2* frame = c.offered;
    kit::drawRootBox(c, WebPageDrawing, n->_ATobjId,
                     kit::formElements({c.name.position, formalParameters, c.title.position, frame}));
    kit::visit(2, n->_desc1, c);
    kit::placeSlot(2, n->_desc2, *formalParameters->element, c);
    kit::visit(2, n->_desc3, c);
    kit::placeSlotWhole(2, n->_desc4, *c.frame, c);
    kit::visit(1, n->_desc5, c);
    kit::visit(1, n->_desc6, c);
}

// The page's name: measured in visit 1, drawn in visit 2.
void _VS1pwebPageView_WebPage_name(NODEPTR, void* cp) { pg::sizeRootName(pg::ctxOf(cp)); }
// Visit 2: the page's name drawn in its container.
void _VS2pwebPageView_WebPage_name(NODEPTR, void* cp) { pg::drawRootName(pg::ctxOf(cp)); }

// The title: the attribute's value, read from the model, in the dark bar at
// its left.
void _VS1pwebPageView_WebPage_title(NODEPTR, void* cp)
{
    pg::Context& c = pg::ctxOf(cp);
    kit::sizeRootText(c.title, c, "title", [&c] { return VLString(page(c)->getAttr_title()->getValue()); });
}

// Visit 2: the title drawn in light blue, naming the page.
void _VS2pwebPageView_WebPage_title(NODEPTR, void* cp)
{
    pg::Context& c = pg::ctxOf(cp);
    c.title.draw(VL_WORD(LightBlueColor), c.nearestId);
}

// The page's frame in the "frame" container, on a white, black-outlined
// rectangle that names the page.
void _VS1chain_webPageView_WebPage_frame(NODEPTR node, void* cp)
{
    pg::Context& c = pg::ctxOf(cp);
    kit::visit(1, static_cast<_TPchain_webPageView_WebPage_frame*>(node)->_desc1, c);
    c.framePreferedSize = c.offeredSize;
    c.frame = kit::offerSlot(c, c.framePreferedSize, "frame");
}

// Visit 2: the white rectangle, then the frame in the granted place.
void _VS2chain_webPageView_WebPage_frame(NODEPTR node, void* cp)
{
    pg::Context& c = pg::ctxOf(cp);
    kit::placeChainElement(2, static_cast<_TPchain_webPageView_WebPage_frame*>(node)->_desc1, c, VLPoint(0, 0), c.framePreferedSize, "black",
                           "white");
}
