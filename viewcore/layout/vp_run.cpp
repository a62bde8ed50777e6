// The layout records of a view run: interfaces, placement records and
// transformations kept at fixed addresses until the run ends, in pieces of
// the run's store.
#include "viewcore/layout/vp_run.h"

#include "runtime/chunk_pool.h"

#include <new>
#include <type_traits>

static_assert(std::is_trivially_destructible<VisContainerPosition2>::value, "positions need no destructor");

VPRun::~VPRun()
{
    for (VisContainerInterface2* i : interfaces)
        i->~VisContainerInterface2();
    for (VisDrawingTrafo* t : made)
        t->~VisDrawingTrafo();
    if (storeBegun)
        obstack_free(&store, nullptr);
}

void* VPRun::piece(std::size_t bytes)
{
    if (!storeBegun) {
        beginRunObstack(&store, nullptr);
        storeBegun = true;
    }
    return obstack_alloc(&store, bytes);
}

VisContainerInterface2* VPRun::newInterface(VisIntVector preferedSize, VLObjectPointer const& handle)
{
    auto* i = new (piece(sizeof(VisContainerInterface2))) VisContainerInterface2(preferedSize, handle);
    interfaces.push_back(i);
    return i;
}

VisContainerPosition2* VPRun::newPosition(VisContainerInterface2* element, char const* containerName)
{
    return new (piece(sizeof(VisContainerPosition2))) VisContainerPosition2(element, containerName);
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
    VisDrawingTrafo* t = drawing.makeDrawingTrafo(piece(bytes));
    made.push_back(t);
    return t;
}
