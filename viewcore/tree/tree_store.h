// The view-tree node store: one obstack that holds every node of every
// view, released as a whole when the next view run begins. Nodes are never
// freed one by one; the value-typed fields of the nodes of a discarded tree
// are destroyed when the store is released, so their Tcl objects go back.
#ifndef WEBVL_VIEWCORE_TREE_STORE_H
#define WEBVL_VIEWCORE_TREE_STORE_H

#include "runtime/node_ptr.h"
#include "runtime/obstack_blocks.h"

#include <cstddef>
#include <new>
#include <type_traits>
#include <vector>

namespace vt {

// The store's current block, which nodes are cut from; the next block is
// taken when it is too small.
extern ObstackBlocks nodeBlocks;
extern std::size_t nodeBytes;
// size bytes (a multiple of the alignment) from a new block, or a block of
// their own when they are large; begins the store when it has not begun.
void* allocNodeBlock(std::size_t size);

}  // namespace vt

// The head of every node: the number of the rule that made it.
struct NODEPTR_struct {
    int _prod;

    // Every node type is allocated from the store, aligned for a pointer:
    // nodes hold pointers, numbers and value objects, and a node of three
    // words takes three, not four.
    static constexpr std::size_t ALIGN = alignof(void*);
    static void* operator new(std::size_t size)
    {
        std::size_t const n = (size + ALIGN - 1) & ~(ALIGN - 1);
        vt::nodeBytes += size;
        if (void* p = vt::nodeBlocks.cut(n))
            return p;
        return vt::allocNodeBlock(n);
    }
    static void operator delete(void*) noexcept {}
};

// Begins the store (first view run of the process).
void InitTree();
// Releases every node made since the store began or was last released.
void FreeTree();

namespace vt {

// True once InitTree has run.
bool treeStoreBegun();
// Bytes taken by the nodes of the current tree (for measurements).
std::size_t treeStoreBytes();

// The nodes whose destructors run when the store is released, in the
// order made (they run in reverse).
struct NodeDestructor {
    void* node;
    void (*destroy)(void*);
};
extern std::vector<NodeDestructor> nodeDestructors;

// Makes sure the destructor of a node runs when the store is released;
// inline, as every node with a value field calls it.
inline void registerNodeDestructor(void* node, void (*destroy)(void*)) { nodeDestructors.push_back({node, destroy}); }

// A node of type T made by rule `rule`: allocated from the store, its
// value-typed fields default-constructed, its plain fields zeroed.
template <class T>
T* newNode(int rule)
{
    static_assert(std::is_base_of<NODEPTR_struct, T>::value, "not a node type");
    static_assert(alignof(T) <= NODEPTR_struct::ALIGN, "the store aligns for a pointer");
    T* n = new T();
    n->_prod = rule;
    if (!std::is_trivially_destructible<T>::value)
        registerNodeDestructor(n, [](void* p) { static_cast<T*>(p)->~T(); });
    return n;
}

}  // namespace vt

#endif
