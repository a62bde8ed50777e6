// A list of sub-elements laid out as a nested chain of drawings: a root, one
// repeated drawing per further element (each holding the next in "sublist"), a terminal.
#ifndef WEBVL_VIEWCORE_VIS_RECURSIVE_LIST_H
#define WEBVL_VIEWCORE_VIS_RECURSIVE_LIST_H

#include "viewcore/drawing/vis_no_node.h"
#include "viewcore/drawing/dynamical_array.h"
#include "viewcore/drawing/vis_drawing.h"
#include "viewcore/drawing/vis_drawing_trafo.h"

#include <memory>
#include <vector>

class VisRecursiveList {
public:
    // The root and terminal transformations stay the caller's; the
    // transformations made of the repeated drawing belong to the list.
    VisRecursiveList(VisDrawingTrafo* root, VisDrawing* rec, VisDrawingTrafo* term);

    // Builds the chain, hands each element and each form element its
    // container, expands the chain from its end; returns the root's interface.
    VisContainerInterface2* calcSize();
    // Draws the chain from the root on, once calcSize has run and the root's
    // interface has been placed.
    void draw();

    VLObjectPointer nodePtr = visNoNode();
    VLObjectPointer listRootNodePtr = visNoNode();
    DynamicalArray<VisDrawingTrafo*> deriv;           // the chain, root first
    VisContainerInterface2PtrList listElements = nullptr;  // in list order
    VisContainerPosition2PtrList formElements = nullptr;   // other sub-elements by container name
    VisDrawingTrafo* optRoot;
    VisDrawing* optRec;
    VisDrawingTrafo* optTerm;

private:
    VisDrawingTrafo* newRecursive();
    VisContainerInterface2* takeElement();

    std::vector<std::unique_ptr<VisDrawingTrafo>> made;
};

#endif
