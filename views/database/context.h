// The working values of one database-view run: the nearest enclosing
// element of every element kind and the nearest element's handle, the free
// placement area being laid out, the row list being visited, the regions
// connection lines start from, and the records the run makes.
#ifndef WEBVL_VIEWS_DATABASE_CONTEXT_H
#define WEBVL_VIEWS_DATABASE_CONTEXT_H

#include "model/elements.gen.h"
#include "runtime/geometry.h"
#include "runtime/vl_handle.h"
#include "viewcore/tree/evaluator.h"
#include "viewcore/tree/node_binding.h"
#include "viewcore/layout/non_overlapping_solver.h"
#include "viewcore/layout/vp_distributed_list.h"
#include "viewcore/layout/vp_run.h"
#include "views/database/dataBaseView_nodes.gen.h"

#include <array>
#include <memory>
#include <vector>

namespace dbv {

// Element symbols of the view lie below this bound (checked where used).
constexpr int kSymbolLimit = 462;

// What an area keeps from its first visit to its later ones.
struct AreaState {
    VLObjectPointer sizeAttr{static_cast<Tclinter_Object*>(nullptr)};
    VLPoint preferedSize;
    VisContainerInterface2* interface = nullptr;
};

// What the title line keeps from its first visit to its second.
struct TitleState {
    VisContainerInterface2* interface = nullptr;
    VLPoint iPreferedSize;
    VLString finalText, font;
};

struct Context {
    // The model element of the nearest enclosing node of each element
    // symbol; null outside one.
    std::array<void*, kSymbolLimit> enclosing{};
    // The handle of the nearest enclosing element node of any symbol.
    VLObjectPointer nearestId{static_cast<Tclinter_Object*>(nullptr)};

    // The database box's region, whose corner is the origin of the lines'
    // stored points, and the region the box being drawn starts its lines at.
    VLRegion const* connectionRegion = nullptr;
    VLRegion const* connectionFrom = nullptr;

    // The free placement area whose boxes are being visited, its origin
    // once placed, and the far corners folded by its list cells.
    NonOverlappingSolver* solver = nullptr;
    VLPoint const* areaPosition = nullptr;
    VLPoint extent;
    // The database box's title text, its title line between its two
    // visits, and its two areas: data sources (0) and modifications (1).
    VLString const* title = nullptr;
    TitleState titleLine;
    std::array<AreaState, 2> areas;

    // The row list whose rows are being visited.
    VPDistributedList* list = nullptr;

    // Handed up: the container pair of the slot sized last (null when the
    // slot offers none).
    VisContainerPosition2* offered = nullptr;

    VPRun vp;
    std::vector<std::unique_ptr<NonOverlappingSolver>> solvers;
};

inline Context& ctxOf(void* c) { return *static_cast<Context*>(c); }

inline void visit(int k, NODEPTR n, Context& c) { vt::visit(k, n, &c); }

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

// Visit k of each child of n in rule order.
void visitChildren(int k, NODEPTR n, Context& c);

// A slot's offer to its owner's drawing: a container interface of the
// outer preferred size, scaled on both axes, without element, paired with
// the container's name; handed up.
VisContainerInterface2* offerSlot(Context& c, VLPoint const& oPreferedSize, char const* containerName);

// The measuring flow state and the drawing flow state at a content corner.
VLList measuringFlow();
VLList drawingFlow(VLPoint const& corner);

}  // namespace dbv

#endif
