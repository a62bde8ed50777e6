// A drawing specification as a small vector drawing: figures, named
// containers and stretch intervals per axis, written once by draw().
#ifndef WEBVL_VIEWCORE_VIS_VECTOR_DRAWING_H
#define WEBVL_VIEWCORE_VIS_VECTOR_DRAWING_H

#include "runtime/vl_value.h"
#include "viewcore/drawing/vis_alignment.h"
#include "viewcore/drawing/vis_drawing.h"
#include "viewcore/drawing/vis_drawing_coord.h"
#include "viewcore/drawing/vis_vectors.h"

#include <vector>

// One figure: its points are figurePosX/Y[posId ...], points of them.
struct VisVectorDrawingFigureProp {
    int posId;
    int points;
    char const* figure;       // "roundedRectangle", "line", "image", "text"
    char const* figureStyle;  // Tk option string
};

// One container: its first coordinate pair on each axis (a Buoy axis takes
// two pairs: start, buoy and buoy, end) and its alignment per axis.
struct VisVectorDrawingContainerProp {
    int idX;
    int idY;
    VisAlignmentAdvice alignX;
    VisAlignmentAdvice alignY;
};

// Every concrete drawing derives from this class and declares itself
// in draw() with the primitives below, which only append. The engine
// relies on what every drawing obeys: a figure is followed by its
// points; the intervals of an axis ascend, do not overlap and have left <
// right; each container has x1 < x2, y1 < y2 and overlaps an interval on
// each axis; priorities are not negative, quanta positive; names unique.
// A pair index counts coordinate pairs; a position index (the Id2 of
// startintId2X and its kin) is twice a pair index.
class VisVectorDrawing : public VisDrawing {
public:
    VisVectorDrawing() = default;
    VisVectorDrawing(VisVectorDrawing const&) = delete;
    VisVectorDrawing& operator=(VisVectorDrawing const&) = delete;

    // The first call declares and prepares the drawing; every call returns
    // a new transformation of it.
    std::unique_ptr<VisDrawingTrafo> getDrawingTrafo() override;
    // The transformation and its lists in one piece (prepares the drawing).
    std::size_t drawingTrafoBytes() override;
    VisDrawingTrafo* makeDrawingTrafo(void* where) override;
    // No figure, no insertion line, one container aligned by no buoy that
    // is the whole bound from (0, 0), and per axis one interval of quantum
    // 1 that is the bound too: expanded, the bound widens on each axis to
    // the sub-element's preferred size where that is larger; scaled into a
    // place, the container is the place. Prepares the drawing.
    bool isFrame() override;
    // Declares the drawing's figures, containers and intervals; empty here.
    virtual void draw() {}

    // A figure whose points are the next `points` calls of point.
    void figure(int points, char const* aFigure, char const* aStyle);
    void point(int x, int y);
    void container(char const* name, int x1, int y1, int x2, int y2, VisAlignmentDefinition alignX,
                   VisAlignmentDefinition alignY);
    void stretchX(int left, int right, int priority, int quantum);
    void stretchY(int left, int right, int priority, int quantum);
    void dummyContainer(char const* name);
    // An insertion line from (x1, y1) to (x2, y2) that inserts after the
    // element in the container named after (the list's start when null).
    void insertionLine(char const* after, int x1, int y1, int x2, int y2);

    VisVectorDrawingCoord contPosX, contPosY;    // per container x1, x2 (Buoy: x1, b, b, x2)
    VisVectorDrawingCoord boundPosX, boundPosY;  // minimum, maximum, origin 0
    DynamicalArray<int> startintId2X, startintId2Y;  // per container pair: first interval
    DynamicalArray<int> endintId2X, endintId2Y;      // per container pair: last interval
    DynamicalArray<VisVectorDrawingContainerProp> contProp;
    VisVectorDrawingCoord intPosX, intPosY;      // left, right per interval
    DynamicalArray<int> intQuantumX, intQuantumY;
    DynamicalArray<int> intPriorityX, intPriorityY;
    VisVectorDrawingCoord figurePosX, figurePosY;
    VisVectorDrawingCoord insertionLineX, insertionLineY;
    DynamicalArray<char const*> insertionLineAfter;
    VisIntVector stretchIsometrical{-1, -1};  // coupled intervals; (-1, -1) none
    DynamicalArray<VisVectorDrawingFigureProp> figureProp;
    int boundingBox = 0;  // 0: the bound is computed from the drawing
    bool inited = false;

    // Per figure, its kind and style as script values, made once.
    std::vector<VLString> figureKinds;
    std::vector<VLList> figureStyles;

private:
    void prepare();

    int frame = -1;  // isFrame's answer, -1 until asked
};

#endif
