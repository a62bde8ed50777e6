// The zones carry the three passes to their targets in list order, a
// sub-zone's targets at its place; in the third a web action writes its file.
#include "codegen/visit_support.h"

namespace {

template <class Node, class ME>
Node* zone(NODEPTR node)
{
    auto* n = static_cast<Node*>(node);
    cg::bindElement<ME>(n);
    return n;
}

// Visit 3 of a target cell: the element's visit (a page's or sub-zone's
// third, an action's second), then the rest's third.
template <int ElementVisit>
void targetsPass3(NODEPTR node, void* c)
{
    auto* cell = static_cast<vt::ListNode*>(node);
    vt::visit(ElementVisit, cell->_desc1, c);
    vt::tailVisit(3, cell->_desc2, c);
}

}  // namespace

// The root zone's first pass: its targets' names and link properties.
void _VS1pcodeGen_RootWebZone(NODEPTR node, void* c)
{
    vt::visit(1, zone<_TPpcodeGen_RootWebZone, MERootWebZone>(node)->slot_webTargets(), c);
}

// The root zone's second pass: its pages' contents.
void _VS2pcodeGen_RootWebZone(NODEPTR node, void* c)
{
    vt::visit(2, zone<_TPpcodeGen_RootWebZone, MERootWebZone>(node)->slot_webTargets(), c);
}

// The root zone's third pass: its targets' files, then its role references.
void _VS3pcodeGen_RootWebZone(NODEPTR node, void* c)
{
    auto* n = zone<_TPpcodeGen_RootWebZone, MERootWebZone>(node);
    vt::visit(3, n->slot_webTargets(), c);  // the targets' files
    vt::visit(1, n->slot_roles(), c);  // the role references
}

// A sub-zone's first pass: its targets' names and link properties, at its place.
void _VS1pcodeGen_SubWebZone(NODEPTR node, void* c)
{
    vt::visit(1, zone<_TPpcodeGen_SubWebZone, MESubWebZone>(node)->slot_webTargets(), c);
}

// A sub-zone's second pass: its pages' contents, at its place.
void _VS2pcodeGen_SubWebZone(NODEPTR node, void* c)
{
    vt::visit(2, zone<_TPpcodeGen_SubWebZone, MESubWebZone>(node)->slot_webTargets(), c);
}

// A sub-zone's third pass: its targets' files, then its global parameters and role references.
void _VS3pcodeGen_SubWebZone(NODEPTR node, void* c)
{
    auto* n = zone<_TPpcodeGen_SubWebZone, MESubWebZone>(node);
    vt::visit(3, n->slot_webTargets(), c);  // the targets' files
    vt::visit(1, n->slot_globalparams(), c);  // global parameters
    vt::visit(1, n->slot_roles(), c);  // role references
}

// The application's third pass goes on to its zone.
void _VS3chain_codeGen_WebApplication_webZone(NODEPTR n, void* c)
{
    vt::visit(3, static_cast<_TPchain_codeGen_WebApplication_webZone*>(n)->_desc1, c);
}

// The root zone's target list: the third pass from its first cell.
void _VS3pcodeGen_RootWebZone_webTargets(NODEPTR n, void* c)
{
    vt::visit(3, static_cast<_TPpcodeGen_RootWebZone_webTargets*>(n)->_desc1, c);
}

// A sub-zone's target list: the third pass from its first cell.
void _VS3pcodeGen_SubWebZone_webTargets(NODEPTR n, void* c)
{
    vt::visit(3, static_cast<_TPpcodeGen_SubWebZone_webTargets*>(n)->_desc1, c);
}

// The target cells of both zones: pages and sub-zones by their third visit, actions by their second.
void _VS3LST_codeGen_WebPagepcodeGen_RootWebZone_webTargets(NODEPTR n, void* c) { targetsPass3<3>(n, c); }
void _VS3LST_codeGen_SubWebZonepcodeGen_RootWebZone_webTargets(NODEPTR n, void* c) { targetsPass3<3>(n, c); }
void _VS3LST_codeGen_WebActionpcodeGen_RootWebZone_webTargets(NODEPTR n, void* c) { targetsPass3<2>(n, c); }
void _VS3LST_codeGen_WebPagepcodeGen_SubWebZone_webTargets(NODEPTR n, void* c) { targetsPass3<3>(n, c); }
void _VS3LST_codeGen_SubWebZonepcodeGen_SubWebZone_webTargets(NODEPTR n, void* c) { targetsPass3<3>(n, c); }
void _VS3LST_codeGen_WebActionpcodeGen_SubWebZone_webTargets(NODEPTR n, void* c) { targetsPass3<2>(n, c); }
