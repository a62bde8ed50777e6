// The working values of one style-sheet run: the layout records and the
// block lists' chains, the nearest enclosing block, pair and element, the
// pair table whose rows are visited (with the rows' own chains), the place
// granted to the slot visited next and what a slot hands up.
#ifndef WEBVL_VIEWS_STYLE_STYLE_SHEET_RUN_H
#define WEBVL_VIEWS_STYLE_STYLE_SHEET_RUN_H

#include "model/elements.gen.h"
#include "viewcore/drawing/vis_ptr_lists.h"
#include "viewcore/layout/vp_distributed_list.h"
#include "viewcore/layout/vp_run.h"
#include "viewcore/tree/evaluator.h"
#include "viewcore/tree/node_binding.h"

#include <deque>
#include <utility>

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

struct Run {
    VPRun vp;
    VPDistributedList customList, defaultList;
    std::deque<VLHashtable> tables;  // the pair tables' column tables

    // The style sheet; the nearest enclosing block list, block, pair
    // table, pair and the nearest element's handle.
    MEStyleSheet* sheet = nullptr;
    VPDistributedList* blocks = nullptr;
    MEStyleSheetBlock* block = nullptr;
    PairTable* table = nullptr;
    MEStyleSheetPair* pair = nullptr;
    VLObjectPointer nearestId{static_cast<Tclinter_Object*>(nullptr)};
    // The row being placed: its top below the table's and its height.
    int rowRelPos = 0, rowProvided = 0;

    // Handed down: the place of the slot visited next.
    VLPoint grantPosition, grantSize;
    // Handed up: a slot's container pair and its preferred size, a cell's
    // height, the values collected for a pair's value cell.
    VisContainerPosition2* offered = nullptr;
    VLPoint offeredSize;
    int cellHeight = 0;
    VisContainerPosition2PtrList values = nullptr;

    VLHashtable* newTable() { return &tables.emplace_back(); }
};

inline Run& runOf(void* c) { return *static_cast<Run*>(c); }

// Sets a nearest enclosing value for the visits below, restored on leaving.
template <class T>
class Scoped {
public:
    Scoped(T& slot, T value) : slot(slot), saved(std::move(slot)) { slot = std::move(value); }
    ~Scoped() { slot = std::move(saved); }
    Scoped(Scoped const&) = delete;
    Scoped& operator=(Scoped const&) = delete;

private:
    T& slot;
    T saved;
};

// Visit k of a slot in the place its container interface received.
void placeSlot(int k, NODEPTR slot, VisContainerInterface2& interface, Run& r);

}  // namespace ss

#endif
