// Geometry values over Tcl lists: VLPointArray (x0 y0 x1 y1 ...), VLPoint
// (one point, also a vector or a size) and VLRegion (two corners), the
// alignment codes of VLRegion::align and the rounded-rectangle outline.
// Coordinates are integers; they are read from their Tcl objects as doubles
// and truncated toward zero (see runtime/coordinate.h). A point made here
// is held as its two integers (see VLValue) until its list is needed: when
// a script gets it or a list is made of it. Four coordinates made here (a
// region, two points) are one object holding the integers, its text
// "x1 y1 x2 y2" made only when asked; used as a list, it is parsed from it.
#ifndef WEBVL_RUNTIME_GEOMETRY_H
#define WEBVL_RUNTIME_GEOMETRY_H

#include "runtime/vl_value.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// Alignment codes, one per axis.
constexpr int ALIGN_CENTER = 0;
constexpr int ALIGN_LEFT = 1;
constexpr int ALIGN_RIGHT = 2;
constexpr int ALIGN_SCALE = 3;
constexpr int ALIGN_TOP = 1;
constexpr int ALIGN_BOTTOM = 2;

class VLPoint;
class VLRegion;

// A point held in a value's object pointer (see VLValue): bit 0 set, x in
// bits 1-31 as a 31-bit two's complement number, y in bits 32-63 as the
// whole int, so that each is read back by one shift; points whose x is
// beyond that range are lists. Four coordinates in one object are of the
// type coords4Type ("vlCoords4"), its internal representation the four ints.
namespace vlcoords {
static_assert(sizeof(std::uintptr_t) >= 8, "two coordinates fit in a pointer");
inline bool packable(int x) { return static_cast<std::uint32_t>(x) + (1u << 30) < (1u << 31); }

inline Tcl_Obj* pack(int x, int y)
{
    return reinterpret_cast<Tcl_Obj*>(static_cast<std::uintptr_t>(static_cast<std::uint32_t>(y)) << 32
                                      | static_cast<std::uint32_t>(static_cast<std::uint32_t>(x) << 1) | 1u);
}

// Both shifts are arithmetic: the coordinates come back with their signs.
inline int unpackX(Tcl_Obj const* p)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p))) >> 1;
}
inline int unpackY(Tcl_Obj const* p) { return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(p) >> 32); }

extern Tcl_ObjType const coords4Type;
inline bool isCoords4(Tcl_Obj const* obj) { return obj->typePtr == &coords4Type; }
}  // namespace vlcoords

// A flat list of coordinates: the x and y of n points in order.
class VLPointArray : public VLValue {
public:
    VLPointArray() = default;
    VLPointArray(Tcl_Obj* obj) : VLValue(obj) {}
    VLPointArray(VLValue const& v) : VLValue(v) {}
    VLPointArray(VLPointArray const&) = default;
    VLPointArray(VLPointArray&&) noexcept = default;
    VLPointArray(int x, int y) { holdPoint(x, y); }
    VLPointArray(int x1, int y1, int x2, int y2);
    VLPointArray(VLPoint const& a, VLPoint const& b);
    VLPointArray& operator=(VLPointArray const&) = default;
    VLPointArray& operator=(VLPointArray&&) noexcept = default;

    // Coordinate of point index (from 0); defaultval when the point is
    // missing or unreadable, also for a negative index.
    int getX(int index, int defaultval) const;
    int getY(int index, int defaultval) const;
    // Number of list elements divided by 2, rounded down.
    int getNumbPoints() const;

    // Pads with (0, 0) up to index, then replaces or appends point index.
    void setXY(int index, int x, int y);
    void setXY(int index, VLPoint const& p);
    void append(int x, int y);
    void append(VLPoint const& p);

    VLPoint getPoint(int index) const;
    VLPoint getFirst() const;
    VLPoint getLast() const;

    // Removes count points from index on (fewer if fewer follow).
    void removePoints(int index, int count);

    // Writes the first point as "%d %d" into buffer; returns buffer.
    virtual char* getValArgs(char* buffer, std::size_t size) const;
    // Writes s and then "(x,y)" per point to the standard output stream.
    void print(char const* s) const;

    // The first n coordinates in one pass, each 0 when missing or
    // unreadable, as getX and getY with default 0 read them.
    void readCoords(int* out, int n) const
    {
        if (holdsCoords()) {
            for (int i = 0; i < n; ++i)
                out[i] = i == 0 ? vlcoords::unpackX(m_val) : i == 1 ? vlcoords::unpackY(m_val) : 0;
        } else if (m_val && vlcoords::isCoords4(m_val)) {
            int c[4];
            std::memcpy(c, &m_val->internalRep, sizeof c);
            for (int i = 0; i < n; ++i)
                out[i] = i < 4 ? c[i] : 0;
        } else {
            readListCoords(out, n);
        }
    }

    // An integer object for coordinate v, shared for the common range: to be
    // put into a list (or held with a reference of its own), never changed.
    static Tcl_Obj* coordObj(int v);

protected:
    // A new list of the n (at most 4) coordinates c; four are one object
    // holding them (see runtime/point_array.cpp).
    static Tcl_Obj* newCoords(int const* c, int n);
    // Holds the one point (x, y): as coordinates when x fits, else a list.
    void holdPoint(int x, int y)
    {
        if (vlcoords::packable(x)) {
            release();
            m_val = vlcoords::pack(x, y);
        } else {
            holdPointList(x, y);
        }
    }

private:
    void readListCoords(int* out, int n) const;
    void holdPointList(int x, int y);
    int coordinate(int index, int defaultval) const
    {
        if (holdsCoords())
            return index == 0 ? vlcoords::unpackX(m_val) : index == 1 ? vlcoords::unpackY(m_val) : defaultval;
        return otherCoordinate(index, defaultval);
    }
    int otherCoordinate(int index, int defaultval) const;
};

// One point: x y. Layout code working along one axis uses the flip forms,
// x being the main axis when flip is 0.
class VLPoint : public VLPointArray {
public:
    VLPoint() = default;
    VLPoint(Tcl_Obj* obj) : VLPointArray(obj) {}
    VLPoint(VLValue const& v) : VLPointArray(v) {}
    VLPoint(VLPoint const&) = default;
    VLPoint(VLPoint&&) noexcept = default;
    VLPoint(int aX, int aY) : VLPointArray(aX, aY) {}
    // (aX, aY) when flip is 0, else (aY, aX).
    VLPoint(int flip, int aX, int aY) : VLPointArray(flip ? aY : aX, flip ? aX : aY) {}
    VLPoint& operator=(VLPoint const&) = default;
    VLPoint& operator=(VLPoint&&) noexcept = default;

    using VLPointArray::getX;
    using VLPointArray::getY;
    int getX() const { return getX(0, 0); }
    int getY() const { return getY(0, 0); }
    int getX(int flip) const { return flip ? getY() : getX(); }
    int getY(int flip) const { return flip ? getX() : getY(); }

    VLPoint add(VLPoint const& p) const;
    VLPoint add(int dx, int dy) const;
    // Adds (dx, dy) when flip is 0, else (dy, dx).
    VLPoint add(int flip, int dx, int dy) const;
    VLPoint sub(VLPoint const& p) const;
    VLPoint neg() const;
    // Each coordinate divided by f, truncating toward zero; f is never 0.
    VLPoint div(int f) const;
    VLPoint max(VLPoint const& p) const;
    // The vector of the same direction and the given length, each
    // coordinate c*f + 0.5 truncated toward zero; the zero vector gives (0, 0).
    VLPoint scale(int length) const;
    // The square of half-side size centred on the point.
    VLRegion getSquare(int size) const;

    bool equals(VLPoint const& p) const;
    bool isZero() const;
};

// A rectangle held as its first corner (position) and its opposite corner;
// the size is the signed difference, nothing orders the corners.
class VLRegion : public VLPointArray {
public:
    VLRegion() = default;
    VLRegion(Tcl_Obj* obj) : VLPointArray(obj) {}
    VLRegion(VLValue const& v) : VLPointArray(v) {}
    VLRegion(VLRegion const&) = default;
    VLRegion(VLRegion&&) noexcept = default;
    // Position aPos and size aSize (the second corner is aPos + aSize).
    VLRegion(VLPoint const& aPos, VLPoint const& aSize);
    // The corners (x1, y1) and (x2, y2).
    VLRegion(int x1, int y1, int x2, int y2) : VLPointArray(x1, y1, x2, y2) {}
    VLRegion& operator=(VLRegion const&) = default;
    VLRegion& operator=(VLRegion&&) noexcept = default;

    void setPos(VLPoint const& aPos);
    void setPos2(VLPoint const& pos2);
    void setSize(VLPoint const& aSize);

    VLPoint getPos() const;
    VLPoint getPos2() const;
    VLPoint getSize() const;
    VLPoint getCenter() const;
    VLPoint getPosNW() const { return getPos(); }
    VLPoint getPosSE() const { return getPos2(); }
    VLPoint getPosNE() const;
    VLPoint getPosSW() const;
    VLPoint getPosN() const;

    // Grown by p: position moved by p / -2, size grown by p.
    VLRegion enlarge(VLPoint const& p) const;
    VLRegion shrink(VLPoint const& p) const;
    // In place: grows the size by p at the right and bottom.
    void doEnlargeR(VLPoint const& p);
    // In place: moves both corners.
    void doMove(VLPoint const& direction);

    bool equals(VLRegion const& x) const;
    // The spans overlap by more than a touching edge.
    static bool intersects(int a1, int a2, int b1, int b2);
    bool intersects(VLRegion const& other) const;

    // The sub-region of size reqSize placed by the codes of both axes.
    VLRegion align(VLPoint const& reqSize, int alignX, int alignY) const;
    // One axis of align; any code but ALIGN_CENTER ... ALIGN_SCALE is a
    // programming error.
    static void doAlign(int fullPos, int fullSize, int reqSize, int alignment,
                        int* resPos, int* resSize);

    // Where the ray from the centre in the given direction leaves the border.
    VLPoint getLineIntersectionPoint(VLPoint const& direction) const;
};

// The region with the corners a and b.
VLRegion VLRegionFromPoints(VLPoint const& a, VLPoint const& b);
// The componentwise maximum.
VLPoint vlMax(VLPoint const& a, VLPoint const& b);
// 20 points outlining the rectangle with corners rounded by radius scale.
VLPointArray roundedRectanglePoints(int startX, int startY, int endX, int endY, int scale);

#endif
