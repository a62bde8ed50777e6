// A grid of named columns: one row per element, stacked without gaps, the
// columns as wide as their widest cell and 10 apart. A form's element grid
// has four ("label", "type", "condition", "description"), a style block's
// table of pairs two ("attribute", "value"). Rows keep their number and
// heights; the grid keeps the column widths and offsets and its own
// running values, so a list inside a row never disturbs them.
#ifndef WEBVL_VIEWCORE_VP_ELEMENT_GRID_H
#define WEBVL_VIEWCORE_VP_ELEMENT_GRID_H

#include "viewcore/layout/vp_box.h"
#include "viewcore/layout/vp_numbered_list.h"
#include "viewcore/layout/vp_run.h"
#include "viewcore/layout/vp_space_distrib.h"

// The owner's part. Its visits, with the rows' calls between them:
//   size:  startNumbering; number(row)...; finishNumbering; startRequire;
//          for each row: raise(column, cell width) per cell, require(row,
//          the tallest cell); finishRequire, whose record goes to the form's
//          drawing;
//   place: place (the grid's end line); for each row placeRow(row), its
//          line along rowTop, each cell in cellPosition / cellSize.
class VPElementGrid {
public:
    // The form's columns; a grid of fewer columns numbers its own from 0.
    enum Column { LABEL, TYPE, CONDITION, DESCRIPTION, COLUMNS };
    static constexpr int columnGap = 10;

    // A grid of the form's four columns, or of the first `columns`.
    VPElementGrid() = default;
    explicit VPElementGrid(int columns);

    void startNumbering() { VPNumberedList::start(chains.number); }
    void number(VPNumberedElement& row) { row.take(chains.number); }
    void finishNumbering() { numbering.finish(chains.number); }

    void startRequire();
    // A cell's width raises its column's.
    void raise(int column, int width);
    void require(VPNumberedElement& row, VPSpaceDistribElement& space, int height);
    // The column offsets and the grid's interface, asking for the columns'
    // width and the rows' height, with its record for the owner's container
    // of that name.
    VisContainerPosition2* finishRequire(VPRun& run, char const* containerName = "elements");

    // The place the form's drawing left in the grid's interface (or the
    // given one), and the insertion line along its bottom, naming the
    // form's element list.
    void place(VLObjectPointer const& listHandle);
    void place(VLPoint const& position, VLPoint const& size, VLObjectPointer const& listHandle);
    // A row's offset and height, its share of the spare height taken.
    void placeRow(VPNumberedElement& row, VPSpaceDistribElement& space);
    // The row's insertion line along its top, over the columns' width.
    void drawRowLine(VPSpaceDistribElement const& space, VLObjectPointer const& rowHandle) const;
    VLPoint cellPosition(int column, VPSpaceDistribElement const& space) const;
    VLPoint cellSize(int column, VPSpaceDistribElement const& space) const;

    int isEmpty() const { return numbering.elementCount == 0; }

    struct Chains {
        int number = 0;
        int reqLength = 0;
        int relPos = 0;
        int availableExtraSpace = 0;
    } chains;

    int columns = COLUMNS;
    VPNumberedList numbering;
    VPSpaceDistrib space;  // rows follow each other without a gap
    int cellWidth[COLUMNS] = {};
    int absPos[COLUMNS] = {};
    int preferedWidth = 0;
    // The select cell being measured: the largest width and height of its
    // options, which are drawn one over the other.
    VLPoint optionsFold;
    // The row being placed.
    VPSpaceDistribElement const* row = nullptr;
    VPBox box;
    VisContainerInterface2* containerSubElement = nullptr;
    VisContainerPosition2* containerPosition2Ptr = nullptr;
};

#endif
