// The pools of run chunks: each store's freed chunks on its own list, each
// with its size in a header in front of what the obstack sees.
#include "runtime/chunk_pool.h"

#include <obstack.h>

#include <cstdlib>

namespace {

struct alignas(16) Header {
    std::size_t size;  // bytes after the header
    Header* next;      // in the free list
};

// The obstack's chunk functions, of the very types it calls them through.
_obstack_chunk* allocate(void* store, long size)
{
    auto* chunks = static_cast<RunChunks*>(store);
    auto const wanted = static_cast<std::size_t>(size > 0 ? size : 0);
    // Nearly every chunk has the standard size: the first free one fits.
    // An obstack frees its chunks from the last, so the first free one is
    // the one the store took first.
    auto* first = static_cast<Header*>(chunks->freeChunks);
    if (first && first->size >= wanted) {
        chunks->freeChunks = first->next;
        return reinterpret_cast<_obstack_chunk*>(first + 1);
    }
    auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + wanted));
    if (!h) {
        if (RunChunkFailure const* f = chunks->failure)
            f->fail(f->arg);
        return nullptr;
    }
    h->size = wanted;
    return reinterpret_cast<_obstack_chunk*>(h + 1);
}

void release(void* store, _obstack_chunk* chunk)
{
    Header* h = reinterpret_cast<Header*>(chunk) - 1;
#if WEBVL_PLAIN_ALLOC
    (void)store;
    std::free(h);
#else
    auto* chunks = static_cast<RunChunks*>(store);
    h->next = static_cast<Header*>(chunks->freeChunks);
    chunks->freeChunks = h;
#endif
}

}  // namespace

void beginRunObstack(struct obstack* obs, RunChunks* chunks)
{
    obstack_specify_allocation_with_arg(obs, kRunChunkSize - sizeof(Header), 0, allocate, release, chunks);
}
