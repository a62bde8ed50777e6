// The layout interface of a drawn element: what it and its parent exchange
// (preferred size, alignment point, place, buoy, alignment) and its fitting.
#ifndef WEBVL_VIEWCORE_VIS_CONTAINER_INTERFACE_H
#define WEBVL_VIEWCORE_VIS_CONTAINER_INTERFACE_H

#include "runtime/geometry.h"
#include "runtime/vl_handle.h"
#include "viewcore/drawing/vis_no_node.h"
#include "viewcore/drawing/vis_vectors.h"

class VisContainerInterface2;

class VisContainerInterface {
public:
    virtual ~VisContainerInterface() = default;
    // Makes this the interface of a diagram's outermost element.
    virtual VisContainerInterface* topElement() = 0;
    virtual int getXPosition() = 0;
    virtual int getYPosition() = 0;
    virtual int getXSize() = 0;
    virtual int getYSize() = 0;
    // The region x, y, x + w, y + h of position and size.
    virtual VLPointArray getRegion() = 0;

    // This interface as the kind it is; only kind 2 exists.
    VisContainerInterface2* toType2();

    int depth = 0;  // 1 for a top element; nothing reads it
    VLObjectPointer nodePtr = visNoNode();
    VisIntVector position{-1, -1};
    int const interfaceType;

protected:
    explicit VisContainerInterface(int type) : interfaceType(type) {}
    VisContainerInterface(VisContainerInterface const&) = default;
};

class VisContainerInterface2 : public VisContainerInterface {
public:
    VisContainerInterface2(VisIntVector aPreferedSize, VLObjectPointer aNodePtr);

    // Size := preferred size, position (10, 10), centred on both axes.
    VisContainerInterface2* topElement() override;
    int getXPosition() override { return position.x; }
    int getYPosition() override { return position.y; }
    int getXSize() override { return size.x; }
    int getYSize() override { return size.y; }
    VLPointArray getRegion() override;

    // Fits the element at its preferred size into its place along x (y) by
    // its alignment; then size and buoy are the preferred size and the
    // alignment point, so a second fit changes nothing.
    void xFit();
    void yFit();
    // Position and size after fitting every axis that is not scaled.
    VLPoint getPosition_point();
    VLPoint getSize_point();
    VLPoint getPreferedSize_point() const { return VLPoint(preferedSize.x, preferedSize.y); }

    VisIntVector preferedSize;
    VisIntVector alignmentPoint{0, 0};  // relative to the top-left corner
    VisIntVector size{0, 0};            // of the place the parent gives
    VisIntVector buoy;                  // the container's buoy point in the place
    VisIntVector align{0, 0};           // VisAlignmentAdvice per axis

private:
    void fitAxis(int VisIntVector::*axis);
    void fitUnscaled();
};

#endif
