// VLPointArray: reading, writing and removing the points of a flat
// coordinate list; every change first makes the list private. One point
// is held as its two coordinates, its list built when the object is needed;
// four coordinates (a region, two points) are one object of their own type
// holding the integers, its text made when asked.
#include "runtime/geometry.h"

#include "runtime/coordinate.h"

#include <cassert>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

using vlcoords::isCoords4;
using vlcoords::pack;
using vlcoords::unpackX;
using vlcoords::unpackY;

// The lists of held points given out, one per slot of a small table: a
// point's object is shared by the values that need the object of an equal
// point while it stays in the table. The table keeps a reference to each
// (it is never destroyed, so no exit-time order matters): 1 024 slots,
// at most 16 KiB and 1 024 lists of two shared coordinates (about 100 KiB)
// for the process; with WEBVL_PLAIN_ALLOC there is no table.
struct SharedPoint {
    int x, y;
    Tcl_Obj* obj;
};
constexpr unsigned kSharedPoints = 1024;

Tcl_Obj* sharedPointObj(int x, int y)
{
#if WEBVL_PLAIN_ALLOC
    // No table: every point's object its own.
    Tcl_Obj* own[2] = {VLPointArray::coordObj(x), VLPointArray::coordObj(y)};
    return Tcl_NewListObj(2, own);
#else
    static SharedPoint* const table = new SharedPoint[kSharedPoints]();
    unsigned const h = (static_cast<unsigned>(x) * 0x9e3779b1u ^ static_cast<unsigned>(y)) * 0x85ebca6bu;
    SharedPoint& slot = table[h >> 22];
    if (slot.obj && slot.x == x && slot.y == y)
        return slot.obj;
    Tcl_Obj* objs[2] = {VLPointArray::coordObj(x), VLPointArray::coordObj(y)};
    Tcl_Obj* obj = Tcl_NewListObj(2, objs);
    Tcl_IncrRefCount(obj);
    if (slot.obj)
        Tcl_DecrRefCount(slot.obj);
    slot = {x, y, obj};
    return obj;
#endif
}

// Four coordinates in one object: the internal representation is the
// integers, the text (made only when asked) the bytes of the list of those
// integers, "x1 y1 x2 y2". A script or a list operation using the object as
// a list converts it from that text, as any other object. Copies copy the
// integers; nothing is freed.
void updateCoords4String(Tcl_Obj* obj);
static_assert(sizeof(Tcl_Obj::internalRep) >= 4 * sizeof(int), "four integers fit in an object");

void readCoords4(Tcl_Obj const* obj, int* c) { std::memcpy(c, &obj->internalRep, 4 * sizeof(int)); }

void writeCoords4(Tcl_Obj* obj, int const* c) { std::memcpy(&obj->internalRep, c, 4 * sizeof(int)); }

// Writes v in decimal at out; returns the end.
char* writeDecimal(char* out, int v)
{
    unsigned long long u = v < 0 ? 0ULL - static_cast<unsigned long long>(static_cast<long long>(v)) : static_cast<unsigned long long>(v);
    char digits[12];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u);
    if (v < 0)
        *out++ = '-';
    while (n)
        *out++ = digits[--n];
    return out;
}

void updateCoords4String(Tcl_Obj* obj)
{
    int c[4];
    readCoords4(obj, c);
    char text[4 * 12];
    char* end = text;
    for (int i = 0; i < 4; ++i) {
        if (i)
            *end++ = ' ';
        end = writeDecimal(end, c[i]);
    }
    auto const len = static_cast<int>(end - text);
    obj->bytes = Tcl_Alloc(static_cast<unsigned>(len) + 1);
    std::memcpy(obj->bytes, text, static_cast<std::size_t>(len));
    obj->bytes[len] = '\0';
    obj->length = len;
}

Tcl_Obj* newCoords4(int const* c)
{
    Tcl_Obj* obj = Tcl_NewObj();
    Tcl_InvalidateStringRep(obj);
    writeCoords4(obj, c);
    obj->typePtr = &vlcoords::coords4Type;
    return obj;
}

// The list of the four coordinates of a coords4 object.
Tcl_Obj* coords4List(Tcl_Obj const* obj)
{
    int c[4];
    readCoords4(obj, c);
    Tcl_Obj* objs[4];
    for (int i = 0; i < 4; ++i)
        objs[i] = VLPointArray::coordObj(c[i]);
    return Tcl_NewListObj(4, objs);
}

}  // namespace

Tcl_ObjType const vlcoords::coords4Type = {"vlCoords4", nullptr, nullptr, updateCoords4String, nullptr};

// Declared with VLValue, which may hold a point's coordinates.
void VLValue::buildObj() const
{
    m_val = sharedPointObj(unpackX(m_val), unpackY(m_val));
    Tcl_IncrRefCount(m_val);
}

void VLPointArray::holdPointList(int x, int y)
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
// process (it is never destroyed, so no exit-time order matters): at most
// 16 384 objects and their table, 896 KiB; with WEBVL_PLAIN_ALLOC there is
// no cache.
constexpr int kFirstShared = -1024, kSharedCount = 16384;

}  // namespace

Tcl_Obj* VLPointArray::coordObj(int v)
{
#if WEBVL_PLAIN_ALLOC
    return Tcl_NewIntObj(v);  // no cache
#else
    if (v < kFirstShared || v >= kFirstShared + kSharedCount)
        return Tcl_NewIntObj(v);
    static Tcl_Obj** const shared = new Tcl_Obj*[kSharedCount]();
    Tcl_Obj*& o = shared[v - kFirstShared];
    if (!o) {
        o = Tcl_NewIntObj(v);
        Tcl_IncrRefCount(o);
    }
    return o;
#endif
}

Tcl_Obj* VLPointArray::newCoords(int const* c, int n)
{
    assert(n >= 0 && n <= 4);
    if (n == 4)
        return newCoords4(c);
    Tcl_Obj* objs[4];
    for (int i = 0; i < n; ++i)
        objs[i] = coordObj(c[i]);
    return Tcl_NewListObj(n, objs);
}

void VLPointArray::readListCoords(int* out, int n) const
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

int VLPointArray::otherCoordinate(int index, int defaultval) const
{
    if (m_val && isCoords4(m_val)) {
        if (index < 0 || index >= 4)
            return defaultval;
        int c[4];
        readCoords4(m_val, c);
        return c[index];
    }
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
    if (holdsCoords())
        return 1;
    if (m_val && isCoords4(m_val))
        return 2;
    int len = 0;
    if (!m_val || Tcl_ListObjLength(nullptr, m_val, &len) != TCL_OK)
        return 0;
    return len / 2;
}

void VLPointArray::setXY(int index, int x, int y)
{
    assert(index >= 0 && index < INT_MAX / 2);
    // No list or one held point, which the new point replaces: held too.
    if (index == 0 && (!m_val || holdsCoords())) {
        holdPoint(x, y);
        return;
    }
    // No list or a held point, and a second point: the four coordinates
    // (the first point (0, 0) when there is none).
    if (index == 1 && (!m_val || holdsCoords())) {
        int const c[4] = {m_val ? unpackX(m_val) : 0, m_val ? unpackY(m_val) : 0, x, y};
        setObj(newCoords4(c));
        return;
    }
    // A held point that grows: its own list, then changed in place.
    if (holdsCoords()) {
        Tcl_Obj* objs[2] = {coordObj(unpackX(m_val)), coordObj(unpackY(m_val))};
        setObj(Tcl_NewListObj(2, objs));
    }
    // Four coordinates: changed in place when private, else a new object;
    // a third point makes them a list.
    if (m_val && isCoords4(m_val)) {
        if (index <= 1) {
            int c[4];
            readCoords4(m_val, c);
            c[2 * index] = x;
            c[2 * index + 1] = y;
            if (Tcl_IsShared(m_val)) {
                setObj(newCoords4(c));
            } else {
                writeCoords4(m_val, c);
                Tcl_InvalidateStringRep(m_val);
            }
            return;
        }
        setObj(coords4List(m_val));
    }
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
    if (holdsCoords())
        unshare();
    if (isCoords4(m_val))
        setObj(coords4List(m_val));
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
