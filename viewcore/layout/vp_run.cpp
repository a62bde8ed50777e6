// The layout records of a view run: interfaces, placement records and
// transformations kept at fixed addresses until the run ends.
#include "viewcore/layout/vp_run.h"

#include "runtime/chunk_pool.h"

VPRun::~VPRun()
{
    for (VisDrawingTrafo* t : made)
        t->~VisDrawingTrafo();
    if (storeBegun)
        obstack_free(&store, nullptr);
}

VisContainerInterface2* VPRun::newInterface(VisIntVector preferedSize, VLObjectPointer const& handle)
{
    return &interfaces.emplace_back(preferedSize, handle);
}

VisContainerPosition2* VPRun::newPosition(VisContainerInterface2* element, char const* containerName)
{
    return &positions.emplace_back(element, containerName);
}

VisDrawingTrafo* VPRun::keep(std::unique_ptr<VisDrawingTrafo> trafo)
{
    trafos.push_back(std::move(trafo));
    return trafos.back().get();
}

VisDrawingTrafo* VPRun::newTrafo(VisDrawing& drawing)
{
    std::size_t const bytes = drawing.drawingTrafoBytes();
    if (bytes == 0)
        return keep(drawing.getDrawingTrafo());
    if (!storeBegun) {
        beginRunObstack(&store, nullptr);
        storeBegun = true;
    }
    VisDrawingTrafo* t = drawing.makeDrawingTrafo(obstack_alloc(&store, bytes));
    made.push_back(t);
    return t;
}
