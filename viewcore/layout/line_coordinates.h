// Label positions beside a connection line: conversion between absolute
// drawing coordinates and coordinates relative to the line, for points and
// for label boxes (the box forms are scaled by 1000).
//
// A line whose ends coincide has no direction; it counts as the line of
// length 1 from its start towards +x, so both conversions stay defined and
// remain each other's inverse. The integer forms clamp their results to
// the coordinate range (a non-finite result reads 0).
#ifndef WEBVL_VIEWCORE_LINE_COORDINATES_H
#define WEBVL_VIEWCORE_LINE_COORDINATES_H

#include "runtime/geometry.h"
#include "viewcore/drawing/vis_vectors.h"

// (signed distance from the line on the side of its right normal, position
// of the projection along the line: 0 at linestart, 1 at lineend).
VisFloatVector abscoord2linecoord(VisFloatVector linestart, VisFloatVector lineend, VisFloatVector abspos);
VisFloatVector linecoord2abscoord(VisFloatVector linestart, VisFloatVector lineend, VisFloatVector relpos);

// The point on the border of a box of the given size centred at the origin
// that lies furthest on the side of the direction's right normal.
VisFloatVector getBorderPoint(VisFloatVector size, VisFloatVector direction);

// Label coordinates of the box of size boxsize with left-top corner
// lefttoppos, times 1000: x within [-1000, 1000] while the box touches the
// line, beyond that 1000 plus 1000 times the gap; y 1000 times the relative
// position of the box's reference point along the line.
VisFloatVector abscoord2linecoord(VisFloatVector linestart, VisFloatVector lineend,
                                  VisFloatVector boxsize, VisFloatVector lefttoppos);
// The left-top corner of the box for such label coordinates.
VisFloatVector linecoord2abscoord(VisFloatVector linestart, VisFloatVector lineend,
                                  VisFloatVector boxsize, VisFloatVector relpos);

// Both coordinates truncated toward zero (clamped to the int range, NaN 0).
VLPoint pointFromVector(VisFloatVector v);
VisFloatVector vectorFromPoint(VLPoint p);

// The integer forms; ::c::abscoord2linecoord calls the first one.
VLPoint abscoord2linecoord(VLPoint linestart, VLPoint lineend, VLPoint boxsize, VLPoint boxpos);
// The box at its absolute position, with size boxsize.
VLRegion linecoord2abscoord(VLPoint linestart, VLPoint lineend, VLPoint boxsize, VLPoint relpos);

#endif
