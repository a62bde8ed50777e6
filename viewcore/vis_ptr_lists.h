// The pointer lists of the drawing engine: VisContainerPosition2PtrList (the
// sub-elements a view hands to a drawing) and VisContainerInterface2PtrList.
#ifndef WEBVL_VIEWCORE_VIS_PTR_LISTS_H
#define WEBVL_VIEWCORE_VIS_PTR_LISTS_H

// Both are instances of runtime/ptr_list.h, named in runtime/ptr_lists.tbl.
#include "runtime/void_ptr_list.gen.h"

#endif
