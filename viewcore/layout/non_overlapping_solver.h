// Overlap removal for freely placed boxes: pushes boxes right or down until
// no two overlap, then writes every box's position back into the model
// through the scripts' "edit::setValue".
#ifndef WEBVL_VIEWCORE_NON_OVERLAPPING_SOLVER_H
#define WEBVL_VIEWCORE_NON_OVERLAPPING_SOLVER_H

#include "runtime/geometry.h"
#include "runtime/node_pool.h"
#include "runtime/vl_handle.h"
#include "viewcore/layout/box_grid.h"

#include <cstddef>

#include <list>
#include <vector>

// One box: the position attribute it came from and its region, grown by
// the solver's minimum distance. While the solver works, the box's corners
// and its place in the list are held as integers in the GridBox part; the
// region gets the result at the end. Entries come from the node pool
// (runtime/node_pool.h), as the grids' nodes do: a run's boxes live until
// its end, and from the heap they took the blocks that other views' runs
// then kept, so that the next run of a view with many boxes touched fresh
// pages for them (BM_ViewsInTurn/10000, the root view after the page view:
// 5 450 boxes, 160 of its 314 fresh pages).
class NonOverlappingRegion : public GridBox {
public:
    NonOverlappingRegion(VLObjectPointer aPosAttr, VLRegion aRegion);
    NonOverlappingRegion(NonOverlappingRegion const&) = delete;
    NonOverlappingRegion& operator=(NonOverlappingRegion const&) = delete;

    static void* operator new(std::size_t) { return NodePoolAllocator<NonOverlappingRegion>().allocate(1); }
    static void operator delete(void* p)
    {
        NodePoolAllocator<NonOverlappingRegion>().deallocate(static_cast<NonOverlappingRegion*>(p), 1);
    }

    VLObjectPointer posAttr;
    VLRegion region;
};

// The entries in list order; the list's nodes from the node pool too.
using NonOverlappingRegionList = std::list<NonOverlappingRegion*, NodePoolAllocator<NonOverlappingRegion*>>;

// The solver owns its entries and their regions: a region pointer
// returned by addRegion stays valid until release() or the solver's end.
class NonOverlappingSolver {
public:
    NonOverlappingSolver(VLObjectPointer aSetSizeAttr, int aMinDistance);
    NonOverlappingSolver(NonOverlappingSolver const&) = delete;
    NonOverlappingSolver& operator=(NonOverlappingSolver const&) = delete;
    ~NonOverlappingSolver();

    // Adds the box at the position held by the value attribute aPosAttr
    // with the given size; the box's final place is read from the returned
    // region after solve(). Throws "Object pointer has invalid type: " and
    // the handle when aPosAttr names no value attribute.
    VLRegion* addRegion(VLObjectPointer aPosAttr, VLPoint size);
    // Removes all overlaps, then writes every position back.
    void solve();

    // The entry with the leftmost (then topmost) region that overlaps
    // another, earlier entries winning ties; null when none overlap.
    NonOverlappingRegion* findLeftmostOverlapping();
    // a: the leftmost overlapping entry, b: the first entry overlapping it.
    bool findOverlapping(NonOverlappingRegion*& a, NonOverlappingRegion*& b);
    // "edit::setValue" posAttr {x y} for every entry in list order.
    void updatePersistentValues();
    // Ends the entries and their regions, once the places are read: the
    // returned region pointers are then no longer valid. A run's areas do
    // so after their targets read their places, so that the regions' Tcl
    // objects do not stay to the run's end beside the drawing's (the root
    // view's 1 000 boxes took its first run after the other views' first
    // runs 9 fresh pages, BM_ViewsInTurn/1000).
    void release();

    NonOverlappingRegionList const& getRegions() const { return regions; }

private:
    // Sets entries to the entries in list order with their corners read
    // from their regions and their places in the list numbered 0, 1, ...
    void load(std::vector<NonOverlappingRegion*>& entries);
    // Pushes boxes of entries, all indexed in the workspace's grid of all
    // boxes, until none overlaps another.
    void push(std::vector<NonOverlappingRegion*>& entries);
    // A grid sized for the proper boxes of entries.
    static BoxGrid gridFor(std::vector<NonOverlappingRegion*> const& entries);

    NonOverlappingRegionList regions;  // in list order, owned
    VLObjectPointer setSizeAttr;
    int minDistance;
};

#endif
