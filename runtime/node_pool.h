// An allocator for the nodes of node-based containers (maps, sets, lists,
// hash tables) and for the overlap solver's entries, which a view run makes
// and drops in great numbers: a node freed goes on a free list of its size
// and is handed out again, and new nodes are cut from blocks, so that the
// containers of a run reuse the memory of the run before, packed, instead
// of scattered heap blocks and fresh pages.
// The pool keeps what the largest run needed. Arrays (hash buckets) come
// from the heap as usual. For the one thread that runs views.
//
// It buys the second run's fresh pages and instructions: on it
// BM_RootViewAgainstItsCalls/1000 has second_run_faults 0 and 679.7 M
// instructions, 1.165 times its floor (bench/instructions.sh); on the
// standard std::pmr::unsynchronized_pool_resource 32 and 697.4 M (1.195,
// +2.6%), as that hands out the untouched rest of its newest chunk before
// the nodes freed in older ones (on it the test
// AContainerReusesTheNodesOfTheOneBefore finds 380 of 500 nodes reused).
// With WEBVL_PLAIN_ALLOC it is the plain allocator (with the run chunks
// plain too: 201 second-run faults, 80 per run; see runtime/chunk_pool.h).
#ifndef WEBVL_RUNTIME_NODE_POOL_H
#define WEBVL_RUNTIME_NODE_POOL_H

#include <cstddef>
#include <memory>
#include <new>

#if WEBVL_PLAIN_ALLOC

template <class T>
using NodePoolAllocator = std::allocator<T>;

#else

namespace node_pool {

// The free nodes of one size and alignment, and the block they are cut from.
template <std::size_t Size, std::size_t Align>
class Pool {
public:
    static void* take()
    {
        if (Free* f = freeList) {
            freeList = f->next;
            return f;
        }
        if (left == 0) {
            // Blocks are never freed: they hold the nodes of later runs. Each
            // begins with the link to the block before, so that all stay
            // reachable from here (the leak checker sees them in use).
            auto* b = static_cast<Block*>(::operator new(kHead + kPerBlock * Size));
            b->before = blocks;
            blocks = b;
            cut = reinterpret_cast<char*>(b) + kHead;
            left = kPerBlock;
        }
        --left;
        return cut + left * Size;
    }

    static void give(void* p)
    {
        auto* f = static_cast<Free*>(p);
        f->next = freeList;
        freeList = f;
    }

private:
    struct Free {
        Free* next;
    };
    struct Block {
        Block* before;
    };
    // The link's room at a block's head, keeping the nodes aligned.
    static constexpr std::size_t kHead = alignof(std::max_align_t);
    static_assert(Size >= sizeof(Free) && Size % Align == 0, "a node holds the free-list link");
    static_assert(Align <= alignof(std::max_align_t), "blocks have the heap's alignment");
    static constexpr std::size_t kPerBlock = 4096 / Size > 16 ? 4096 / Size : 16;

    static inline Free* freeList = nullptr;
    static inline Block* blocks = nullptr;
    static inline char* cut = nullptr;
    static inline std::size_t left = 0;
};

// The alignment of a node of T: at least a link's.
template <class T>
constexpr std::size_t nodeAlign()
{
    return alignof(T) > alignof(void*) ? alignof(T) : alignof(void*);
}

// The node size of T: at least a link, a whole number of alignments.
template <class T>
constexpr std::size_t nodeSize()
{
    std::size_t const s = sizeof(T) > sizeof(void*) ? sizeof(T) : sizeof(void*);
    return (s + nodeAlign<T>() - 1) / nodeAlign<T>() * nodeAlign<T>();
}

}  // namespace node_pool

template <class T>
struct NodePoolAllocator {
    using value_type = T;

    NodePoolAllocator() = default;
    template <class U>
    NodePoolAllocator(NodePoolAllocator<U> const&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        if (n == 1)
            return static_cast<T*>(Pool::take());
        return std::allocator<T>().allocate(n);
    }

    void deallocate(T* p, std::size_t n) noexcept
    {
        if (n == 1)
            Pool::give(p);
        else
            std::allocator<T>().deallocate(p, n);
    }

    template <class U>
    bool operator==(NodePoolAllocator<U> const&) const noexcept
    {
        return true;
    }
    template <class U>
    bool operator!=(NodePoolAllocator<U> const&) const noexcept
    {
        return false;
    }

private:
    using Pool = node_pool::Pool<node_pool::nodeSize<T>(), node_pool::nodeAlign<T>()>;
};

#endif

#endif
