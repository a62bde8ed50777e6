// Overlap removal: repeatedly resolve the overlap of the leftmost
// overlapping box by the smaller of the two possible pushes (right or
// down), move the pushed box to the front, and finally write back.
//
// A box of zero or negative width or height (after growth) overlaps
// nothing: pushing it could never separate it, and a push of no distance
// would repeat for ever. Every push of two proper boxes moves one of them
// at least one unit right or down, or collapses it at the end of the
// coordinate range, so the loop ends.
//
// The work is done on integer corners. Boxes at one place need a push per
// pair, so each step must not look at all boxes: the proper boxes sit in a
// grid; the boxes that may overlap another ("suspects") are kept ordered
// by place, and the others ("clear" boxes, which overlap nothing and so do
// not overlap each other) in a second grid. The leftmost suspect that
// really overlaps is the leftmost overlapping box; suspects found clear
// move to the clear grid; a pushed box stays a suspect, and the clear
// boxes it lands on become suspects again.
#include "viewcore/layout/non_overlapping_solver.h"

#include "model/relation_object.h"
#include "runtime/coordinate.h"
#include "runtime/node_pool.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

namespace {

struct ByPlace {
    bool operator()(NonOverlappingRegion const* a, NonOverlappingRegion const* b) const
    {
        return std::tie(a->x0, a->y0, a->order) < std::tie(b->x0, b->y0, b->order);
    }
};

NonOverlappingRegion* entryOf(GridBox const& b)
{
    return static_cast<NonOverlappingRegion*>(const_cast<GridBox*>(&b));
}

bool overlapsAny(BoxGrid const& grid, GridBox const& a)
{
    bool found = false;
    grid.near(a, [&](GridBox const& b) {
        if (&b == &a || !a.overlaps(b))
            return BoxGrid::next;
        found = true;
        return BoxGrid::stop;
    });
    return found;
}

// The box of lowest order overlapping a; null when none does.
NonOverlappingRegion* firstOverlapping(BoxGrid const& grid, GridBox const& a)
{
    GridBox const* first = nullptr;
    grid.near(a, [&](GridBox const& b) {
        if (first && b.order >= first->order)
            return BoxGrid::skipCell;
        if (&b == &a || !a.overlaps(b))
            return BoxGrid::next;
        first = &b;
        return BoxGrid::skipCell;
    });
    return first ? entryOf(*first) : nullptr;
}

long long median(std::vector<long long>& v)
{
    if (v.empty())
        return 1;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Resets grid to cells of the median width and height of the proper boxes
// of entries; widths and heights are its scratch.
void sizeGrid(BoxGrid& grid, std::vector<NonOverlappingRegion*> const& entries, std::vector<long long>& widths,
              std::vector<long long>& heights)
{
    widths.clear();
    heights.clear();
    for (NonOverlappingRegion const* e : entries) {
        if (e->proper()) {
            widths.push_back(static_cast<long long>(e->x1) - e->x0);
            heights.push_back(static_cast<long long>(e->y1) - e->y0);
        }
    }
    grid.reset(median(widths), median(heights));
}

// What solve() works in, kept from one solve to the next: its arrays and
// the grids' hash tables keep the room that the solves before needed, so
// that the solves of a run reuse the memory of the run before instead of
// taking fresh memory where the heap has none left in one piece; a solve
// that leaves it larger than KEPT_WORKSPACE_BYTES, 1 MiB (about 68 bytes a
// box: the root view keeps 65 KB at 1 000 pages, 0.68 MB at 10 000), drops
// it. Only the push loop uses it, which calls no scripts, so one solve at
// a time does. With WEBVL_PLAIN_ALLOC it goes when its solve ends.
struct Workspace {
    std::vector<NonOverlappingRegion*> entries;
    std::vector<long long> widths, heights;
    std::vector<NonOverlappingRegion*> landedOn;
    BoxGrid all{1, 1}, clear{1, 1};

    std::size_t roomBytes() const
    {
        return (entries.capacity() + landedOn.capacity()) * sizeof(NonOverlappingRegion*) +
               (widths.capacity() + heights.capacity()) * sizeof(long long) + all.roomBytes() + clear.roomBytes();
    }
};
constexpr std::size_t KEPT_WORKSPACE_BYTES = std::size_t(1) << 20;

Workspace* keptWorkspace = nullptr;

Workspace& workspace()
{
    if (!keptWorkspace)
        keptWorkspace = new Workspace;
    return *keptWorkspace;
}

void endSolve()
{
#if !WEBVL_PLAIN_ALLOC
    if (!keptWorkspace || keptWorkspace->roomBytes() <= KEPT_WORKSPACE_BYTES)
        return;
#endif
    delete keptWorkspace;
    keptWorkspace = nullptr;
}

}  // namespace

NonOverlappingRegion::NonOverlappingRegion(VLObjectPointer aPosAttr, VLRegion aRegion)
    : posAttr(std::move(aPosAttr)), region(std::move(aRegion))
{
}

NonOverlappingSolver::NonOverlappingSolver(VLObjectPointer aSetSizeAttr, int aMinDistance)
    : setSizeAttr(aSetSizeAttr), minDistance(aMinDistance)
{
}

NonOverlappingSolver::~NonOverlappingSolver() { release(); }

void NonOverlappingSolver::release()
{
    for (NonOverlappingRegion* r : regions)
        delete r;
    regions.clear();
}

VLRegion* NonOverlappingSolver::addRegion(VLObjectPointer aPosAttr, VLPoint size)
{
    Tclinter_Object* object = aPosAttr.getValue();
    ObservedType* attr = object ? dynamic_cast<ObservedType*>(object) : nullptr;
    if (!attr)
        throw VLString(VLString("Object pointer has invalid type: "), VLString(aPosAttr.getObj()));
    VLPoint pos(attr->getValue());
    VLRegion region(pos, size);
    region.doEnlargeR(VLPoint(minDistance, minDistance));
    auto* entry = new NonOverlappingRegion(aPosAttr, std::move(region));
    regions.push_back(entry);
    return &entry->region;
}

void NonOverlappingSolver::load(std::vector<NonOverlappingRegion*>& entries)
{
    entries.assign(regions.begin(), regions.end());
    long long order = 0;
    for (NonOverlappingRegion* e : entries) {
        VLRegion const& r = e->region;
        e->x0 = r.getX(0, 0);
        e->y0 = r.getY(0, 0);
        e->x1 = r.getX(1, 0);
        e->y1 = r.getY(1, 0);
        e->order = order++;
    }
}

BoxGrid NonOverlappingSolver::gridFor(std::vector<NonOverlappingRegion*> const& entries)
{
    BoxGrid grid(1, 1);
    std::vector<long long> widths, heights;
    sizeGrid(grid, entries, widths, heights);
    return grid;
}

NonOverlappingRegion* NonOverlappingSolver::findLeftmostOverlapping()
{
    std::vector<NonOverlappingRegion*> entries;
    load(entries);
    BoxGrid grid = gridFor(entries);
    std::vector<NonOverlappingRegion*> byPlace;
    for (NonOverlappingRegion* e : entries) {
        if (e->proper()) {
            grid.insert(e);
            byPlace.push_back(e);
        }
    }
    std::sort(byPlace.begin(), byPlace.end(), ByPlace());
    for (NonOverlappingRegion* e : byPlace) {
        if (overlapsAny(grid, *e))
            return e;
    }
    return nullptr;
}

bool NonOverlappingSolver::findOverlapping(NonOverlappingRegion*& a, NonOverlappingRegion*& b)
{
    NonOverlappingRegion* l = findLeftmostOverlapping();
    if (!l)
        return false;
    std::vector<NonOverlappingRegion*> entries;
    load(entries);
    BoxGrid grid = gridFor(entries);
    for (NonOverlappingRegion* e : entries) {
        if (e->proper())
            grid.insert(e);
    }
    a = l;
    b = firstOverlapping(grid, *l);
    return true;
}

void NonOverlappingSolver::solve()
{
    Workspace& w = workspace();
    std::vector<NonOverlappingRegion*>& entries = w.entries;
    BoxGrid& all = w.all;
    BoxGrid& clear = w.clear;
    load(entries);
    sizeGrid(all, entries, w.widths, w.heights);
    for (NonOverlappingRegion* e : entries) {
        if (e->proper())
            all.insert(e);
    }
    // Boxes that overlap nothing (a run after the one that placed them)
    // need neither the suspects nor the clear grid: every suspect would be
    // found clear and none pushed.
    bool overlaps = std::any_of(entries.begin(), entries.end(),
                                [&](NonOverlappingRegion const* e) { return e->proper() && overlapsAny(all, *e); });
    if (overlaps)
        push(entries);
    // The cells' nodes go back to the pool; the tables keep their room.
    all.reset(1, 1);
    clear.reset(1, 1);
    // Without a push the list order and the regions stand as they were.
    if (overlaps) {
        std::sort(entries.begin(), entries.end(),
                  [](NonOverlappingRegion const* a, NonOverlappingRegion const* b) { return a->order < b->order; });
        regions.assign(entries.begin(), entries.end());
        for (NonOverlappingRegion* e : entries) {
            e->region.setPos(VLPoint(e->x0, e->y0));
            e->region.setPos2(VLPoint(e->x1, e->y1));
        }
    }
    endSolve();
    updatePersistentValues();
}

// The push loop over the boxes of entries, all of them in the grid all.
void NonOverlappingSolver::push(std::vector<NonOverlappingRegion*>& entries)
{
    Workspace& w = workspace();
    BoxGrid& all = w.all;
    BoxGrid& clear = w.clear;
    sizeGrid(clear, entries, w.widths, w.heights);
    std::set<NonOverlappingRegion*, ByPlace, NodePoolAllocator<NonOverlappingRegion*>> suspects;
    for (NonOverlappingRegion* e : entries) {
        if (e->proper())
            suspects.insert(e);
    }
    long long front = 0;
    std::vector<NonOverlappingRegion*>& landedOn = w.landedOn;
    for (;;) {
        NonOverlappingRegion* a = nullptr;
        while (!suspects.empty()) {
            NonOverlappingRegion* s = *suspects.begin();
            if (overlapsAny(all, *s)) {
                a = s;
                break;
            }
            suspects.erase(suspects.begin());
            clear.insert(s);
        }
        if (!a)
            break;
        NonOverlappingRegion* b = firstOverlapping(all, *a);
        bool aLeft = a->x0 <= b->x0;
        NonOverlappingRegion* right = aLeft ? b : a;
        long long dx = static_cast<long long>((aLeft ? a : b)->x1) - (aLeft ? b : a)->x0;
        bool aUpper = a->y0 <= b->y0;
        NonOverlappingRegion* lower = aUpper ? b : a;
        long long dy = static_cast<long long>((aUpper ? a : b)->y1) - (aUpper ? b : a)->y0;
        NonOverlappingRegion* moved = dx < dy ? right : lower;
        all.erase(moved);
        suspects.erase(moved);
        if (dx < dy) {
            int d = coordFromWide(dx);
            moved->x0 = coordFromWide(static_cast<long long>(moved->x0) + d);
            moved->x1 = coordFromWide(static_cast<long long>(moved->x1) + d);
        } else {
            int d = coordFromWide(dy);
            moved->y0 = coordFromWide(static_cast<long long>(moved->y0) + d);
            moved->y1 = coordFromWide(static_cast<long long>(moved->y1) + d);
        }
        moved->order = --front;
        if (!moved->proper())
            continue;  // collapsed at the end of the range: overlaps nothing
        all.insert(moved);
        suspects.insert(moved);
        landedOn.clear();
        clear.near(*moved, [&](GridBox const& c) {
            if (moved->overlaps(c))
                landedOn.push_back(entryOf(c));
            return BoxGrid::next;
        });
        std::sort(landedOn.begin(), landedOn.end());
        landedOn.erase(std::unique(landedOn.begin(), landedOn.end()), landedOn.end());
        for (NonOverlappingRegion* c : landedOn) {
            clear.erase(c);
            suspects.insert(c);
        }
    }
}

void NonOverlappingSolver::updatePersistentValues()
{
    for (NonOverlappingRegion* r : regions)
        vlCall(VL_WORD("edit::setValue"), r->posAttr, r->region.getPos());
}
