// Pieces cut in place from blocks of an obstack: the front of the current
// block is handed out inline; a new block is taken when the rest is too
// small, and a piece larger than a quarter of a block is a block of its own
// and leaves the current block as it is. Freeing the obstack back to its
// start must reset() the cutter. The view-tree store and the pattern store
// cut their nodes so; with obstack_alloc per node in both instead (the
// same alignment), in instructions against the floor of the same work, the
// generator at 1 000 pages goes from 1.850 to 1.923 times its floor plain
// and from 2.245 to 2.347 with data, the root view at 1 000 pages from
// 1.412 to 1.421.
#ifndef WEBVL_RUNTIME_OBSTACK_BLOCKS_H
#define WEBVL_RUNTIME_OBSTACK_BLOCKS_H

#include <cstddef>

struct obstack;

// size rounded up to a multiple of the alignment of any value.
constexpr std::size_t alignedForAny(std::size_t size)
{
    constexpr std::size_t align = alignof(std::max_align_t);
    return (size + align - 1) & ~(align - 1);
}

struct ObstackBlocks {
    char* next = nullptr;
    char* end = nullptr;

    // n bytes (a multiple of the alignment) from the current block when it
    // has room; null when it has not (then the caller takes a new one).
    void* cut(std::size_t n)
    {
        if (static_cast<std::size_t>(end - next) < n)
            return nullptr;
        void* p = next;
        next += n;
        return p;
    }
    // n bytes from a new block of block bytes of o, or a block of their own.
    void* cutFromNew(obstack* o, std::size_t n, std::size_t block);
    void reset() { next = end = nullptr; }
};

#endif
