// The pointer lists of the drawing engine: VisContainerPosition2PtrList (the
// sub-elements a view hands to a drawing) and VisContainerInterface2PtrList.
#ifndef WEBVL_VIEWCORE_VIS_PTR_LISTS_H
#define WEBVL_VIEWCORE_VIS_PTR_LISTS_H

// Both are instances of runtime/ptr_list.h, named in viewcore/drawing/ptr_lists.tbl.
#include "viewcore/drawing/vis_ptr_lists.gen.h"

#include "runtime/run_storage.h"

// Their cells point into one run's layout records: every view run releases
// those of the run before.
inline RunScopedStorage const visPtrListCells([] {
    FinlVisContainerPosition2PtrList();
    FinlVisContainerInterface2PtrList();
});

#endif
