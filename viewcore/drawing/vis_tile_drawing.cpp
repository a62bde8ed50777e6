// A tiled drawing as its own transformation: copied per element, expanded
// around its sub-elements, drawn tile by tile with its sub-elements placed.
#include "viewcore/drawing/vis_tile_drawing.h"

#include "runtime/coordinate.h"
#include "viewcore/callbacks/callbacks.h"
#include "viewcore/drawing/vis_alignment.h"

#include <cassert>
#include <string>

// Turns a declared tile grid into a transformation per element and carries that copy through its
// layout. setSubElement fills the containers, expand repeats drag line tiles until the
// sub-elements fit and reports the preferred size, and draw creates the images once the interface
// has its place. The growth is kept in the drag lines' repetitions, which later position queries
// read, so the calls must come in this order. draw also writes the sub-elements' places, which
// must happen before they are drawn themselves.
std::unique_ptr<VisDrawingTrafo> VisTileDrawing::getDrawingTrafo()
{
    // sumX is tested as well because a grid of no columns leaves sizeX empty after measuring,
    // while sumX then holds one entry. Without it initDrawing would declare everything a second
    // time.
    if (sizeX.getSize() == 0 && sumX.getSize() == 0) {
        initDrawing();
        measure();
    }
    return std::unique_ptr<VisDrawingTrafo>(new VisTileDrawing(*this));
}

VisContainerInterface2* VisTileDrawing::expand()
{
    for (int n = 0; n < container.getSize(); ++n) {
        VisTileDrawingContainer const& c = container[n];
        VisContainerInterface2* e = c.interface;
        if (!e)
            continue;
        // A buoy splits the container: the part before it must hold the sub-element up to its
        // alignment point, the part after it the rest. A sub-element 50 wide with its alignment
        // point at 20 asks for 20 and 30.
        if (c.align.x == VisAlignBuoy) {
            expandX(c.p1.x, c.buoy.x, e->alignmentPoint.x);
            expandX(c.buoy.x, c.p2.x, coordFromWide(0LL + e->preferedSize.x - e->alignmentPoint.x));
        } else {
            expandX(c.p1.x, c.p2.x, e->preferedSize.x);
        }
        if (c.align.y == VisAlignBuoy) {
            expandY(c.p1.y, c.buoy.y, e->alignmentPoint.y);
            expandY(c.buoy.y, c.p2.y, coordFromWide(0LL + e->preferedSize.y - e->alignmentPoint.y));
        } else {
            expandY(c.p1.y, c.p2.y, e->preferedSize.y);
        }
    }
    // A minimum of 0 only measures, so this reads the extent after all containers have had their
    // growth.
    containerInterface.preferedSize = VisIntVector(expandX(0, static_cast<float>(tileCountX), 0),
                                                   expandY(0, static_cast<float>(tileCountY), 0));
    containerInterface.alignmentPoint = VisIntVector(expandX(0, alignmentPosition.x, 0),
                                                     expandY(0, alignmentPosition.y, 0));
    containerInterface.nodePtr = nodePtr;
    return &containerInterface;
}

void VisTileDrawing::draw(int derivpos, VLObjectPointer primIdNodePtr)
{
    VisContainerInterface2& ci = containerInterface;
    // Growing goes by whole tiles, so the drawing may end beyond the given size. This has to be
    // settled before any position below is computed, since added repetitions shift everything
    // behind them.
    if (ci.align.x == VisAlignScale)
        expandX(0, static_cast<float>(tileCountX), ci.size.x);
    else
        ci.xFit();
    if (ci.align.y == VisAlignScale)
        expandY(0, static_cast<float>(tileCountY), ci.size.y);
    else
        ci.yFit();

    VLString image("image");
    long long x = ci.position.x;
    for (int i = 0; i < tileCountX; ++i) {
        VisTileDrawingDragLine const* column = dragLine(0, i);
        // Widths 5, 8 and 5 with the middle column repeated three times put tiles at offsets 0, 5,
        // 13, 21 and 29. An empty tile draws nothing but still takes its space.
        for (int ri = column ? column->repetitions : 1; ri > 0; --ri, x += sizeX[i]) {
            long long y = ci.position.y;
            for (int j = 0; j < tileCountY; ++j) {
                VisTileDrawingDragLine const* row = dragLine(1, j);
                for (int rj = row ? row->repetitions : 1; rj > 0; --rj, y += sizeY[j]) {
                    char const* name = tileName[static_cast<std::size_t>(tileCountX) * j + i];
                    if (name)
                        vlCreateObject(nodePtr, image, VLPointArray(coordFromWide(x), coordFromWide(y)),
                                       VLList((std::string("-anchor nw -image ") + name).c_str()));
                }
            }
        }
    }

    for (int n = 0; n < insertionLine.getSize(); ++n) {
        VisTileDrawingInsertionLine const& l = insertionLine[n];
        VLObjectPointer target = listRootNodePtr;
        if (!l.after) {
            target = vlSon(listRootNodePtr);
        } else {
            int id = getContainerId(l.after);
            assert(id>=0);
            VisContainerInterface2* e = container[id].interface;
            // An empty container has no element to insert after, so the list root stands in for
            // it.
            target = vlAfter(e ? e->nodePtr : listRootNodePtr);
        }
        vlCreateInsertionLine(target, VLPoint(getPosX(l.p1.x), getPosY(l.p1.y)),
                              VLPoint(getPosX(l.p2.x), getPosY(l.p2.y)));
    }

    for (int n = 0; n < container.getSize(); ++n) {
        VisTileDrawingContainer const& c = container[n];
        VisContainerInterface2* e = c.interface;
        if (!e)
            continue;
        // Measured from the drawing's origin with the final repetitions. In the example above a
        // container from 1 to 2 starts at 5 and is 24 wide; the buoy is stored relative to that
        // start.
        VisIntVector start(expandX(0, c.p1.x, 0), expandY(0, c.p1.y, 0));
        e->position = ci.position + start;
        e->size = VisIntVector(expandX(0, c.p2.x, 0), expandY(0, c.p2.y, 0)) - start;
        e->buoy = VisIntVector(expandX(0, c.buoy.x, 0), expandY(0, c.buoy.y, 0)) - start;
        e->align = c.align;
    }
}

void VisTileDrawing::setSubElement(VisContainerInterface2* elem, char const* name)
{
    int posId = getContainerId(name);
    if (posId < 0) {
        hideMissingContainer("VisTileDrawing::setSubElement", elem, name);
        return;
    }
    // Container ids index this array because addContainer extends it together with containerNames.
    assert(posId < container.getSize());
    VisContainerInterface2*& slot = container[posId].interface;
    if (slot && slot != elem)
        slot->position = VisIntVector(-20000, 0);  // replaced: never placed, kept out of sight
    slot = elem;
}

int VisTileDrawing::containerExists(char const* name)
{
    return getContainerId(name) != -1;
}
