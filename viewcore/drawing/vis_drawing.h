// The base of every drawing specification: its container names, the names
// that receive nothing, and the transformation it makes for each element.
#ifndef WEBVL_VIEWCORE_VIS_DRAWING_H
#define WEBVL_VIEWCORE_VIS_DRAWING_H

#include "viewcore/drawing/dynamical_array.h"

#include <memory>

class VisContainerInterface2;
class VisDrawingTrafo;

class VisDrawing {
public:
    virtual ~VisDrawing() = default;
    // A new transformation of this drawing for one element; the caller owns it.
    virtual std::unique_ptr<VisDrawingTrafo> getDrawingTrafo() = 0;

    // Index of the first container of that name (byte-wise), -1 if none.
    int getContainerId(char const* name) const;
    // 1 if name is a container that receives nothing, else 0.
    int hasDummyContainer(char const* name) const;

    // A sub-element given to a name that is no container: unless the name
    // is a dummy container, reports "<reporter>: Container nicht gefunden
    // VisAutoPatternCode" through log::error and lists the declared
    // containers on the standard output stream; either way the element is
    // put at (-20000, 0), far outside the canvas, and the run goes on.
    void hideMissingContainer(char const* reporter, VisContainerInterface2* elem, char const* name) const;

    DynamicalArray<char const*> containerNames;       // position = container id
    DynamicalArray<char const*> dummyContainerNames;
};

#endif
