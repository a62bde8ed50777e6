// Chunks for the obstacks whose contents live for one view run (the node
// store, the run's list cells, the layout records): a chunk the obstack
// frees is kept and handed out again, so that each run reuses the memory of
// the runs before it instead of the heap giving it back to the system and
// the next run touching fresh pages. Each store keeps its own chunks: they
// come back to it in the order it used them, each filled as far as in the
// run before, where with one list for all stores a store's part-filled last
// chunk went to another store that filled it on, touching fresh pages. A
// store keeps what its largest run needed.
//
// With the node pool (runtime/node_pool.h) it buys the repeated runs'
// fresh pages: BM_RootViewAgainstItsCalls/1000 takes 0 per run and 0 in
// its second run (second_run_faults), BM_StyleSheetAgainstItsCalls/1000 0
// and 0; with both plain (WEBVL_PLAIN_ALLOC, where a freed chunk goes back
// to the heap) 80 and 201, and 52 and 8. The root view's instructions go
// from 1.165 to 1.198 times its floor (bench/instructions.sh).
#ifndef WEBVL_RUNTIME_CHUNK_POOL_H
#define WEBVL_RUNTIME_CHUNK_POOL_H

#include <cstddef>

struct obstack;

// The chunk size of the run's obstacks.
constexpr std::size_t kRunChunkSize = 32 * 1024;

// What a chunk that cannot be had calls: fail(arg).
struct RunChunkFailure {
    void (*fail)(void*);
    void* arg;
};

// The chunks of one store (an obstack, or obstacks of one kind begun one
// after another): those it freed, and what a chunk that cannot be had
// calls, or with none the obstack's own handler
// (obstack_alloc_failed_handler). Lives as long as the store's obstacks.
struct RunChunks {
    RunChunkFailure const* failure = nullptr;
    void* freeChunks = nullptr;  // the pool's own
};

// Begins obs on chunks of the store's pool.
void beginRunObstack(struct obstack* obs, RunChunks* chunks);

#endif
