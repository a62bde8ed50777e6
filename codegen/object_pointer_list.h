// Lists of handles (VLObjectPointerPtrList, one instance of the runtime's
// pointer lists) and the comparison that finds entries naming one element.
#ifndef WEBVL_CODEGEN_OBJECT_POINTER_LIST_H
#define WEBVL_CODEGEN_OBJECT_POINTER_LIST_H

#include "codegen/object_pointer_list.gen.h"

// Orders two handles by the addresses of the elements they designate,
// taken as unsigned numbers: 1, -1, or 0 for the same element (two null
// handles are equal).
int CompVLObjectPointerPtrListElems(VLObjectPointer* elem1, VLObjectPointer* elem2);

#endif
