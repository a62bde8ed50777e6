// The grid lists' settings and the column properties.
#include "viewcore/visits/table_grid.h"

#include "viewcore/callbacks/callbacks.h"

namespace kit {

VPListSlot const tableRows{"", "rows", 1, 0, 0, "", ALIGN_SCALE, ALIGN_SCALE, ""};
VPListSlot const tableColumns{"", "columns", 2, 0, 0, "", ALIGN_SCALE, ALIGN_SCALE, ""};

int columnRequiredWidth(VLObjectPointer const& column)
{
    return Getint(ColumnRequiredWidth, vlKey(column), 0);
}

void raiseColumnWidth(DefTableKey key, int width)
{
    // Keeps the maximum, so the order of the cells doesn't matter: widths 40, 70 and 55 leave 70.
    Enlargeint(ColumnRequiredWidth, key, width);
}

void storeColumnPlace(VLObjectPointer const& column, int width, int x)
{
    // Overwrites, unlike the required width, so placing a column again replaces its earlier place.
    Resetint(ColumnProvidedWidth, vlKey(column), width);
    Resetint(ColumnPosX, vlKey(column), x);
}

// Gives 0 until storeColumnPlace has run for the same key, so columns must be placed before their
// cells read this.
int columnX(DefTableKey key) { return Getint(ColumnPosX, key, 0); }
int columnWidth(DefTableKey key) { return Getint(ColumnProvidedWidth, key, 0); }

}  // namespace kit
