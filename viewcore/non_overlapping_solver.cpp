// Overlap removal: repeatedly resolve the overlap of the leftmost
// overlapping box by the smaller of the two possible pushes (right or
// down), move the pushed box to the front, and finally write back.
//
// A box of zero or negative width or height (after growth) overlaps
// nothing: pushing it could never separate it, and a push of no distance
// would repeat for ever. Every push of two proper boxes moves one of them
// at least one unit right or down, or collapses it at the end of the
// coordinate range, so the loop ends.
#include "viewcore/non_overlapping_solver.h"

#include "model/relation_object.h"
#include "runtime/coordinate.h"

namespace {

bool isProper(VLRegion const& r)
{
    VLPoint size = r.getSize();
    return size.getX() > 0 && size.getY() > 0;
}

bool overlaps(NonOverlappingRegion const* a, NonOverlappingRegion const* b)
{
    return isProper(*a->region) && isProper(*b->region) && a->region->intersects(*b->region);
}

}  // namespace

NonOverlappingRegion::NonOverlappingRegion()
    : posAttr(static_cast<Tclinter_Object*>(nullptr)), region(nullptr)
{
}

NonOverlappingRegion::NonOverlappingRegion(VLObjectPointer aPosAttr, VLRegion* aRegion)
    : posAttr(aPosAttr), region(aRegion)
{
}

NonOverlappingRegion::~NonOverlappingRegion()
{
    delete region;
}

NonOverlappingSolver::NonOverlappingSolver(VLObjectPointer aSetSizeAttr, int aMinDistance)
    : setSizeAttr(aSetSizeAttr), minDistance(aMinDistance)
{
}

NonOverlappingSolver::~NonOverlappingSolver()
{
    for (NonOverlappingRegion* r : regions)
        delete r;
}

VLRegion* NonOverlappingSolver::addRegion(VLObjectPointer aPosAttr, VLPoint size)
{
    Tclinter_Object* object = aPosAttr.getValue();
    ObservedType* attr = object ? dynamic_cast<ObservedType*>(object) : nullptr;
    if (!attr)
        throw VLString(VLString("Object pointer has invalid type: "), VLString(aPosAttr.getObj()));
    VLPoint pos(attr->getValue());
    auto* region = new VLRegion(pos, size);
    region->doEnlargeR(VLPoint(minDistance, minDistance));
    regions.push_back(new NonOverlappingRegion(aPosAttr, region));
    return region;
}

NonOverlappingRegion* NonOverlappingSolver::findLeftmostOverlapping()
{
    NonOverlappingRegion* candidate = nullptr;
    int candX = 0, candY = 0;
    for (NonOverlappingRegion* a : regions) {
        for (NonOverlappingRegion* b : regions) {
            if (a == b || !overlaps(a, b))
                continue;
            VLPoint pos = a->region->getPos();
            int x = pos.getX(), y = pos.getY();
            if (!candidate || x < candX || (x == candX && y < candY)) {
                candidate = a;
                candX = x;
                candY = y;
            }
        }
    }
    return candidate;
}

bool NonOverlappingSolver::findOverlapping(NonOverlappingRegion*& a, NonOverlappingRegion*& b)
{
    NonOverlappingRegion* l = findLeftmostOverlapping();
    if (!l)
        return false;
    for (NonOverlappingRegion* r : regions) {
        if (r != l && overlaps(r, l)) {
            a = l;
            b = r;
            return true;
        }
    }
    return false;  // not reached: l overlaps some other entry
}

void NonOverlappingSolver::solve()
{
    NonOverlappingRegion* a = nullptr;
    NonOverlappingRegion* b = nullptr;
    while (findOverlapping(a, b)) {
        VLRegion const& ra = *a->region;
        VLRegion const& rb = *b->region;
        bool aLeft = ra.getX(0, 0) <= rb.getX(0, 0);
        NonOverlappingRegion* right = aLeft ? b : a;
        long long dx = static_cast<long long>((aLeft ? ra : rb).getX(1, 0)) - (aLeft ? rb : ra).getX(0, 0);
        bool aUpper = ra.getY(0, 0) <= rb.getY(0, 0);
        NonOverlappingRegion* lower = aUpper ? b : a;
        long long dy = static_cast<long long>((aUpper ? ra : rb).getY(1, 0)) - (aUpper ? rb : ra).getY(0, 0);
        NonOverlappingRegion* moved;
        if (dx < dy) {
            right->region->doMove(VLPoint(coordFromWide(dx), 0));
            moved = right;
        } else {
            lower->region->doMove(VLPoint(0, coordFromWide(dy)));
            moved = lower;
        }
        regions.remove(moved);
        regions.push_front(moved);
    }
    updatePersistentValues();
}

void NonOverlappingSolver::updatePersistentValues()
{
    for (NonOverlappingRegion* r : regions)
        vlList(VLString("edit::setValue"), r->posAttr, r->region->getPos()).eval();
}
