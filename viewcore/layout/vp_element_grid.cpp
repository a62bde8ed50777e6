// The element grid's arithmetic: column widths and offsets, the rows'
// heights and shares of the spare height, the cells' places and the lines;
// sums kept in the coordinate range, whatever sizes the scripts answer.
#include "viewcore/layout/vp_element_grid.h"

#include "runtime/coordinate.h"
#include "viewcore/callbacks/callbacks.h"
#include "viewcore/drawing/vis_alignment.h"

#include <cassert>

// Sizes and places a table of rows in two passes. The size pass folds cell widths into column
// maxima and row heights into a running sum, from which finishRequire derives the column offsets
// and the size to ask for. The place pass spreads the height received, less the height required,
// over the rows, whose offsets then position cells and lines. Running values pass from row to row
// through chains, so rows are placed in list order, after numbering has finished.
VPElementGrid::VPElementGrid(int columns) : columns(columns)
{
    assert(columns >= 1 && columns <= COLUMNS && "a grid of at most the form's columns");
}

void VPElementGrid::startRequire()
{
    VPSpaceDistrib::startRequire(chains.reqLength);
    // Widths only grow in raise, so a maximum left from an earlier sizing would keep its column
    // too wide.
    for (int& w : cellWidth)
        w = 0;
}

void VPElementGrid::raise(int column, int width) { cellWidth[column] = vlMax(cellWidth[column], width); }

void VPElementGrid::require(VPNumberedElement& row, VPSpaceDistribElement& rowSpace, int height)
{
    row.ends(numbering.elementCount);
    rowSpace.require(height, row.isLast, space.pad, chains.reqLength);
}

VisContainerPosition2* VPElementGrid::finishRequire(VPRun& run, char const* containerName)
{
    space.finishRequire(chains.reqLength);
    int x = 0;
    for (int col = 0; col < columns; ++col) {
        absPos[col] = x;
        // The last column adds no gap: two columns 30 and 40 wide start at 0 and 40 and bring x to
        // 80.
        x = coordFromWide(0LL + x + cellWidth[col] + (col + 1 < columns ? columnGap : 0));
    }
    preferedWidth = x;
    box.pad = VLPoint(0, 0);
    box.size(VLPoint(preferedWidth, space.required));
    VLPoint asked = box.oPreferedSize;
    containerSubElement = run.newInterface(VisIntVector(asked.getX(), asked.getY()), visNoNode());
    containerSubElement->align = VisIntVector(VisAlignScale, VisAlignScale);
    containerPosition2Ptr = run.newPosition(containerSubElement, containerName);
    return containerPosition2Ptr;
}

void VPElementGrid::place(VLObjectPointer const& listHandle)
{
    VLPoint size = containerSubElement->getSize_point();
    place(containerSubElement->getPosition_point(), size, listHandle);
}

void VPElementGrid::place(VLPoint const& position, VLPoint const& size, VLObjectPointer const& listHandle)
{
    box.place(position, size);
    VLPoint bottom = box.iPosition.add(0, box.iActualSize.getY());
    vlCreateInsertionLine(listHandle, bottom, bottom.add(box.iActualSize.getX(), 0));
    // A height below the required one gives a negative spare: 75 for three rows needing 90 takes 5
    // from each.
    space.startDistribute(box.iActualSize.getY(), chains.relPos, chains.availableExtraSpace);
}

void VPElementGrid::placeRow(VPNumberedElement& row, VPSpaceDistribElement& rowSpace)
{
    row.ends(numbering.elementCount);
    rowSpace.distribute(row.number, numbering.elementCount, chains.relPos, chains.availableExtraSpace);
}

void VPElementGrid::drawRowLine(VPSpaceDistribElement const& rowSpace, VLObjectPointer const& rowHandle) const
{
    // relPos holds this row's offset only once placeRow has run.
    VLPoint top = box.iPosition.add(0, rowSpace.relPos);
    vlCreateInsertionLine(rowHandle, top, top.add(preferedWidth, 0));
}

VLPoint VPElementGrid::cellPosition(int column, VPSpaceDistribElement const& rowSpace) const
{
    return box.iPosition.add(absPos[column], rowSpace.relPos);
}

VLPoint VPElementGrid::cellSize(int column, VPSpaceDistribElement const& rowSpace) const
{
    // Only the height follows the place given; a column keeps its measured width even in a wider
    // grid.
    return VLPoint(cellWidth[column], rowSpace.provided);
}
