// The operations: a PHP operation is a grey box with the PHP image and the
// label "PHP-Script", a database operation a pale yellow box naming its
// data source above its parameter rows; both stand left in the operations
// column at their own width, with their error handlers in a column to the
// right; their number counts operations only, their handlers running a list
// of their own.
#include "viewcore/drawing/drawings.gen.h"
#include "views/action/context.h"

namespace {

using Php = _TPpwebActionView_PHPOperation;
using PhpHandlers = _TPpwebActionView_PHPOperation_errorhandler;
using Content = _TPpwebActionView_PHPOperation_content;
using Db = _TPpwebActionView_DataBaseOperation;
using DbHandlers = _TPpwebActionView_DataBaseOperation_errorhandler;
using Filter = _TPpwebActionView_DataBaseOperation_filter;
using DbParams = _TPpwebActionView_DataBaseOperation_params;
constexpr int kPhp = SYM_webActionView_PHPOperation;
constexpr int kDb = SYM_webActionView_DataBaseOperation;

// Visit 3: the box stands left in its place at its preferred width over
// the full height given; its slots are drawn in their containers.
template <int Sym, class Node, class DrawSlots>
void placeOperation(NODEPTR node, void* cp, DrawSlots drawSlots)
{
    av::Context& c = av::ctxOf(cp);
    auto* n = static_cast<Node*>(node);
    kit::Enclose<Sym> in(c, n->_ATobjPtr, n->_ATobjId);
    VPDistributedListElement place = kit::placeDrawn(n, c, ALIGN_LEFT);
    drawSlots(n, c);
    c.list->drawElementLines(place, n->_ATobjId);
}

}  // namespace

// Visit 1: the error handlers and the label or parameters are sized, then
// the operation's number.
void _VS1pwebActionView_PHPOperation(NODEPTR node, void* cp)
{
    av::Context& c = av::ctxOf(cp);
    auto* n = static_cast<Php*>(node);
    av::sizeSlot<PhpHandlers>(n->_desc1, c);
    av::sizeSlot<Content>(n->_desc2, c);
    kit::numberElement(n, c);
}

void _VS2pwebActionView_PHPOperation(NODEPTR node, void* cp)
{
    av::Context& c = av::ctxOf(cp);
    auto* n = static_cast<Php*>(node);
    MEPHPOperation* e = kit::bindElement<MEPHPOperation>(n);
    kit::Enclose<kPhp> in(c, e, n->_ATobjId);
    kit::requireDrawn(n, c, PHPOperationDrawing,
                      kit::formElements({av::recordOf<PhpHandlers>(n->_desc1), av::recordOf<Content>(n->_desc2)}));
}

void _VS3pwebActionView_PHPOperation(NODEPTR node, void* cp)
{
    placeOperation<kPhp, Php>(node, cp, [](Php* n, av::Context& c) {
        av::placeSlot<PhpHandlers>(n->_desc1, c);
        av::placeSlot<Content>(n->_desc2, c);
    });
}

void _VS1pwebActionView_DataBaseOperation(NODEPTR node, void* cp)
{
    av::Context& c = av::ctxOf(cp);
    auto* n = static_cast<Db*>(node);
    av::sizeSlot<DbHandlers>(n->_desc1, c);
    av::sizeSlot<DbParams>(n->_desc3, c);
    kit::numberElement(n, c);
}

// Visit 2: the filter is measured here, inside the operation.
void _VS2pwebActionView_DataBaseOperation(NODEPTR node, void* cp)
{
    av::Context& c = av::ctxOf(cp);
    auto* n = static_cast<Db*>(node);
    MEDataBaseOperation* e = kit::bindElement<MEDataBaseOperation>(n);
    kit::Enclose<kDb> in(c, e, n->_ATobjId);
    av::visit(1, n->_desc2, c);
    kit::requireDrawn(
        n, c, WebActionDBOperationDrawing,
        kit::formElements({av::recordOf<DbHandlers>(n->_desc1), c.offered, av::recordOf<DbParams>(n->_desc3)}));
}

void _VS3pwebActionView_DataBaseOperation(NODEPTR node, void* cp)
{
    placeOperation<kDb, Db>(node, cp, [](Db* n, av::Context& c) {
        av::placeSlot<DbHandlers>(n->_desc1, c);
        av::placeSlot<Filter>(n->_desc2, c);
        av::placeSlot<DbParams>(n->_desc3, c);
    });
}
