// VLPointArray: reading, writing and removing the points of a flat
// coordinate list; every change first makes the list private.
#include "runtime/geometry.h"

#include "runtime/coordinate.h"

#include <cassert>
#include <climits>
#include <cstdio>

VLPointArray::VLPointArray(int x, int y)
{
    setXY(0, x, y);
}

VLPointArray::VLPointArray(int x1, int y1, int x2, int y2)
{
    setXY(0, x1, y1);
    setXY(1, x2, y2);
}

VLPointArray::VLPointArray(VLPoint const& a, VLPoint const& b)
{
    setXY(0, a);
    setXY(1, b);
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
    if (!m_val)
        setObj(Tcl_NewListObj(0, nullptr));
    else
        unshare();
    int len = 0;
    if (Tcl_ListObjLength(nullptr, m_val, &len) != TCL_OK)
        return;  // not a list: stays unchanged
    while (index > len / 2) {
        Tcl_ListObjAppendElement(nullptr, m_val, Tcl_NewIntObj(0));
        Tcl_ListObjAppendElement(nullptr, m_val, Tcl_NewIntObj(0));
        len += 2;
    }
    Tcl_Obj* xy[2] = {Tcl_NewIntObj(x), Tcl_NewIntObj(y)};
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
