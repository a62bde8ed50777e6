// The transformation of a vector drawing for one element: private copies of
// the drawing's coordinates, fitted around the sub-elements and into place.
#ifndef WEBVL_VIEWCORE_VIS_VECTOR_DRAWING_TRAFO_H
#define WEBVL_VIEWCORE_VIS_VECTOR_DRAWING_TRAFO_H

#include "viewcore/drawing/vis_no_node.h"
#include "viewcore/drawing/vis_container_interface.h"
#include "viewcore/drawing/vis_drawing_trafo.h"
#include "viewcore/drawing/vis_vector_drawing.h"

#include <cstddef>
#include <memory>

// Used in this order: init (by getDrawingTrafo), setSubElement(s), expand,
// then the parent (or the view) places containerInterface, then draw.
class VisVectorDrawingTrafo : public VisDrawingTrafo {
public:
    VisVectorDrawingTrafo() = default;

    // Copies the drawing's coordinates; no container is filled or sized.
    void init(VisVectorDrawing& d);
    // The same, the lists in storage of listBytes(d) bytes aligned for
    // any value, which outlives this object.
    void initIn(VisVectorDrawing& d, void* storage);
    // The bytes of the lists of a transformation of d.
    static std::size_t listBytes(VisVectorDrawing const& d);
    // A name the drawing does not declare hides elem (see VisDrawing).
    // A second element given to a container replaces the first, which is
    // hidden the same way (without a report).
    void setSubElement(VisContainerInterface2* elem, char const* name) override;
    VisContainerInterface2* expand() override;
    void draw(int derivpos, VLObjectPointer primIdNodePtr) override;
    int containerExists(char const* name) override;

    // The bound's width and height.
    VisIntVector preferedSize() const;

    // Widening one interval (intId2 its position index) of every coordinate
    // list of an axis; isometricalStretch by a delta through the factor.
    void stretchX(int intId2, int delta) { stretchAxis(0, intId2, delta); }
    void stretchY(int intId2, int delta) { stretchAxis(1, intId2, delta); }
    void scaleX(int intId2, double factor) { scaleAxis(0, intId2, factor); }
    void scaleY(int intId2, double factor) { scaleAxis(1, intId2, factor); }
    void isometricalStretchX(int intId2, int delta) { isometricalStretch(0, intId2, delta); }
    void isometricalStretchY(int intId2, int delta) { isometricalStretch(1, intId2, delta); }

    VisContainerInterface2 containerInterface{VisIntVector(0, 0), visNoNode()};
    VisVectorDrawingCoord contPosX, contPosY, intPosX, intPosY, figurePosX, figurePosY;
    VisVectorDrawingCoord boundPosX, boundPosY, insertionLineX, insertionLineY;
    DynamicalArray<int> contXPreferedSize, contYPreferedSize;  // per container pair
    DynamicalArray<VisContainerInterface2*> interface;         // per container id
    VisVectorDrawing* drawing = nullptr;                        // not owned

private:
    // The storage of the lists above when init took it.
    std::unique_ptr<std::max_align_t[]> lists;

    // The lists of one axis (0 x, 1 y), of this object and of the drawing.
    struct Axis {
        VisVectorDrawingCoord& contPos;
        VisVectorDrawingCoord& intPos;
        VisVectorDrawingCoord& figurePos;
        VisVectorDrawingCoord& boundPos;
        VisVectorDrawingCoord& insertionLine;
        DynamicalArray<int>& contPreferedSize;
        DynamicalArray<int> const& startintId2;
        DynamicalArray<int> const& endintId2;
        DynamicalArray<int> const& intPriority;
        DynamicalArray<int> const& intQuantum;
    };
    Axis axis(int a);

    void evaluateInterfaces();
    void fit();
    void fitAxis(int a);
    void scaleIntoPlace(int a, int size);
    void stretchAxis(int a, int intId2, int delta);
    void scaleAxis(int a, int intId2, double factor);
    void isometricalStretch(int a, int intId2, int delta);
    void drawFigures(int dx, int dy);
    void drawInsertionLines(int dx, int dy);
    void placeSubElements(int dx, int dy);
};

#endif
