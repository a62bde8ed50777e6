// The null handle of the layout records: one Tcl object, made once and
// shared by every interface and transformation that names no element yet.
#ifndef WEBVL_VIEWCORE_VIS_NO_NODE_H
#define WEBVL_VIEWCORE_VIS_NO_NODE_H

#include "runtime/vl_handle.h"

// "0x0"; copies share the object, a change first takes a private one.
inline VLObjectPointer const& visNoNode()
{
    static VLObjectPointer const* none = new VLObjectPointer(static_cast<Tclinter_Object*>(nullptr));  // kept to the end
    return *none;
}

#endif
