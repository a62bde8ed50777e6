// The layout records of a view run: interfaces, placement records and
// transformations kept at fixed addresses until the run ends, in pieces of
// the run's store.
#include "viewcore/layout/vp_run.h"

#include "runtime/chunk_pool.h"
#include "runtime/obstack_blocks.h"

#include <memory>
#include <new>
#include <type_traits>

static_assert(std::is_trivially_destructible<VisContainerPosition2>::value, "positions need no destructor");

namespace {

// The chunks of the runs' stores, one run after another.
RunChunks storeChunks;

// Where the record after a link begins.
constexpr std::size_t kLink = alignedForAny(2 * sizeof(void*));

template <class T>
T* after(void* link)
{
    return reinterpret_cast<T*>(static_cast<char*>(link) + kLink);
}

}  // namespace

VPRun::~VPRun()
{
    while (Destroyed* d = last) {
        last = d->before;
        d->destroy(d);
    }
    if (storeBegun)
        obstack_free(&store, nullptr);
}

void* VPRun::piece(std::size_t bytes)
{
    if (!storeBegun) {
        beginRunObstack(&store, &storeChunks);
        storeBegun = true;
    }
    return obstack_alloc(&store, bytes);
}

VPRun::Destroyed* VPRun::linkedPiece(std::size_t bytes)
{
    return static_cast<Destroyed*>(piece(kLink + bytes));
}

// Once the record is made: a record whose making failed is not destroyed.
void VPRun::link(Destroyed* d, void (*destroy)(Destroyed*))
{
    last = new (d) Destroyed{last, destroy};
}

VisContainerInterface2* VPRun::newInterface(VisIntVector preferedSize, VLObjectPointer const& handle)
{
    Destroyed* d = linkedPiece(sizeof(VisContainerInterface2));
    auto* i = new (after<void>(d)) VisContainerInterface2(preferedSize, handle);
    link(d, [](Destroyed* e) { after<VisContainerInterface2>(e)->~VisContainerInterface2(); });
    return i;
}

VisContainerPosition2* VPRun::newPosition(VisContainerInterface2* element, char const* containerName)
{
    return new (piece(sizeof(VisContainerPosition2))) VisContainerPosition2(element, containerName);
}

VisDrawingTrafo* VPRun::newTrafo(VisDrawing& drawing)
{
    // The link is followed by the pointer to the transformation and then,
    // when the drawing makes it in place, its piece; one that has no such
    // piece is made by the drawing on the heap and deleted with the run.
    struct Made {
        VisDrawingTrafo* trafo;
    };
    constexpr std::size_t head = alignedForAny(sizeof(Made));
    std::size_t const bytes = drawing.drawingTrafoBytes();
    Destroyed* d = linkedPiece(head + bytes);
    if (bytes == 0) {
        std::unique_ptr<VisDrawingTrafo> own = drawing.getDrawingTrafo();
        new (after<void>(d)) Made{own.get()};
        link(d, [](Destroyed* e) { delete after<Made>(e)->trafo; });
        return own.release();
    }
    VisDrawingTrafo* t = drawing.makeDrawingTrafo(static_cast<char*>(after<void>(d)) + head);
    new (after<void>(d)) Made{t};
    link(d, [](Destroyed* e) { after<Made>(e)->trafo->~VisDrawingTrafo(); });
    return t;
}
