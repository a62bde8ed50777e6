// Table layout helpers of the page, frame, form and style views: column
// offsets from column widths, and the four border lines of a cell.
#ifndef WEBVL_VIEWCORE_TABLE_LAYOUT_H
#define WEBVL_VIEWCORE_TABLE_LAYOUT_H

#include "runtime/vl_handle.h"
#include "runtime/vl_value.h"

// For each column key of rows in order: relPos[key] = its offset; columns
// are cellWidth[key] wide and pad apart. Returns the total width.
int distributeTableColumns(VLHashtable* cellWidth, VLHashtable* relPos, VLList rows, int pad);

// Draws the left and right edges (attributed to matrixRow), then the top
// and bottom edges (attributed to matrixColumn) of the cell at (px, py) of
// size (sx, sy), as "line" objects with the attributes attrs.
void vlCreateCellBorder(int px, int py, int sx, int sy, VLObjectPointer matrixRow,
                        VLObjectPointer matrixColumn, VLList attrs);

#endif
