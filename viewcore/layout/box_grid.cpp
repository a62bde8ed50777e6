// The cells a box covers and their upkeep.
#include "viewcore/layout/box_grid.h"

#include <algorithm>
#include <cassert>

namespace {

// Boxes covering more cells than this are kept apart.
constexpr long long kMaxCells = 64;

// Plain division rounds towards 0 and would put -1 and 1 into the same cell 0; here -1 / 10 gives
// -1.
long long floorDiv(long long a, long long b)
{
    long long q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

BoxGrid::BoxGrid(long long aCellWidth, long long aCellHeight)
    : cellWidth(std::max(1LL, aCellWidth)), cellHeight(std::max(1LL, aCellHeight))
{
}

void BoxGrid::reset(long long aCellWidth, long long aCellHeight)
{
    cells.clear();
    large.clear();
    cellWidth = std::max(1LL, aCellWidth);
    cellHeight = std::max(1LL, aCellHeight);
}

BoxGrid::Span BoxGrid::span(GridBox const& b) const
{
    Span s;
    s.cx0 = floorDiv(b.x0, cellWidth);
    s.cy0 = floorDiv(b.y0, cellHeight);
    // The right and bottom edges are exclusive: with cells 10 wide, [0, 10) covers cell 0 only.
    s.cx1 = floorDiv(static_cast<long long>(b.x1) - 1, cellWidth);
    s.cy1 = floorDiv(static_cast<long long>(b.y1) - 1, cellHeight);
    long long w = s.cx1 - s.cx0 + 1, h = s.cy1 - s.cy0 + 1;
    // The sides are tested first, so the product is formed only from small numbers and cannot
    // overflow.
    s.large = w > kMaxCells || h > kMaxCells || w * h > kMaxCells;
    return s;
}

// Orders must be unique among the indexed boxes: emplace ignores a second box with the same order.
void BoxGrid::insert(GridBox* b)
{
    assert(b->proper());
    Span s = span(*b);
    if (s.large) {
        large.emplace(b->order, b);
        return;
    }
    for (long long cx = s.cx0; cx <= s.cx1; ++cx)
        for (long long cy = s.cy0; cy <= s.cy1; ++cy)
            cells[key(cx, cy)].emplace(b->order, b);
}

void BoxGrid::erase(GridBox* b)
{
    // Finds the cells by recomputing them, hence the rectangle must be unchanged since insert.
    Span s = span(*b);
    if (s.large) {
        large.erase(b->order);
        return;
    }
    for (long long cx = s.cx0; cx <= s.cx1; ++cx) {
        for (long long cy = s.cy0; cy <= s.cy1; ++cy) {
            auto it = cells.find(key(cx, cy));
            assert(it != cells.end());
            it->second.erase(b->order);
            // Empty cells are dropped, so that a large query, which walks all cells, meets only
            // occupied ones.
            if (it->second.empty())
                cells.erase(it);
        }
    }
}
