// The working values that every drawing view's run shares, one object per
// run: the nearest enclosing element of every symbol (a table sized by the
// grammar's symbol count) and the nearest element's handle, the rectangle a
// parent grants the child it visits next, the offer a slot hands up, the
// list slot, the free placement area and the table being visited, and the
// layout records. A view's own run context derives from it.
#ifndef WEBVL_VIEWCORE_VISITS_DRAW_CONTEXT_H
#define WEBVL_VIEWCORE_VISITS_DRAW_CONTEXT_H

#include "runtime/geometry.h"
#include "runtime/vl_handle.h"
#include "viewcore/drawing/vis_ptr_lists.h"
#include "viewcore/layout/non_overlapping_solver.h"
#include "viewcore/layout/vp_distributed_list.h"
#include "viewcore/layout/vp_element_grid.h"
#include "viewcore/layout/vp_run.h"
#include "viewcore/tree/evaluator.h"
#include "viewcore/tree/node_binding.h"
#include "viewcore/tree/scoped.h"
#include "viewcore/tree/tree_store.h"

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

namespace kit {

struct TableGrid;

using vt::bindElement;
using vt::bindHandle;
using vt::elementOf;
using vt::Scoped;

struct DrawContext {
    // The model element (as its rule's class, stored untyped) of the
    // nearest enclosing node of each element symbol; null outside one.
    std::array<void*, SYMBOL_COUNT> enclosing{};
    // The handle of the nearest enclosing element node of any symbol.
    VLObjectPointer nearestId{static_cast<Tclinter_Object*>(nullptr)};

    // Handed down: the rectangle granted to the child visited next.
    VLPoint grantPosition, grantSize;
    // Handed up: the slot's preferred size and container pair of the child
    // sized last.
    VLPoint offeredSize;
    VisContainerPosition2* offered = nullptr;
    // Handed up by a collecting list: its elements' pairs in list order.
    VisContainerPosition2PtrList collected = nullptr;

    // The list slot whose elements are being visited; the list's running
    // values are its own.
    VPDistributedList* list = nullptr;
    // The lists of list slots whose nodes do not hold the list's layout
    // values, by slot node, from their size visit to their place visit.
    std::unordered_map<NODEPTR, VPDistributedList> keptLists;
    // The element grid whose rows are being visited, and the grids by slot
    // node from their size visit to their place visit.
    VPElementGrid* grid = nullptr;
    std::unordered_map<NODEPTR, VPElementGrid> keptGrids;

    // The table whose rows, columns and cells are being visited.
    TableGrid* table = nullptr;

    // The free placement area whose targets are being visited, and the far
    // corners of its targets, folded by its list cells.
    NonOverlappingSolver* solver = nullptr;
    VLPoint const* areaPosition = nullptr;
    VLPoint extent;

    // The region the connection lines of the element being drawn start
    // from, and the origin of the lines' stored points.
    VLRegion const* lineFrom = nullptr;
    VLPoint lineOrigin;

    // The font and fill colour an owner sets for its text slots whose row
    // leaves them to it (a heading's level font, a fragment's link style).
    VLString ownerFont, ownerFill;

    // The chains of the layout roles and the records the run makes.
    VPRun vp;
    std::vector<std::unique_ptr<NonOverlappingSolver>> solvers;
};

// The run context behind a visit's ctx, which the view's run passes as a
// DrawContext*.
inline DrawContext& ctxOf(void* c) { return *static_cast<DrawContext*>(c); }

inline void visit(int k, NODEPTR n, DrawContext& c) { vt::visit(k, n, &c); }

// Makes an element node the nearest of its symbol and the nearest element
// while it lives.
template <int Sym>
class Enclose {
    static_assert(Sym >= 0 && Sym < SYMBOL_COUNT, "a symbol of the grammar");

public:
    Enclose(DrawContext& c, void* element, VLObjectPointer const& id)
        : element(c.enclosing[Sym], element), handle(c.nearestId, id)
    {
    }

private:
    Scoped<void*> element;
    Scoped<VLObjectPointer> handle;
};

// The nearest enclosing element of symbol Sym, as its class ME.
template <class ME, int Sym>
ME* enclosing(DrawContext const& c)
{
    static_assert(Sym >= 0 && Sym < SYMBOL_COUNT, "a symbol of the grammar");
    return static_cast<ME*>(c.enclosing[Sym]);
}

// Reads the attribute's value as V; nothing uses it.
template <class V, class A>
inline void readValue(A* attr)
{
    V value(attr->getValue());
    (void)value;
}

// A list or a contained element: the attribute object only.
template <class A>
inline void touch(A*)
{
}

// A slot's offer: a container interface of the box's outer preferred size
// with advice (VisAlignScale, VisAlignScale) and no element, paired with the
// name of the owner's container; handed up through the context.
VisContainerInterface2* offerSlot(DrawContext& c, VLPoint const& oPreferedSize, char const* containerName);

// Visit k of child with the rectangle that its parent grants it.
void placeChild(int k, NODEPTR child, VLPoint const& position, VLPoint const& size, DrawContext& c);

// The container interface a slot offered its owner's drawing.
template <class Slot>
VisContainerInterface2& interfaceOf(NODEPTR slot)
{
    return *static_cast<Slot*>(slot)->_ATcontainerSubElement;
}

// Visit 1 of a slot whose pair its owner's drawing takes a visit later:
// reads what the slot's visit reads; writes the slot's containerPosition2Ptr
// (the pair handed up in c.offered); hands up that pair.
template <class Slot>
VisContainerPosition2* keepOffer(NODEPTR slot, DrawContext& c)
{
    visit(1, slot, c);
    static_cast<Slot*>(slot)->_ATcontainerPosition2Ptr = c.offered;
    return c.offered;
}

// The pair keepOffer kept in the slot's node.
template <class Slot>
VisContainerPosition2* keptOffer(NODEPTR slot)
{
    return static_cast<Slot*>(slot)->_ATcontainerPosition2Ptr;
}

// Visit k of a slot, granted what its container interface received when
// the owner's drawing was drawn.
void placeSlot(int k, NODEPTR slot, VisContainerInterface2& interface, DrawContext& c);

// The same, granted the container's whole region as the drawing left it,
// not fitted by the container's alignment (a frame's component list).
void placeSlotWhole(int k, NODEPTR slot, VisContainerInterface2& interface, DrawContext& c);

}  // namespace kit

#endif
