// A spatial index of boxes for the overlap solver: a uniform grid of cells,
// each holding the boxes that cover it ordered by a number of their own
// (the solver's list order), so that the first box of a cell that meets a
// condition is found without looking at the boxes behind it. A box that
// would cover too many cells is kept apart and looked at by every query.
// The cells' nodes come from the node pool: each grid reuses those of the
// grids before it.
#ifndef WEBVL_VIEWCORE_BOX_GRID_H
#define WEBVL_VIEWCORE_BOX_GRID_H

#include "runtime/node_pool.h"

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>

// The half-open integer rectangle [x0, x1) x [y0, y1) of a box and its
// order number. The index reads both when a box is added or removed, so
// neither may change while the box is indexed.
struct GridBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    long long order = 0;

    bool proper() const { return x1 > x0 && y1 > y0; }
    // Both boxes proper and sharing an area.
    bool overlaps(GridBox const& o) const
    {
        return proper() && o.proper() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
};

class BoxGrid {
public:
    // What a query's visitor answers for a box.
    enum Step { next, skipCell, stop };

    // Cells of cellWidth x cellHeight (each at least 1).
    BoxGrid(long long cellWidth, long long cellHeight);

    // Empty, with cells of the new size; keeps the room of its hash table.
    void reset(long long cellWidth, long long cellHeight);
    // The bytes of that room (its buckets).
    std::size_t roomBytes() const { return cells.bucket_count() * sizeof(void*); }

    // Indexes a proper box under its current rectangle and order.
    void insert(GridBox* b);
    // Removes a box indexed with its current rectangle and order.
    void erase(GridBox* b);

    // Calls f(box) for the boxes kept apart and for those of every cell
    // that the proper box r covers, within a cell in rising order; a box
    // may come more than once. f answers a Step.
    template <class F>
    void near(GridBox const& r, F f) const;

private:
    using Cell = std::map<long long, GridBox*, std::less<long long>,
                          NodePoolAllocator<std::pair<long long const, GridBox*>>>;
    struct Span {
        long long cx0, cy0, cx1, cy1;
        bool large;
    };
    Span span(GridBox const& b) const;
    static std::uint64_t key(long long cx, long long cy)
    {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx)) << 32) |
               static_cast<std::uint32_t>(cy);
    }
    // False when f stopped the query.
    template <class F>
    static bool walk(Cell const& cell, F& f);

    long long cellWidth, cellHeight;
    std::unordered_map<std::uint64_t, Cell, std::hash<std::uint64_t>, std::equal_to<std::uint64_t>,
                       NodePoolAllocator<std::pair<std::uint64_t const, Cell>>>
        cells;
    Cell large;
};

template <class F>
bool BoxGrid::walk(Cell const& cell, F& f)
{
    for (auto const& entry : cell) {
        Step s = f(*entry.second);
        if (s == stop)
            return false;
        if (s == skipCell)
            break;
    }
    return true;
}

template <class F>
void BoxGrid::near(GridBox const& r, F f) const
{
    if (!walk(large, f))
        return;
    Span s = span(r);
    if (s.large) {
        for (auto const& cell : cells) {
            if (!walk(cell.second, f))
                return;
        }
        return;
    }
    for (long long cx = s.cx0; cx <= s.cx1; ++cx) {
        for (long long cy = s.cy0; cy <= s.cy1; ++cy) {
            auto it = cells.find(key(cx, cy));
            if (it != cells.end() && !walk(it->second, f))
                return;
        }
    }
}

#endif
