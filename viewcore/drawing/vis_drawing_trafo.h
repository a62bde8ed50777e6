// The transformation of one drawn element: receives its sub-elements by
// container name, expands around them, then draws into its given place.
#ifndef WEBVL_VIEWCORE_VIS_DRAWING_TRAFO_H
#define WEBVL_VIEWCORE_VIS_DRAWING_TRAFO_H

#include "runtime/vl_handle.h"
#include "viewcore/drawing/vis_no_node.h"
#include "viewcore/drawing/vis_ptr_lists.h"

class VisContainerInterface2;

class VisDrawingTrafo {
public:
    virtual ~VisDrawingTrafo() = default;
    // Fits the drawing into the place its interface was given, draws its
    // figures and places the sub-elements; both arguments are unused.
    virtual void draw(int derivpos, VLObjectPointer primIdNodePtr) = 0;
    // Grows the drawing around its sub-elements; returns its interface with
    // the preferred size filled in.
    virtual VisContainerInterface2* expand() = 0;
    virtual void setSubElement(VisContainerInterface2* elem, char const* name) = 0;
    // 1 if the drawing declares a container of that name, else 0.
    virtual int containerExists(char const* name) = 0;

    // setSubElement for every record of the list, in list order.
    void setSubElements(VisContainerPosition2PtrList list);

    VLObjectPointer nodePtr = visNoNode();          // every figure names it
    VLObjectPointer listRootNodePtr = visNoNode();  // insertion lines' list
};

#endif
