// The untyped pointer list VoidPtrList (ConsVoidPtrList, HeadVoidPtrList, ...).
#ifndef WEBVL_RUNTIME_VOID_PTR_LIST_H
#define WEBVL_RUNTIME_VOID_PTR_LIST_H

#include "runtime/void_ptr_list.gen.h"

#endif
