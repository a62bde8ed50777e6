// A drawing assembled from image tiles on a grid: drag lines (columns or
// rows) repeat their tile to make it grow; the drawing is its own transformation.
#ifndef WEBVL_VIEWCORE_VIS_TILE_DRAWING_H
#define WEBVL_VIEWCORE_VIS_TILE_DRAWING_H

#include "viewcore/drawing/vis_no_node.h"
#include "viewcore/drawing/vis_container_interface.h"
#include "viewcore/drawing/vis_drawing.h"
#include "viewcore/drawing/vis_drawing_trafo.h"
#include "viewcore/drawing/vis_vectors.h"

#include <vector>

// A column or row that repeats its tile; a new one is drawn once.
struct VisTileDrawingDragLine {
    int pos = 0;          // column or row index
    int repetitions = 1;  // times the tile is drawn
    int size = 0;         // the tile's extent
    int priority = 0;
    int getRepSize() const { return repetitions * size; }
};

// A container in tile coordinates: a fractional coordinate lies inside a tile.
struct VisTileDrawingContainer {
    VisContainerInterface2* interface = nullptr;  // the sub-element placed, or null
    VisFloatVector p1, p2;
    VisFloatVector buoy;
    VisIntVector align;  // VisAlignmentAdvice per axis
};

struct VisTileDrawingInsertionLine {
    VisFloatVector p1, p2;
    char const* after = nullptr;  // container name; null for the list's start
};

// A concrete tiled drawing derives from this class and declares its grid,
// tiles, containers, drag lines and insertion lines in initDrawing().
class VisTileDrawing : public VisDrawing, public VisDrawingTrafo {
public:
    // The first call declares and measures the grid; every call returns a
    // copy of this object as the element's transformation.
    std::unique_ptr<VisDrawingTrafo> getDrawingTrafo() override;
    virtual void initDrawing();
    VisContainerInterface2* expand() override;
    void draw(int derivpos, VLObjectPointer primIdNodePtr) override;
    void setSubElement(VisContainerInterface2* elem, char const* name) override;
    int containerExists(char const* name) override;

    // The extent of the columns floor(fLeft) ... ceil(fRight) - 1 (rows for
    // Y); below minSize, the drag lines of the highest priority among them
    // take whole extra tiles until it is reached. Returns the extent.
    int expandX(float fLeft, float fRight, int minSize);
    int expandY(float fTop, float fBottom, int minSize);
    // Canvas coordinate of the start of column (row) i.
    int getPosX(int i);
    int getPosX(float f) { return getPosX(static_cast<int>(f)); }
    int getPosY(int i);
    int getPosY(float f) { return getPosY(static_cast<int>(f)); }

    int tileCountX = 0, tileCountY = 0;
    std::vector<char const*> tileName;  // row after row; null for an empty tile
    DynamicalArray<int> sumX, sumY;     // start offsets, drag lines counted as 0
    DynamicalArray<int> sizeX, sizeY;   // column widths, row heights
    VisContainerInterface2 containerInterface{VisIntVector(0, 0), visNoNode()};
    DynamicalArray<VisTileDrawingContainer> container;
    DynamicalArray<VisTileDrawingDragLine> dragLineX, dragLineY;  // ascending pos
    DynamicalArray<VisTileDrawingInsertionLine> insertionLine;
    VisFloatVector alignmentPosition;

protected:
    VisTileDrawing() = default;
    VisTileDrawing(VisTileDrawing const&) = default;

    // Declaring operations for initDrawing.
    void setGrid(int countX, int countY);
    void setTile(int column, int row, char const* image);
    void addContainer(char const* name, VisFloatVector p1, VisFloatVector p2, VisIntVector align,
                      VisFloatVector buoy = VisFloatVector());
    void addDragLineX(int pos, int priority);
    void addDragLineY(int pos, int priority);
    void addInsertionLine(VisFloatVector p1, VisFloatVector p2, char const* after);

private:
    struct Axis {
        int count;
        DynamicalArray<int>& sum;
        DynamicalArray<int>& size;
        DynamicalArray<VisTileDrawingDragLine>& dragLines;
        int position;
    };
    Axis axis(int a);
    void measure();
    int expandAxis(int a, float from, float to, int minSize);
    // Drag line of column (row) i, or null.
    VisTileDrawingDragLine const* dragLine(int a, int i);
};

#endif
