// The pool of run chunks: freed chunks on a list, each with its size in a
// header in front of what the obstack sees.
#include "runtime/chunk_pool.h"

#include <obstack.h>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define VL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define VL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define VL_POISON(p, n) ((void)(p), (void)(n))
#define VL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {

struct alignas(16) Header {
    std::size_t size;  // bytes after the header
    Header* next;      // in the free list
};

Header* freeChunks = nullptr;

void* allocate(void* failure, long size)
{
    auto const wanted = static_cast<std::size_t>(size > 0 ? size : 0);
    // Nearly every chunk has the standard size: the first free one fits.
    if (freeChunks && freeChunks->size >= wanted) {
        Header* h = freeChunks;
        freeChunks = h->next;
        VL_UNPOISON(h + 1, h->size);
        return h + 1;
    }
    auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + wanted));
    if (!h) {
        if (auto const* f = static_cast<RunChunkFailure const*>(failure))
            f->fail(f->arg);
        return nullptr;
    }
    h->size = wanted;
    return h + 1;
}

void release(void*, void* chunk)
{
    Header* h = static_cast<Header*>(chunk) - 1;
    h->next = freeChunks;
    freeChunks = h;
    VL_POISON(chunk, h->size);  // the sanitizer build still finds a use of the tree or list before
}

}  // namespace

void beginRunObstack(struct obstack* obs, RunChunkFailure const* failure)
{
    obstack_specify_allocation_with_arg(obs, kRunChunkSize - sizeof(Header), 0, allocate, release,
                                        const_cast<RunChunkFailure*>(failure));
}
