// The base of every drawing specification: its container names, the names
// that receive nothing, and the transformation it makes for each element.
#ifndef WEBVL_VIEWCORE_VIS_DRAWING_H
#define WEBVL_VIEWCORE_VIS_DRAWING_H

#include "viewcore/drawing/dynamical_array.h"

#include <cstddef>
#include <memory>

class VisContainerInterface2;
class VisDrawingTrafo;

class VisDrawing {
public:
    virtual ~VisDrawing() = default;
    // A new transformation of this drawing for one element; the caller owns it.
    virtual std::unique_ptr<VisDrawingTrafo> getDrawingTrafo() = 0;
    // The bytes a transformation made by makeDrawingTrafo takes with its
    // lists; 0 for a drawing that makes them only with getDrawingTrafo.
    virtual std::size_t drawingTrafoBytes() { return 0; }
    // A new transformation made in place at where (drawingTrafoBytes()
    // bytes aligned for any value), which the caller destroys before the
    // storage goes; null from a drawing without that size.
    virtual VisDrawingTrafo* makeDrawingTrafo(void*) { return nullptr; }
    // True for a drawing that only frames one container, whose
    // transformation's outcome is known without making it (see
    // VisVectorDrawing); false here.
    virtual bool isFrame() { return false; }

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
