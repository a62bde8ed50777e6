// The operations: a PHP operation is a grey box with the PHP image and the
// label "PHP-Script", a database operation a pale yellow box naming its
// data source above its parameter rows; both stand left in the operations
// column at their own width, with their error handlers in a column to the
// right, and take their number, offset and share of spare length from what
// the operations list's cell handed over.
#include "model/elements.gen.h"
#include "viewcore/callbacks/callbacks.h"
#include "viewcore/drawing/drawings.gen.h"
#include "viewcore/tree/node_binding.h"
#include "viewcore/visits/vp_drawn_list_element.h"
#include "views/action/context.h"

namespace {

using Php = _TPpwebActionView_PHPOperation;
using Db = _TPpwebActionView_DataBaseOperation;
constexpr int kPhp = SYM_webActionView_PHPOperation;
constexpr int kDb = SYM_webActionView_DataBaseOperation;

// The container record of a list slot child.
template <class Slot>
VisContainerPosition2* recordOf(NODEPTR slot)
{
    return static_cast<Slot*>(slot)->_ATcontainerPosition2Ptr;
}

// Visit 3: the box stands left in its place at its preferred width over
// the full height given; its slots are drawn in their containers.
template <int Sym, class Node, class DrawSlots>
void placeOperation(NODEPTR node, void* cp, DrawSlots drawSlots)
{
    av::Context& c = av::ctxOf(cp);
    auto* n = static_cast<Node*>(node);
    vt::Enclose<Sym, av::Context> in(c, n->_ATobjPtr, n->_ATobjId);
    vt::placeDrawnListElement(n, c, c.operationHandOver, ALIGN_LEFT, ALIGN_SCALE, [n, &c, drawSlots] { drawSlots(n, c); });
}

}  // namespace

// Visit 1: the error handlers and the label or parameters are sized, then
// the handed number.
void _VS1pwebActionView_PHPOperation(NODEPTR node, void* cp)
{
    av::Context& c = av::ctxOf(cp);
    auto* n = static_cast<Php*>(node);
    av::visit(1, n->_desc1, c);
    av::visit(1, n->_desc2, c);
    vt::numberElementFrom(n, c.operationHandOver, c.vp);
}

void _VS2pwebActionView_PHPOperation(NODEPTR node, void* cp)
{
    av::Context& c = av::ctxOf(cp);
    auto* n = static_cast<Php*>(node);
    MEPHPOperation* e = vt::bindElement<MEPHPOperation>(n);
    vt::Enclose<kPhp, av::Context> in(c, e, n->_ATobjId);
    vt::sizeDrawnListElement(n, c, PHPOperationDrawing,
                             vpFormElements({recordOf<_TPpwebActionView_PHPOperation_errorhandler>(n->_desc1),
                                             recordOf<_TPpwebActionView_PHPOperation_content>(n->_desc2)}));
}

void _VS3pwebActionView_PHPOperation(NODEPTR node, void* cp)
{
    placeOperation<kPhp, Php>(node, cp, [](Php* n, av::Context& c) {
        av::visit(2, n->_desc1, c);
        av::visit(2, n->_desc2, c);
    });
}

// The label: "PHP-Script" whatever the script.
void _VS1pwebActionView_PHPOperation_content(NODEPTR node, void* cp)
{
    av::Context& c = av::ctxOf(cp);
    auto* n = static_cast<_TPpwebActionView_PHPOperation_content*>(node);
    VPTextLeaf t;
    t.sizeFont();
    t.sizeText(c.vp, VL_WORD("PHP-Script"), "", "content");
    vt::keepTextLeaf(n, t);
    n->_ATcontainerPosition2Ptr = t.position;
}

void _VS2pwebActionView_PHPOperation_content(NODEPTR node, void* cp)
{
    vt::keptTextLeaf(static_cast<_TPpwebActionView_PHPOperation_content*>(node))
        .draw(VL_WORD("black"), av::ctxOf(cp).nearestId);
}

void _VS1pwebActionView_DataBaseOperation(NODEPTR node, void* cp)
{
    av::Context& c = av::ctxOf(cp);
    auto* n = static_cast<Db*>(node);
    av::visit(1, n->_desc1, c);
    av::visit(1, n->_desc3, c);
    vt::numberElementFrom(n, c.operationHandOver, c.vp);
}

// Visit 2: the filter is measured here, inside the operation.
void _VS2pwebActionView_DataBaseOperation(NODEPTR node, void* cp)
{
    av::Context& c = av::ctxOf(cp);
    auto* n = static_cast<Db*>(node);
    MEDataBaseOperation* e = vt::bindElement<MEDataBaseOperation>(n);
    vt::Enclose<kDb, av::Context> in(c, e, n->_ATobjId);
    av::visit(1, n->_desc2, c);
    vt::sizeDrawnListElement(n, c, WebActionDBOperationDrawing,
                             vpFormElements({recordOf<_TPpwebActionView_DataBaseOperation_errorhandler>(n->_desc1),
                                             c.offered, recordOf<_TPpwebActionView_DataBaseOperation_params>(n->_desc3)}));
}

void _VS3pwebActionView_DataBaseOperation(NODEPTR node, void* cp)
{
    placeOperation<kDb, Db>(node, cp, [](Db* n, av::Context& c) {
        av::visit(2, n->_desc1, c);
        av::visit(2, n->_desc2, c);
        av::visit(2, n->_desc3, c);
    });
}

// The filter: the data source's name seen from the operation, "###" for none.
void _VS1pwebActionView_DataBaseOperation_filter(NODEPTR node, void* cp)
{
    av::Context& c = av::ctxOf(cp);
    auto* n = static_cast<_TPpwebActionView_DataBaseOperation_filter*>(node);
    n->_ATnodePtr = vt::enclosing<MEDataBaseOperation, kDb>(c)->getAttr_filter();
    VLObjectPointer target(n->_ATnodePtr->getValue());
    VPTextLeaf t;
    t.sizeFont();
    n->_ATobjId = c.nearestId;
    t.sizeText(c.vp, vlGetRelativeName(target, n->_ATobjId), "###", "filter");
    vt::keepTextLeaf(n, t);
    c.offered = t.position;
}

void _VS2pwebActionView_DataBaseOperation_filter(NODEPTR node, void*)
{
    auto* n = static_cast<_TPpwebActionView_DataBaseOperation_filter*>(node);
    vt::keptTextLeaf(n).draw(VL_WORD("black"), n->_ATobjId);
}
