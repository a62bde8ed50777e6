// The node store on a GNU obstack over the pool of run chunks, handed out
// in blocks that nodes are cut from, with the list of nodes whose fields own
// values that must be released with the tree.
#include "viewcore/tree/tree_store.h"

#include "runtime/chunk_pool.h"

#include <obstack.h>

#include <vector>

struct obstack TreeSpace;
void* _TreeBase = nullptr;

namespace {

bool storeBegun = false;
RunChunks treeChunks;

// The list of destructors keeps its room for the next tree, as the store
// keeps its chunks (bounded to 1 MiB, it cost the page view at 10 000
// components 9 to 176 fresh pages when it ran after another view,
// BM_ViewsInTurn/10000); with WEBVL_PLAIN_ALLOC it goes with the tree.
void destroyNodes()
{
    auto& list = vt::nodeDestructors;
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        it->destroy(it->node);
    list.clear();
#if WEBVL_PLAIN_ALLOC
    std::vector<vt::NodeDestructor>().swap(list);
#endif
    vt::nodeBytes = 0;
    vt::nodeBlocks.reset();
}

}  // namespace

namespace vt {

ObstackBlocks nodeBlocks;
std::size_t nodeBytes = 0;
std::vector<NodeDestructor> nodeDestructors;

void* allocNodeBlock(std::size_t size)
{
    // Blocks of nearly half a chunk, two to a chunk.
    if (!storeBegun)
        InitTree();
    return nodeBlocks.cutFromNew(&TreeSpace, size, kRunChunkSize / 2 - 256);
}

}  // namespace vt

void InitTree()
{
    if (storeBegun) {
        // A new beginning returns the earlier store to the heap.
        destroyNodes();
        obstack_free(&TreeSpace, nullptr);
    }
    // Chunks of the pool of run chunks: each tree reuses the memory of the one before.
    beginRunObstack(&TreeSpace, &treeChunks);
    storeBegun = true;
    _TreeBase = obstack_alloc(&TreeSpace, 0);
}

void FreeTree()
{
    if (!storeBegun) {
        InitTree();
        return;
    }
    destroyNodes();
#if WEBVL_PLAIN_ALLOC
    // Every chunk goes back, the first too; the store begins anew with the next tree.
    obstack_free(&TreeSpace, nullptr);
    storeBegun = false;
    _TreeBase = nullptr;
#else
    obstack_free(&TreeSpace, _TreeBase);
    _TreeBase = obstack_alloc(&TreeSpace, 0);
#endif
}

namespace vt {

bool treeStoreBegun() { return storeBegun; }

std::size_t treeStoreBytes() { return nodeBytes; }

}  // namespace vt
