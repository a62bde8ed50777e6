// Writing a vector drawing specification and preparing it once: which
// intervals each container overlaps, and the bound of the whole drawing.
#include "viewcore/drawing/vis_vector_drawing.h"

#include "runtime/obstack_blocks.h"
#include "viewcore/drawing/vis_vector_drawing_trafo.h"

#include <algorithm>
#include <cassert>
#include <new>

// Records a drawing's declaration in flat parallel lists and derives from them, once, what the
// transformations need. The primitives called by draw() append coordinates, and prepare then finds
// the intervals under each container and the overall bound. The entry points that hand out or size
// a transformation, and the frame test, prepare the drawing on first use, so a caller need not do
// so. Records refer to coordinates by index, which makes the order of the appending calls part of
// the data.
void VisVectorDrawing::figure(int points, char const* aFigure, char const* aStyle)
{
    // The current size is the index the next point call will fill, so the figure has to be
    // declared before its points.
    figureProp.add({figurePosX.getSize(), points, aFigure, aStyle});
}

void VisVectorDrawing::point(int x, int y)
{
    figurePosX.add(x);
    figurePosY.add(y);
}

namespace {

// A buoy makes two pairs that meet at it, so each part is matched to intervals on its own: 0 to
// 100 with the buoy at 30 becomes 0, 30, 30, 100.
void addContainerAxis(VisVectorDrawingCoord& pos, int a1, int a2, VisAlignmentDefinition align)
{
    pos.add(a1);
    if (align.type == VisAlignBuoy) {
        pos.add(align.value);
        pos.add(align.value);
    }
    pos.add(a2);
}

// Interval n has its ends at 2n and 2n + 1 but its priority and quantum at n.
void addInterval(VisVectorDrawingCoord& pos, DynamicalArray<int>& priorities, DynamicalArray<int>& quanta,
                 int left, int right, int priority, int quantum)
{
    pos.add(left);
    pos.add(right);
    priorities.add(priority);
    quanta.add(quantum);
}

// Per container pair of one axis, the position indexes of the first and the
// last interval it overlaps.
void indexIntervals(VisVectorDrawingCoord const& contPos, VisVectorDrawingCoord const& intPos,
                    DynamicalArray<int>& startIds, DynamicalArray<int>& endIds)
{
    int pairs = contPos.getSize() / 2;
    startIds.setSize(pairs);
    endIds.setSize(pairs);
    for (int contId2 = 0; contId2 < 2 * pairs; contId2 += 2) {
        int contLeft = contPos[contId2], contRight = contPos[contId2 + 1];
        int startintId2 = 0;
        // Merely touching is no overlap, and both scans stop at the first interval that fails,
        // which is why intervals must ascend. For intervals 0-10, 20-30 and 40-50, a container
        // from 10 to 45 skips the first and stores the position indexes 2 and 4.
        while (startintId2 < intPos.getSize() && intPos[startintId2 + 1] <= contLeft)
            startintId2 += 2;
        int endintId2 = startintId2;
        while (endintId2 < intPos.getSize() && intPos[endintId2] < contRight)
            endintId2 += 2;
        // Fails for a container lying wholly in a gap between intervals. On a buoy axis each half
        // needs an interval of its own.
        assert(startintId2<endintId2);
        startIds[contId2 / 2] = startintId2;
        endIds[contId2 / 2] = endintId2 - 2;
    }
}

// Minimum, maximum and the origin 0; a drawing with no coordinate on the
// axis is bounded by [0, 0].
void bound(VisVectorDrawingCoord& boundPos, VisVectorDrawingCoord const& a, VisVectorDrawingCoord const& b,
           VisVectorDrawingCoord const& c)
{
    int lo = std::min({a.min(), b.min(), c.min()});
    int hi = std::max({a.max(), b.max(), c.max()});
    if (lo > hi)
        lo = hi = 0;
    // frameAxis reads these three by position, so their order matters.
    boundPos.add(lo);
    boundPos.add(hi);
    boundPos.add(0);
}

}  // namespace

void VisVectorDrawing::container(char const* name, int x1, int y1, int x2, int y2, VisAlignmentDefinition alignX,
                                 VisAlignmentDefinition alignY)
{
    // Taken before the coordinates are appended, so they name this container's first pair. After
    // one container with a buoy on X only, the next gets idX 2 and idY 1.
    contProp.add({contPosX.getSize() / 2, contPosY.getSize() / 2, alignX.type, alignY.type});
    addContainerAxis(contPosX, x1, x2, alignX);
    addContainerAxis(contPosY, y1, y2, alignY);
    containerNames.add(name);
}

void VisVectorDrawing::stretchX(int left, int right, int priority, int quantum)
{
    addInterval(intPosX, intPriorityX, intQuantumX, left, right, priority, quantum);
}

void VisVectorDrawing::stretchY(int left, int right, int priority, int quantum)
{
    addInterval(intPosY, intPriorityY, intQuantumY, left, right, priority, quantum);
}

void VisVectorDrawing::dummyContainer(char const* name)
{
    // Kept apart from containerNames, whose entries are added together with those of contProp.
    dummyContainerNames.add(name);
}

void VisVectorDrawing::insertionLine(char const* after, int x1, int y1, int x2, int y2)
{
    // Line n has its ends at 2n and 2n + 1 on each axis, and its container name at n.
    insertionLineX.add(x1);
    insertionLineX.add(x2);
    insertionLineY.add(y1);
    insertionLineY.add(y2);
    insertionLineAfter.add(after);
}

// Must run once per drawing, because draw() appends and a second pass would double every list;
// callers check inited first.
void VisVectorDrawing::prepare()
{
    draw();
    indexIntervals(contPosX, intPosX, startintId2X, endintId2X);
    indexIntervals(contPosY, intPosY, startintId2Y, endintId2Y);
    // Insertion lines do not widen the bound. With a non-zero boundingBox nothing is computed, and
    // the bound stays as draw() left it.
    if (boundingBox == 0) {
        bound(boundPosX, contPosX, intPosX, figurePosX);
        bound(boundPosY, contPosY, intPosY, figurePosY);
    }
    for (int i = 0; i < figureProp.getSize(); ++i) {
        figureKinds.emplace_back(figureProp[i].figure);
        figureStyles.emplace_back(figureProp[i].figureStyle);
    }
    inited = true;
}

std::unique_ptr<VisDrawingTrafo> VisVectorDrawing::getDrawingTrafo()
{
    if (!inited)
        prepare();
    auto trafo = std::make_unique<VisVectorDrawingTrafo>();
    trafo->init(*this);
    return trafo;
}

namespace {

// Where the lists of a transformation made in place begin.
constexpr std::size_t kTrafoHead = alignedForAny(sizeof(VisVectorDrawingTrafo));

}  // namespace

std::size_t VisVectorDrawing::drawingTrafoBytes()
{
    if (!inited)
        prepare();
    // Counts the same head that makeDrawingTrafo skips, so the two must change together.
    return kTrafoHead + VisVectorDrawingTrafo::listBytes(*this);
}

// where must offer drawingTrafoBytes() bytes, suitably aligned. The object is built in the
// caller's memory, so it must not be passed to delete.
VisDrawingTrafo* VisVectorDrawing::makeDrawingTrafo(void* where)
{
    if (!inited)
        prepare();
    auto* trafo = new (where) VisVectorDrawingTrafo;
    trafo->initIn(*this, static_cast<char*>(where) + kTrafoHead);
    return trafo;
}

namespace {

// One axis of a frame: its container, its one interval and its bound are
// [0, size] with size > 0 (the bound's origin 0), the interval of quantum 1.
bool frameAxis(VisVectorDrawingCoord const& contPos, VisVectorDrawingCoord const& intPos,
               DynamicalArray<int> const& quanta, VisVectorDrawingCoord const& boundPos)
{
    // The sizes are checked first so that the indexes below exist. A buoy axis fails here too, as
    // it has four coordinates.
    if (contPos.getSize() != 2 || intPos.getSize() != 2 || boundPos.getSize() != 3)
        return false;
    // A container, interval and bound of 0 to 50 pass with quantum 1; a container from 5 to 50
    // does not.
    int size = contPos[1];
    return contPos[0] == 0 && size > 0 && intPos[0] == 0 && intPos[1] == size && quanta[0] <= 1 &&
           boundPos[0] == 0 && boundPos[1] == size && boundPos[2] == 0;
}

}  // namespace

bool VisVectorDrawing::isFrame()
{
    if (!inited)
        prepare();
    // Worked out on the first call and then kept as 0 or 1. The container count is tested before
    // contProp[0] is read.
    if (frame < 0)
        frame = figureProp.getSize() == 0 && insertionLineAfter.getSize() == 0 && contProp.getSize() == 1 &&
                contProp[0].alignX != VisAlignBuoy && contProp[0].alignY != VisAlignBuoy &&
                frameAxis(contPosX, intPosX, intQuantumX, boundPosX) &&
                frameAxis(contPosY, intPosY, intQuantumY, boundPosY);
    return frame != 0;
}
