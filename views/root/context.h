// The working values of one root-view run: the nearest enclosing element of
// every element kind, the nearest element's handle, the region arrows start
// from, the free placement area being laid out, and what a child hands up
// to its parent or a parent grants its child right before the child's visit.
#ifndef WEBVL_VIEWS_ROOT_CONTEXT_H
#define WEBVL_VIEWS_ROOT_CONTEXT_H

#include "runtime/geometry.h"
#include "runtime/vl_handle.h"
#include "runtime/vl_value.h"
#include "viewcore/layout/non_overlapping_solver.h"
#include "viewcore/layout/vp_distributed_list.h"
#include "viewcore/layout/vp_run.h"
#include "views/root/rootView_nodes.gen.h"

#include <array>
#include <memory>
#include <vector>

namespace rv {

// Symbol codes of the view lie below this bound (checked where used).
constexpr int kSymbolLimit = 2048;

struct Context {
    // The model element (as its rule's class, stored untyped) of the
    // nearest enclosing node of each element symbol; null outside one.
    std::array<void*, kSymbolLimit> enclosing{};
    // The handle of the nearest enclosing element node of any symbol.
    VLObjectPointer nearestId{static_cast<Tclinter_Object*>(nullptr)};
    // The box arrows start from: the nearest page or action, else the root.
    VLRegion const* enclosingRegion = nullptr;
    // The options of the action handlers' arrows below the nearest success
    // page or error-handler slot.
    VLList const* lineAttributes = nullptr;

    // The free placement area whose targets are being visited.
    NonOverlappingSolver* solver = nullptr;
    VLPoint const* areaPosition = nullptr;
    // The far corners of an area's targets, folded by its list cells.
    VLPoint extent;

    // The list slot whose elements are being visited.
    VPDistributedList* list = nullptr;

    // Handed down: the rectangle granted to the child visited next.
    VLPoint grantPosition, grantSize;
    // Handed up: the slot's preferred size and container pair of the child
    // sized last.
    VLPoint offeredSize;
    VisContainerPosition2* offered = nullptr;

    // The chains of the layout roles and the records the run makes.
    VPRun vp;
    std::vector<std::unique_ptr<NonOverlappingSolver>> solvers;
};

inline Context& ctxOf(void* c) { return *static_cast<Context*>(c); }

// Makes an element node the nearest of its symbol and the nearest element
// while it lives, then restores the previous ones.
template <int Sym>
class Enclose {
    static_assert(Sym >= 0 && Sym < kSymbolLimit, "symbol code within the context's table");

public:
    Enclose(Context& c, void* element, VLObjectPointer const& id)
        : c(c), savedElement(c.enclosing[Sym]), savedId(c.nearestId)
    {
        c.enclosing[Sym] = element;
        c.nearestId = id;
    }
    ~Enclose()
    {
        c.enclosing[Sym] = savedElement;
        c.nearestId = savedId;
    }
    Enclose(Enclose const&) = delete;
    Enclose& operator=(Enclose const&) = delete;

private:
    Context& c;
    void* savedElement;
    VLObjectPointer savedId;
};

// The nearest enclosing element of symbol Sym, as its class ME.
template <class ME, int Sym>
ME* enclosing(Context const& c)
{
    static_assert(Sym >= 0 && Sym < kSymbolLimit, "symbol code within the context's table");
    return static_cast<ME*>(c.enclosing[Sym]);
}

}  // namespace rv

#endif
