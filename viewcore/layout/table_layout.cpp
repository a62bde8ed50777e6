// Column offsets and cell borders. Offsets are summed in 64 bits and kept
// in the coordinate range.
#include "viewcore/layout/table_layout.h"

#include "runtime/coordinate.h"
#include "runtime/geometry.h"
#include "viewcore/callbacks/callbacks.h"

// Walks the column keys with a running offset, clamped after each addition, and stores a column's
// offset before adding its own width, so what remains at the end is the total; a separate function
// draws a cell's edges as lines.
int distributeTableColumns(VLHashtable* cellWidth, VLHashtable* relPos, VLList rows, int pad)
{
    long long x = 0;
    int n = rows.getLength();
    for (int k = 0; k < n; ++k) {
        VLValue key = rows.getIndex(k);
        relPos->set(key, VLInt(coordFromWide(x)));
        x = coordFromWide(x + VLInt(cellWidth->get(key)).getInt());
        // The gap falls only between columns: widths 30 and 50 with pad 5 give offsets 0 and 35
        // and return 85; an empty list returns 0.
        if (k != n - 1)
            x = coordFromWide(x + pad);
    }
    return coordFromWide(x);
}

void vlCreateCellBorder(int px, int py, int sx, int sy, VLObjectPointer matrixRow,
                        VLObjectPointer matrixColumn, VLList attrs)
{
    VLString line("line");
    VLPoint pos(px, py);
    vlCreateObject(matrixRow, line, VLRegion(pos, VLPoint(0, sy)), attrs);
    vlCreateObject(matrixRow, line, VLRegion(pos.add(sx, 0), VLPoint(0, sy)), attrs);
    vlCreateObject(matrixColumn, line, VLRegion(pos, VLPoint(sx, 0)), attrs);
    vlCreateObject(matrixColumn, line, VLRegion(pos.add(0, sy), VLPoint(sx, 0)), attrs);
}
