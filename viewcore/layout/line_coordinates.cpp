// Line coordinates of points and label boxes. Scalar products are formed
// in double precision; results are stored as floats.
#include "viewcore/layout/line_coordinates.h"

#include "runtime/coordinate.h"

#include <cmath>

namespace {

double dot(VisFloatVector a, VisFloatVector b)
{
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y;
}

// The direction of a line, or of a box's line; (1, 0) for none.
VisFloatVector direction(VisFloatVector d)
{
    // Without this a line of no length would lead to a division by dot(d, d) = 0 and have no
    // normal.
    if (d.x == 0 && d.y == 0)
        return VisFloatVector(1, 0);
    return d;
}

VisFloatVector direction(VisFloatVector linestart, VisFloatVector lineend)
{
    return direction(lineend - linestart);
}

}  // namespace

// x is the signed distance from the line along its right normal, y the position along it as a
// fraction of its length. For the line (0, 0) to (10, 0) the point (5, -3) gives (3, 0.5).
VisFloatVector abscoord2linecoord(VisFloatVector linestart, VisFloatVector lineend, VisFloatVector abspos)
{
    VisFloatVector d = direction(linestart, lineend);
    VisFloatVector n = d.rightnormal();
    VisFloatVector v = abspos - linestart;
    return VisFloatVector(static_cast<float>(dot(v, n)), static_cast<float>(dot(v, d) / dot(d, d)));
}

// The inverse of the point version above: (3, 0.5) on the same line gives (5, -3) again.
VisFloatVector linecoord2abscoord(VisFloatVector linestart, VisFloatVector lineend, VisFloatVector relpos)
{
    VisFloatVector d = direction(linestart, lineend);
    VisFloatVector n = d.rightnormal();
    return linestart + relpos.x * n + relpos.y * d;
}

// The offset from a box's centre to where it touches a line parallel to dir on the right normal's
// side. It starts at the point of the inscribed ellipse farthest along the normal.
VisFloatVector getBorderPoint(VisFloatVector size, VisFloatVector dir)
{
    VisFloatVector d = direction(dir);
    double theta = std::atan2(-static_cast<double>(d.x) * size.y, static_cast<double>(d.y) * size.x);
    VisFloatVector e(static_cast<float>(size.x * std::cos(theta) / 2),
                     static_cast<float>(size.y * std::sin(theta) / 2));
    VisFloatVector n = d.rightnormal();
    // Half the box's extent along the normal. Moving e out to this distance puts it on the box's
    // outermost parallel: a 20 x 20 box with direction (1, 1) gives its corner (10, -10).
    double h = (std::fabs(static_cast<double>(n.x) * size.x) + std::fabs(static_cast<double>(n.y) * size.y)) / 2;
    return e + static_cast<float>(h - dot(e, n)) * n;
}

// x tells how the box lies across the line: from -1 to 1 the line meets it, beyond that the excess
// is the gap to its nearer border point.
VisFloatVector abscoord2linecoord(VisFloatVector linestart, VisFloatVector lineend,
                                  VisFloatVector boxsize, VisFloatVector lefttoppos)
{
    VisFloatVector d = direction(linestart, lineend);
    VisFloatVector n = d.rightnormal();
    VisFloatVector b = getBorderPoint(boxsize, d);
    VisFloatVector c = lefttoppos + boxsize / 2;
    VisFloatVector w = c - linestart;
    double wn = dot(w, n), bn = dot(b, n);
    // A box of no extent across the line: wholly on one side, or on it.
    double t = bn != 0 ? wn / bn : wn > 0 ? HUGE_VAL : wn < 0 ? -HUGE_VAL : 0;
    // An infinite t ends in one of the first two branches, which never multiply by it.
    VisFloatVector result;
    if (t > 1) {
        // Line (0, 0) to (100, 0), box 40 x 20 at (30, -40): t is 3, the border point (50, -20)
        // lies 20 away, and the final result is (21000, 500).
        VisFloatVector r = abscoord2linecoord(linestart, lineend, c - b);
        result = VisFloatVector(r.x + 1, r.y);
    } else if (t < -1) {
        VisFloatVector r = abscoord2linecoord(linestart, lineend, c + b);
        result = VisFloatVector(r.x - 1, r.y);
    } else {
        // Subtracting t times b brings the centre onto the line, so y is measured there.
        VisFloatVector r = abscoord2linecoord(linestart, lineend, c - static_cast<float>(t) * b);
        result = VisFloatVector(static_cast<float>(t), r.y);
    }
    // In thousandths, so that the integer version keeps three decimals.
    return 1000.0f * result;
}

VisFloatVector linecoord2abscoord(VisFloatVector linestart, VisFloatVector lineend,
                                  VisFloatVector boxsize, VisFloatVector relpos)
{
    VisFloatVector d = direction(linestart, lineend);
    VisFloatVector b = getBorderPoint(boxsize, d);
    VisFloatVector l = relpos / 1000;
    VisFloatVector c;
    // Undoes the three cases of the box version above: (21000, 500) becomes (20, 0.5), the border
    // point (50, -20), the centre (50, -30) and the corner (30, -40).
    if (l.x > 1)
        c = linecoord2abscoord(linestart, lineend, VisFloatVector(l.x - 1, l.y)) + b;
    else if (l.x < -1)
        c = linecoord2abscoord(linestart, lineend, VisFloatVector(l.x + 1, l.y)) - b;
    else
        c = linecoord2abscoord(linestart, lineend, VisFloatVector(0, l.y)) + l.x * b;
    return c - boxsize / 2;
}

VLPoint pointFromVector(VisFloatVector v)
{
    return VLPoint(coordFromDouble(v.x), coordFromDouble(v.y));
}

// A float holds integers exactly only up to 16777216 in magnitude; larger coordinates get rounded.
VisFloatVector vectorFromPoint(VLPoint p)
{
    return VisFloatVector(static_cast<float>(p.getX()), static_cast<float>(p.getY()));
}

VLPoint abscoord2linecoord(VLPoint linestart, VLPoint lineend, VLPoint boxsize, VLPoint boxpos)
{
    return pointFromVector(abscoord2linecoord(vectorFromPoint(linestart), vectorFromPoint(lineend),
                                              vectorFromPoint(boxsize), vectorFromPoint(boxpos)));
}

VLRegion linecoord2abscoord(VLPoint linestart, VLPoint lineend, VLPoint boxsize, VLPoint relpos)
{
    VisFloatVector corner = linecoord2abscoord(vectorFromPoint(linestart), vectorFromPoint(lineend),
                                               vectorFromPoint(boxsize), vectorFromPoint(relpos));
    return VLRegion(pointFromVector(corner), boxsize);
}
