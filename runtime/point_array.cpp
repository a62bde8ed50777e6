// VLPointArray: reading, writing and removing the points of a flat
// coordinate list; every change first makes the list private.
#include "runtime/geometry.h"

#include "runtime/coordinate.h"

#include <cassert>
#include <climits>
#include <cstdio>

VLPointArray::VLPointArray(int x, int y)
{
    int const c[2] = {x, y};
    setObj(newCoords(c, 2));
}

VLPointArray::VLPointArray(int x1, int y1, int x2, int y2)
{
    int const c[4] = {x1, y1, x2, y2};
    setObj(newCoords(c, 4));
}

VLPointArray::VLPointArray(VLPoint const& a, VLPoint const& b)
{
    int c[4];
    a.readCoords(c, 2);
    b.readCoords(c + 2, 2);
    setObj(newCoords(c, 4));
}

namespace {

// Coordinates of the common range share one integer object each: a point
// is then one new list, not three new objects. Shared objects are never
// changed in place, and the cache keeps a reference to each for the
// process (it is never destroyed, so no exit-time order matters).
constexpr int kFirstShared = -1024, kSharedCount = 16384;

}  // namespace

Tcl_Obj* VLPointArray::coordObj(int v)
{
    if (v < kFirstShared || v >= kFirstShared + kSharedCount)
        return Tcl_NewIntObj(v);
    static Tcl_Obj** const shared = new Tcl_Obj*[kSharedCount]();
    Tcl_Obj*& o = shared[v - kFirstShared];
    if (!o) {
        o = Tcl_NewIntObj(v);
        Tcl_IncrRefCount(o);
    }
    return o;
}

Tcl_Obj* VLPointArray::newCoords(int const* c, int n)
{
    assert(n >= 0 && n <= 4);
    Tcl_Obj* objs[4];
    for (int i = 0; i < n; ++i)
        objs[i] = coordObj(c[i]);
    return Tcl_NewListObj(n, objs);
}

void VLPointArray::readCoords(int* out, int n) const
{
    // Integer objects (what the layout builds) are read without the double
    // detour; the result is the same, as every long beyond the int range
    // also converts to a double beyond it.
    static Tcl_ObjType const* const intType = Tcl_GetObjType("int");
    int len = 0;
    Tcl_Obj** elems = nullptr;
    if (!m_val || Tcl_ListObjGetElements(nullptr, m_val, &len, &elems) != TCL_OK)
        len = 0;
    for (int i = 0; i < n; ++i) {
        double d = 0.0;
        if (i >= len)
            out[i] = 0;
        else if (intType && elems[i]->typePtr == intType)
            out[i] = coordFromWide(elems[i]->internalRep.longValue);
        else
            out[i] = Tcl_GetDoubleFromObj(nullptr, elems[i], &d) == TCL_OK ? coordFromDouble(d) : 0;
    }
}

int VLPointArray::coordinate(int index, int defaultval) const
{
    Tcl_Obj* elem = nullptr;
    double d = 0.0;
    if (!m_val || index < 0 || Tcl_ListObjIndex(nullptr, m_val, index, &elem) != TCL_OK || !elem
        || Tcl_GetDoubleFromObj(nullptr, elem, &d) != TCL_OK)
        return defaultval;
    return coordFromDouble(d);
}

int VLPointArray::getX(int index, int defaultval) const
{
    if (index < 0 || index > INT_MAX / 2)
        return defaultval;
    return coordinate(2 * index, defaultval);
}

int VLPointArray::getY(int index, int defaultval) const
{
    if (index < 0 || index > INT_MAX / 2)
        return defaultval;
    return coordinate(2 * index + 1, defaultval);
}

int VLPointArray::getNumbPoints() const
{
    int len = 0;
    if (!m_val || Tcl_ListObjLength(nullptr, m_val, &len) != TCL_OK)
        return 0;
    return len / 2;
}

void VLPointArray::setXY(int index, int x, int y)
{
    assert(index >= 0 && index < INT_MAX / 2);
    // A shared short list holding the point: one new list with the pair
    // replaced, the same as a private copy changed in place.
    static Tcl_ObjType const* const listType = Tcl_GetObjType("list");
    int len = 0;
    Tcl_Obj** elems = nullptr;
    if (m_val && Tcl_IsShared(m_val) && listType && m_val->typePtr == listType
        && Tcl_ListObjGetElements(nullptr, m_val, &len, &elems) == TCL_OK && 2 * index + 2 <= len && len <= 8) {
        Tcl_Obj* objs[8];
        for (int i = 0; i < len; ++i)
            objs[i] = elems[i];
        objs[2 * index] = coordObj(x);
        objs[2 * index + 1] = coordObj(y);
        setObj(Tcl_NewListObj(len, objs));
        return;
    }
    if (!m_val)
        setObj(Tcl_NewListObj(0, nullptr));
    else
        unshare();
    len = 0;
    if (Tcl_ListObjLength(nullptr, m_val, &len) != TCL_OK)
        return;  // not a list: stays unchanged
    while (index > len / 2) {
        Tcl_ListObjAppendElement(nullptr, m_val, coordObj(0));
        Tcl_ListObjAppendElement(nullptr, m_val, coordObj(0));
        len += 2;
    }
    Tcl_Obj* xy[2] = {coordObj(x), coordObj(y)};
    Tcl_ListObjReplace(nullptr, m_val, 2 * index, 2, 2, xy);
}

void VLPointArray::setXY(int index, VLPoint const& p)
{
    setXY(index, p.getX(), p.getY());
}

void VLPointArray::append(int x, int y)
{
    setXY(getNumbPoints(), x, y);
}

void VLPointArray::append(VLPoint const& p)
{
    setXY(getNumbPoints(), p.getX(), p.getY());
}

VLPoint VLPointArray::getPoint(int index) const
{
    if (index == 0) {
        int c[2];
        readCoords(c, 2);
        return VLPoint(c[0], c[1]);
    }
    return VLPoint(getX(index, 0), getY(index, 0));
}

VLPoint VLPointArray::getFirst() const
{
    return getPoint(0);
}

VLPoint VLPointArray::getLast() const
{
    return getPoint(getNumbPoints() - 1);
}

void VLPointArray::removePoints(int index, int count)
{
    if (!m_val || index < 0 || count <= 0)
        return;
    int len = 0;
    long long first = 2LL * index;
    if (Tcl_ListObjLength(nullptr, m_val, &len) != TCL_OK || first >= len)
        return;
    unshare();
    long long n = 2LL * count;
    if (n > len - first)
        n = len - first;
    Tcl_ListObjReplace(nullptr, m_val, static_cast<int>(first), static_cast<int>(n), 0, nullptr);
}

char* VLPointArray::getValArgs(char* buffer, std::size_t size) const
{
    std::snprintf(buffer, size, "%d %d", getX(0, 0), getY(0, 0));
    return buffer;
}

void VLPointArray::print(char const* s) const
{
    std::printf("%s\n", s ? s : "");
    int n = getNumbPoints();
    for (int i = 0; i < n; ++i)
        std::printf("(%d,%d)\n", getX(i, 0), getY(i, 0));
}
