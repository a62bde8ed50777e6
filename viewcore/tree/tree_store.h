// The view-tree node store: one obstack that holds every node of every
// view, released as a whole when the next view run begins. Nodes are never
// freed one by one; the value-typed fields of the nodes of a discarded tree
// are destroyed when the store is released, so their Tcl objects go back.
#ifndef WEBVL_VIEWCORE_TREE_STORE_H
#define WEBVL_VIEWCORE_TREE_STORE_H

#include "runtime/node_ptr.h"

#include <cstddef>
#include <new>
#include <type_traits>

namespace vt {

// The unused rest of the store's current block, which nodes are taken from
// at the front; the next block is taken when it is too small.
extern char* nodeNext;
extern char* nodeEnd;
extern std::size_t nodeBytes;
// size bytes (a multiple of the alignment) from a new block, or a block of
// their own when they are large; begins the store when it has not begun.
void* allocNodeBlock(std::size_t size);

}  // namespace vt

// The head of every node: the number of the rule that made it.
struct NODEPTR_struct {
    int _prod;

    // Every node type is allocated from the store.
    static void* operator new(std::size_t size)
    {
        constexpr std::size_t align = alignof(std::max_align_t);
        std::size_t const n = (size + align - 1) & ~(align - 1);
        vt::nodeBytes += size;
        if (static_cast<std::size_t>(vt::nodeEnd - vt::nodeNext) < n)
            return vt::allocNodeBlock(n);
        void* p = vt::nodeNext;
        vt::nodeNext += n;
        return p;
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

// Makes sure the destructor of a node runs when the store is released.
void registerNodeDestructor(void* node, void (*destroy)(void*));

// A node of type T made by rule `rule`: allocated from the store, its
// value-typed fields default-constructed, its plain fields zeroed.
template <class T>
T* newNode(int rule)
{
    static_assert(std::is_base_of<NODEPTR_struct, T>::value, "not a node type");
    T* n = new T();
    n->_prod = rule;
    if (!std::is_trivially_destructible<T>::value)
        registerNodeDestructor(n, [](void* p) { static_cast<T*>(p)->~T(); });
    return n;
}

}  // namespace vt

#endif
