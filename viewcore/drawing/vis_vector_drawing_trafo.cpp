// One element's drawing: taking its sub-elements, reporting its preferred
// size, and drawing its figures into its place and placing its contents.
#include "viewcore/drawing/vis_vector_drawing_trafo.h"

#include "runtime/coordinate.h"
#include "viewcore/callbacks/callbacks.h"

#include <cassert>
#include <cstddef>
#include <vector>

namespace {

// The lists a transformation copies from its drawing, in the order they
// lie in its storage (after the containers' interface pointers).
struct CopiedList {
    // Member pointers instead of addresses, so that one constant table serves each pair of
    // transformation and drawing.
    VisVectorDrawingCoord VisVectorDrawingTrafo::*copy;
    VisVectorDrawingCoord VisVectorDrawing::*source;
};
// listBytes sums the sizes over this table and initIn lays the copies out by it. A list copied
// without an entry here would not be counted and would run past the storage.
constexpr CopiedList kCopiedLists[] = {
    {&VisVectorDrawingTrafo::contPosX, &VisVectorDrawing::contPosX},
    {&VisVectorDrawingTrafo::contPosY, &VisVectorDrawing::contPosY},
    {&VisVectorDrawingTrafo::intPosX, &VisVectorDrawing::intPosX},
    {&VisVectorDrawingTrafo::intPosY, &VisVectorDrawing::intPosY},
    {&VisVectorDrawingTrafo::figurePosX, &VisVectorDrawing::figurePosX},
    {&VisVectorDrawingTrafo::figurePosY, &VisVectorDrawing::figurePosY},
    {&VisVectorDrawingTrafo::boundPosX, &VisVectorDrawing::boundPosX},
    {&VisVectorDrawingTrafo::boundPosY, &VisVectorDrawing::boundPosY},
    {&VisVectorDrawingTrafo::insertionLineX, &VisVectorDrawing::insertionLineX},
    {&VisVectorDrawingTrafo::insertionLineY, &VisVectorDrawing::insertionLineY},
};

}  // namespace

// Must count exactly what initIn lays out: the interface pointers, the copied lists and the
// preferred sizes of both axes.
std::size_t VisVectorDrawingTrafo::listBytes(VisVectorDrawing const& d)
{
    // A position list holds two entries per container pair, a preferred-size list one, hence the
    // halves.
    std::size_t ints = static_cast<std::size_t>(d.contPosX.getSize() / 2 + d.contPosY.getSize() / 2);
    for (CopiedList const& list : kCopiedLists)
        ints += static_cast<std::size_t>((d.*list.source).getSize());
    return static_cast<std::size_t>(d.contProp.getSize()) * sizeof(VisContainerInterface2*) + ints * sizeof(int);
}

void VisVectorDrawingTrafo::init(VisVectorDrawing& d)
{
    // Rounded up to whole units: with a unit of 16 bytes, 40 bytes take (40 + 15) / 16 = 3 units.
    std::size_t const units = (listBytes(d) + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
    lists.reset(new std::max_align_t[units]);
    initIn(d, lists.get());
}

// Lays the lists end to end with one moving position, so storage must have the full listBytes(d)
// bytes. The drawing is kept by pointer and read again by the later steps, so it must outlive this
// object too.
void VisVectorDrawingTrafo::initIn(VisVectorDrawing& d, void* storage)
{
    drawing = &d;
    // The interface pointers first, then the coordinates and the
    // containers' preferred sizes.
    auto* interfaces = static_cast<VisContainerInterface2**>(storage);
    interface.setSizeInto(d.contProp.getSize(), interfaces);
    // The pointers lie in front because they need the stricter alignment: the ints can follow them
    // without padding.
    int* next = reinterpret_cast<int*>(interfaces + d.contProp.getSize());
    for (CopiedList const& list : kCopiedLists) {
        (this->*list.copy).copyInto(d.*list.source, next);
        next += (d.*list.source).getSize();
    }
    int const pairsX = d.contPosX.getSize() / 2;
    contXPreferedSize.setSizeInto(pairsX, next);
    contYPreferedSize.setSizeInto(d.contPosY.getSize() / 2, next + pairsX);
}

// Only records the element. Its sizes are read in expand, so they may still change until then.
void VisVectorDrawingTrafo::setSubElement(VisContainerInterface2* elem, char const* name)
{
    int posId = drawing->getContainerId(name);
    if (posId < 0) {
        drawing->hideMissingContainer("VisVectorDrawingTrafo::setSubElement", elem, name);
        return;
    }
    assert(posId < interface.getSize());
    VisContainerInterface2*& slot = interface[posId];
    // Giving a container the element it already has must not move that element away, hence the
    // second test.
    if (slot && slot != elem)
        slot->position = VisIntVector(-20000, 0);  // replaced: never placed, kept out of sight
    slot = elem;
}

int VisVectorDrawingTrafo::containerExists(char const* name)
{
    return drawing->getContainerId(name) != -1;
}

// Before fit this is the size the drawing was declared with, afterwards the size grown around the
// sub-elements. The differences are formed in long long, so that distant ends cannot overflow an
// int.
VisIntVector VisVectorDrawingTrafo::preferedSize() const
{
    return VisIntVector(coordFromWide(0LL + boundPosX[1] - boundPosX[0]),
                        coordFromWide(0LL + boundPosY[1] - boundPosY[0]));
}

// Turns the sub-elements' sizes into the wanted size of each container pair, which fitAxis then
// compares with the pair's current size. Containers without an element are passed over.
void VisVectorDrawingTrafo::evaluateInterfaces()
{
    for (int i = 0; i < interface.getSize(); ++i) {
        VisContainerInterface2* e = interface[i];
        if (!e)
            continue;
        VisVectorDrawingContainerProp const& cp = drawing->contProp[i];
        e->align = VisIntVector(cp.alignX, cp.alignY);
        if (cp.alignX != VisAlignBuoy) {
            contXPreferedSize[cp.idX] = e->preferedSize.x;
        } else {
            // A Buoy container owns two consecutive pairs, one on each side of the alignment
            // point: a preferred width of 100 with the point at 30 asks for 30 and 70.
            contXPreferedSize[cp.idX] = e->alignmentPoint.x;
            contXPreferedSize[cp.idX + 1] = coordFromWide(0LL + e->preferedSize.x - e->alignmentPoint.x);
        }
        if (cp.alignY != VisAlignBuoy) {
            contYPreferedSize[cp.idY] = e->preferedSize.y;
        } else {
            contYPreferedSize[cp.idY] = e->alignmentPoint.y;
            contYPreferedSize[cp.idY + 1] = coordFromWide(0LL + e->preferedSize.y - e->alignmentPoint.y);
        }
    }
}

// The order matters: fit needs the wanted sizes, and the preferred size and alignment point are
// read from the bound that fit has widened. The result points into this object and is valid only
// as long as it lives.
VisContainerInterface2* VisVectorDrawingTrafo::expand()
{
    evaluateInterfaces();
    fit();
    containerInterface.preferedSize = preferedSize();
    // Where the drawing's origin lies, from the bound's top-left corner.
    containerInterface.alignmentPoint = VisIntVector(coordFromWide(0LL + boundPosX[2] - boundPosX[0]),
                                                     coordFromWide(0LL + boundPosY[2] - boundPosY[0]));
    containerInterface.nodePtr = nodePtr;
    return &containerInterface;
}

// Needs the position, size and alignment that the parent has put into containerInterface after
// expand. Scaling changes the coordinate lists, so it comes before the offsets are taken and
// anything is drawn.
void VisVectorDrawingTrafo::draw(int derivpos, VLObjectPointer primIdNodePtr)
{
    VisContainerInterface2& ci = containerInterface;
    if (ci.align.x == VisAlignScale)
        scaleIntoPlace(0, ci.size.x);
    else
        ci.xFit();
    if (ci.align.y == VisAlignScale)
        scaleIntoPlace(1, ci.size.y);
    else
        ci.yFit();
    // Adding (dx, dy) to a drawing coordinate gives its canvas coordinate.
    int dx = coordFromWide(0LL + ci.position.x - boundPosX[0]);
    // With a position of 100 and a bound starting at -20 the offset is 120, which brings the
    // bound's edge to 100.
    int dy = coordFromWide(0LL + ci.position.y - boundPosY[0]);
    drawFigures(dx, dy);
    drawInsertionLines(dx, dy);
    placeSubElements(dx, dy);
}

namespace {

// Adds in long long and clamps to the coordinate range, so a far offset cannot wrap around.
int moved(int c, int d) { return coordFromWide(0LL + c + d); }

}  // namespace

void VisVectorDrawingTrafo::drawFigures(int dx, int dy)
{
    Tcl_Obj* few[64];  // the coordinates of figures of up to 32 points
    std::vector<Tcl_Obj*> many;
    for (int f = 0; f < drawing->figureProp.getSize(); ++f) {
        VisVectorDrawingFigureProp const& fp = drawing->figureProp[f];
        Tcl_Obj** coords = few;
        // The vector is kept across figures and so reuses its room. Its data pointer is fetched
        // after each resize, which may move the elements.
        if (2 * fp.points > 64) {
            many.resize(2 * static_cast<std::size_t>(fp.points));
            coords = many.data();
        }
        for (int j = 0; j < fp.points; ++j) {
            // The points of all figures share one pair of lists; posId is where this figure's
            // points begin.
            coords[2 * j] = VLPointArray::coordObj(moved(figurePosX[fp.posId + j], dx));
            coords[2 * j + 1] = VLPointArray::coordObj(moved(figurePosY[fp.posId + j], dy));
        }
        // Tcl copies the object pointers into the new list and takes its own references, so the
        // buffer is free for the next figure.
        VLPointArray points(Tcl_NewListObj(2 * fp.points, coords));
        vlCreateObject(nodePtr, drawing->figureKinds[f], points, drawing->figureStyles[f]);
    }
}

void VisVectorDrawingTrafo::drawInsertionLines(int dx, int dy)
{
    for (int i = 0; i < drawing->insertionLineAfter.getSize(); ++i) {
        char const* after = drawing->insertionLineAfter[i];
        VLObjectPointer target = listRootNodePtr;
        if (!after) {
            target = vlSon(listRootNodePtr);
        } else {
            // The name comes from the drawing itself and must be one of its containers, as the id
            // is used as an index right away.
            int id = drawing->getContainerId(after);
            assert(id>=0);
            VisContainerInterface2* e = interface[id];
            // An empty container has no node to follow, so the list root stands in for it.
            target = vlAfter(e ? e->nodePtr : listRootNodePtr);
        }
        vlCreateInsertionLine(target, VLPoint(moved(insertionLineX[2 * i], dx), moved(insertionLineY[2 * i], dy)),
                              VLPoint(moved(insertionLineX[2 * i + 1], dx), moved(insertionLineY[2 * i + 1], dy)));
    }
}

// Draws nothing: it only writes each element's place into its interface, in canvas coordinates,
// for the element's own drawing to use.
void VisVectorDrawingTrafo::placeSubElements(int dx, int dy)
{
    for (int i = 0; i < interface.getSize(); ++i) {
        VisContainerInterface2* e = interface[i];
        if (!e)
            continue;
        VisVectorDrawingContainerProp const& cp = drawing->contProp[i];
        // idX and idY count pairs, the position lists count single ends, hence the factor 2.
        int x0 = contPosX[2 * cp.idX], y0 = contPosY[2 * cp.idY];
        // A Buoy container spans both of its pairs.
        int k = cp.alignX == VisAlignBuoy ? 3 : 1;
        int m = cp.alignY == VisAlignBuoy ? 3 : 1;
        e->position = VisIntVector(moved(x0, dx), moved(y0, dy));
        e->size = VisIntVector(coordFromWide(0LL + contPosX[2 * cp.idX + k] - x0),
                               coordFromWide(0LL + contPosY[2 * cp.idY + m] - y0));
        // The buoy is the end of the first pair, measured from the container's corner. A Buoy
        // container with the ends 10, 40, 40, 110 gets size 100 and buoy 30; for other alignments
        // the buoy equals the size.
        e->buoy = VisIntVector(coordFromWide(0LL + contPosX[2 * cp.idX + 1] - x0),
                               coordFromWide(0LL + contPosY[2 * cp.idY + 1] - y0));
        e->align = VisIntVector(cp.alignX, cp.alignY);
    }
}
