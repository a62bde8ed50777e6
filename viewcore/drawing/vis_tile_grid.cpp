// The grid of a tiled drawing: declaring tiles, containers, drag lines and
// insertion lines, measuring it once, and growing ranges by whole tiles.
#include "viewcore/drawing/vis_tile_drawing.h"

#include "runtime/coordinate.h"
#include "viewcore/callbacks/callbacks.h"

#include <algorithm>
#include <cassert>
#include <cmath>

// Declares a tile grid, measures it once and answers every question about extents and positions
// through expandAxis. The declaring calls only append or store; measure then turns image sizes
// into column widths, row heights and start offsets, and gives the drag lines their tile size.
// expandAxis adds the drag lines' current repetitions to those offsets and raises the repetitions
// when a range is too small. Both axes run through the same code by way of axis(). This base
// version has no grid to declare, so a concrete drawing must override it.
void VisTileDrawing::initDrawing()
{
    assert(0);  // a concrete tiled drawing declares itself
}

// Resets all tiles to empty, so it must come before the setTile calls.
void VisTileDrawing::setGrid(int countX, int countY)
{
    tileCountX = countX;
    tileCountY = countY;
    tileName.assign(static_cast<std::size_t>(countX) * static_cast<std::size_t>(countY), nullptr);
}

void VisTileDrawing::setTile(int column, int row, char const* image)
{
    assert(0 <= column && column < tileCountX && 0 <= row && row < tileCountY);
    // Row after row: with three columns, column 2 of row 1 is entry 5. Just the pointer is kept,
    // so the name must outlive the drawing and its copies.
    tileName[static_cast<std::size_t>(tileCountX) * row + column] = image;
}

void VisTileDrawing::addContainer(char const* name, VisFloatVector p1, VisFloatVector p2, VisIntVector align,
                                  VisFloatVector buoy)
{
    VisTileDrawingContainer c;
    c.p1 = p1;
    c.p2 = p2;
    c.buoy = buoy;
    c.align = align;
    // The two lists grow in step, so a name's index is also its container's index.
    container.add(c);
    containerNames.add(name);
}

// The tile size stays 0 until measure fills it in. Priorities must be 0 or more, because
// expandAxis takes -1 to mean that no drag line was found.
void VisTileDrawing::addDragLineX(int pos, int priority)
{
    VisTileDrawingDragLine d;
    d.pos = pos;
    d.priority = priority;
    dragLineX.add(d);
}

void VisTileDrawing::addDragLineY(int pos, int priority)
{
    VisTileDrawingDragLine d;
    d.pos = pos;
    d.priority = priority;
    dragLineY.add(d);
}

void VisTileDrawing::addInsertionLine(VisFloatVector p1, VisFloatVector p2, char const* after)
{
    VisTileDrawingInsertionLine l;
    l.p1 = p1;
    l.p2 = p2;
    l.after = after;
    insertionLine.add(l);
}

// The arrays are handed out by reference, so writing through an Axis changes the drawing, whereas
// position is a copy taken at the time of the call.
VisTileDrawing::Axis VisTileDrawing::axis(int a)
{
    if (a == 0)
        return {tileCountX, sumX, sizeX, dragLineX, containerInterface.position.x};
    return {tileCountY, sumY, sizeY, dragLineY, containerInterface.position.y};
}

// Null means the column or row is drawn once. The result points into the drawing's own array and
// so shows the current repetitions.
VisTileDrawingDragLine const* VisTileDrawing::dragLine(int a, int i)
{
    Axis ax = axis(a);
    for (int n = 0; n < ax.dragLines.getSize(); ++n)
        if (ax.dragLines[n].pos == i)
            return &ax.dragLines[n];
    return nullptr;
}

// A column is as wide as its first tile from the top, a row as high as its
// first tile from the left; 1 with no tile.
void VisTileDrawing::measure()
{
    sizeX.setSize(tileCountX);
    sizeY.setSize(tileCountY);
    for (int i = 0; i < tileCountX; ++i) {
        sizeX[i] = 1;
        for (int j = 0; j < tileCountY; ++j)
            if (char const* name = tileName[static_cast<std::size_t>(tileCountX) * j + i]) {
                sizeX[i] = vlMeasureImage(VLString(name)).getX(0, 1);
                break;
            }
    }
    for (int j = 0; j < tileCountY; ++j) {
        sizeY[j] = 1;
        for (int i = 0; i < tileCountX; ++i)
            if (char const* name = tileName[static_cast<std::size_t>(tileCountX) * j + i]) {
                sizeY[j] = vlMeasureImage(VLString(name)).getY(0, 1);
                break;
            }
    }
    // Runs after both size lists are complete, since drag lines and offsets are derived from them.
    for (int a = 0; a < 2; ++a) {
        Axis ax = axis(a);
        for (int n = 0; n < ax.dragLines.getSize(); ++n) {
            VisTileDrawingDragLine& d = ax.dragLines[n];
            assert(0 <= d.pos && d.pos < ax.count);
            d.size = ax.size[d.pos];
        }
        ax.sum.setSize(ax.count + 1);
        long long sum = 0;
        // Drag lines add nothing here because expandAxis counts them by repetitions. Widths 5, 8
        // and 5 with a drag line at column 1 give offsets 0, 5, 5, 10; the extra last entry lets a
        // range end at the grid's edge.
        for (int i = 0; i < ax.count; ++i) {
            ax.sum[i] = coordFromWide(sum);
            if (!dragLine(a, i))
                sum += ax.size[i];
        }
        ax.sum[ax.count] = coordFromWide(sum);
    }
}

int VisTileDrawing::expandAxis(int a, float from, float to, int minSize)
{
    Axis ax = axis(a);
    // Tiles touched in part count in full: 0.5 to 1.5 covers columns 0 and 1. Clamping keeps the
    // indexes inside the offsets, and right never falls below left, so a reversed range measures
    // 0.
    int left = static_cast<int>(std::clamp<double>(std::floor(from), 0, ax.count));
    int right = static_cast<int>(std::clamp<double>(std::ceil(to), left, ax.count));
    auto inRange = [&](VisTileDrawingDragLine const& d) { return left <= d.pos && d.pos < right; };
    long long current = 0LL + ax.sum[right] - ax.sum[left];
    int maxpri = -1;
    for (int n = 0; n < ax.dragLines.getSize(); ++n)
        if (inRange(ax.dragLines[n])) {
            current += 1LL * ax.dragLines[n].repetitions * ax.dragLines[n].size;
            maxpri = std::max(maxpri, ax.dragLines[n].priority);
        }
    // Callers that pass 0 leave here, with no repetition changed.
    if (current >= minSize)
        return coordFromWide(current);
    assert(maxpri >= 0);  // a range that must grow has a drag line
    int toServe = 0;
    for (int n = 0; n < ax.dragLines.getSize(); ++n)
        toServe += inRange(ax.dragLines[n]) && ax.dragLines[n].priority == maxpri;
    long long delta = minSize - current;
    // Each line takes an even share of what is still missing, rounded up to whole tiles, and later
    // lines get less if earlier ones overshot. Missing 20 with tiles of 8 and 5, the first takes a
    // share of 10 as two tiles, leaving 4, and the second adds one tile: 21 in all.
    for (int n = 0; n < ax.dragLines.getSize() && delta > 0; ++n) {
        VisTileDrawingDragLine& d = ax.dragLines[n];
        if (!inRange(d) || d.priority != maxpri)
            continue;
        long long share = (delta + toServe - 1) / toServe;
        // Keeps a tile of extent 0 from causing a division by zero.
        long long tile = std::max(1, d.size);
        long long extra = (share + tile - 1) / tile;
        d.repetitions = coordFromWide(d.repetitions + extra);
        delta -= extra * d.size;
        current += extra * d.size;
        --toServe;
    }
    return coordFromWide(current);
}

int VisTileDrawing::expandX(float fLeft, float fRight, int minSize) { return expandAxis(0, fLeft, fRight, minSize); }
int VisTileDrawing::expandY(float fTop, float fBottom, int minSize) { return expandAxis(1, fTop, fBottom, minSize); }

// Depends on the current repetitions and position, so it is final only after the drawing has been
// fitted. With the widths above, three repetitions and position 100, column 2 starts at 129.
int VisTileDrawing::getPosX(int i)
{
    return coordFromWide(0LL + expandX(0, static_cast<float>(i), 0) + containerInterface.position.x);
}

int VisTileDrawing::getPosY(int i)
{
    return coordFromWide(0LL + expandY(0, static_cast<float>(i), 0) + containerInterface.position.y);
}

