// Pieces cut in place from blocks of an obstack: the front of the current
// block is handed out inline; a new block is taken when the rest is too
// small, and a piece larger than a quarter of a block is a block of its own
// and leaves the current block as it is. Freeing the obstack back to its
// start must reset() the cutter. The view-tree store and the pattern store
// cut their nodes so; with obstack_alloc per node in both instead, the
// generator at 1 000 pages takes 248.8M -> 253.0M instructions plain
// (+1.7 %), 553.6M -> 566.5M with data (+2.3 %), the root view +0.2 %.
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
