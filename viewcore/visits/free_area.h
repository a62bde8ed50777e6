// Free placement areas (a zone's targets, the database view's areas): the
// boxes stand at their stored positions, pushed apart by the area's solver,
// which writes every position back; the area asks for the larger of its
// stored size and its boxes' far corners, offers an insertion region for
// new boxes and a resizer for its size. The area's list cells fold the far
// corners in visit 2.
#ifndef WEBVL_VIEWCORE_VISITS_FREE_AREA_H
#define WEBVL_VIEWCORE_VISITS_FREE_AREA_H

#include "viewcore/callbacks/callbacks.h"
#include "viewcore/layout/vp_box.h"
#include "viewcore/visits/draw_context.h"
#include "viewcore/visits/node_box.h"

namespace kit {

// Makes an area the enclosing one of its targets while it lives.
class InArea {
public:
    InArea(DrawContext& c, NonOverlappingSolver* solver, VLPoint const* position)
        : solver(c.solver, solver), position(c.areaPosition, position)
    {
    }

private:
    Scoped<NonOverlappingSolver*> solver;
    Scoped<VLPoint const*> position;
};

// Visit 1: the targets registered, solved and written back, the far
// corners folded, the solver's regions released; asks for the larger of
// its stored size and that extent.
// sizeName: the nearest element's sub-element that holds the stored size.
// Reads c.nearestId; writes the node's objId, sizeAttr,
// nonOverlappingSolver (owned by the run), pad, iPreferedSize and
// containerSubElement, and c.extent; hands up the area's pair.
template <class Area>
void sizeArea(NODEPTR node, DrawContext& c, char const* containerName, char const* sizeName = "setSize")
{
    auto* n = static_cast<Area*>(node);
    n->_ATobjId = c.nearestId;
    n->_ATsizeAttr = vlGetSubElement(n->_ATobjId, VLString(sizeName));
    n->_ATnonOverlappingSolver =
        c.solvers.emplace_back(std::make_unique<NonOverlappingSolver>(n->_ATsizeAttr, 10)).get();
    {
        InArea in(c, n->_ATnonOverlappingSolver, nullptr);
        visit(1, n->_desc1, c);
        n->_ATnonOverlappingSolver->solve();
        visit(2, n->_desc1, c);
        n->_ATnonOverlappingSolver->release();  // the places are read
    }
    n->_ATpad = VLPoint(0, 0);
    n->_ATiPreferedSize = vlMax(VLPoint(vlGetValue(n->_ATsizeAttr)), c.extent);
    n->_ATcontainerSubElement = offerSlot(c, n->_ATiPreferedSize.add(n->_ATpad), containerName);
}

// Visit 2: fills its container; the insertion region for new targets and
// the resizer of the area's size; the targets take their places (their
// visit 3, with the area's solver and iPosition in force). Reads the
// grant; writes the node's iPosition.
template <class Area, class Attr>
void placeArea(NODEPTR node, DrawContext& c, Attr* targets)
{
    auto* n = static_cast<Area*>(node);
    VPBox box = placedBox(n, c.grantPosition, c.grantSize);
    n->_ATiPosition = box.iPosition;
    InArea in(c, n->_ATnonOverlappingSolver, &n->_ATiPosition);
    VLRegion region(box.iPosition, box.iActualSize);
    vlCreateInsertionRegion(VLObjectPointer(targets), region,
                            vlList(VL_WORD("vlDraw::setPositionFkt_std"), box.iPosition, VL_WORD("position")),
                            VLPoint(30, 30));
    vlCreateResizer(n->_ATsizeAttr, region);
    visit(3, n->_desc1, c);
}

// Visit 3: the targets draw (their visit 4, the area in force); writes
// nothing of its own.
template <class Area>
void drawArea(NODEPTR node, DrawContext& c)
{
    auto* n = static_cast<Area*>(node);
    InArea in(c, n->_ATnonOverlappingSolver, &n->_ATiPosition);
    visit(4, n->_desc1, c);
}

// A cell's visit 2: the element's far corner folded into the running
// extent after the rest of the list; the end starts it at (0, 0). Both
// write c.extent.
void foldCorner(NODEPTR node, DrawContext& c);
inline void startExtent(DrawContext& c) { c.extent = VLPoint(); }

// A target's part: its box registered with the enclosing area in visit 1
// (writes the node's regionPtr, a region of c.solver, valid until the
// area's visit 1 ends), its solved position read in visit 2 (writes
// relPosition; hands up its far corner in c.extent).
template <class Node>
void registerTarget(Node* n, DrawContext& c, VLObjectPointer const& positionAttr, VLPoint const& size)
{
    n->_ATregionPtr = c.solver->addRegion(positionAttr, size);
}
template <class Node>
void readSolved(Node* n, DrawContext& c)
{
    n->_ATrelPosition = n->_ATregionPtr->getPos();
    c.extent = n->_ATrelPosition.add(n->_AToPreferedSize);
}

}  // namespace kit

#endif
