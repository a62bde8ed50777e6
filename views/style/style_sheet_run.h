// The working values of one style-sheet run beyond the kit's: the pair
// tables' column tables, the table whose rows are visited (with the rows'
// own chains, apart from the block list's) and the row being drawn.
#ifndef WEBVL_VIEWS_STYLE_STYLE_SHEET_RUN_H
#define WEBVL_VIEWS_STYLE_STYLE_SHEET_RUN_H

#include "model/elements.gen.h"
#include "viewcore/visits/draw_context.h"

#include <deque>

namespace ss {

// A block's table of pairs: two columns, "attribute" and "value", one row
// per pair; the rows are numbered and placed on chains of their own while
// the block list's chains are pending.
struct PairTable {
    VLHashtable* cellWidth = nullptr;  // column name -> widest cell
    VLHashtable* absPos = nullptr;     // column name -> offset from the left edge
    int elementCount = 0;
    int pad = 0;  // rows touch
    int required = 0;
    int width = 0;
    VLPoint position;  // the table's top-left corner
    // The rows' chains.
    int numberChain = 0;
    int reqLengthChain = 0;
    int relPosChain = 0;
    int availableExtraSpaceChain = 0;
};

struct Run : kit::DrawContext {
    std::deque<VLHashtable> tables;
    PairTable* table = nullptr;
    // The row being drawn: its top below the table's and its height.
    int rowRelPos = 0, rowProvided = 0;

    VLHashtable* newTable() { return &tables.emplace_back(); }
};

inline Run& runOf(void* c) { return static_cast<Run&>(kit::ctxOf(c)); }

}  // namespace ss

#endif
