// Chunks for the obstacks whose contents live for one view run (the node
// store, the run's list cells): a chunk the obstack frees is kept and
// handed out again, so that each run reuses the memory of the runs before
// it instead of the heap giving it back to the system and the next run
// touching fresh pages. The pool keeps what the largest run needed.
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

// Begins obs on chunks of the pool. A chunk that cannot be had calls
// failure (which lives as long as obs), or with none the obstack's own
// handler (obstack_alloc_failed_handler).
void beginRunObstack(struct obstack* obs, RunChunkFailure const* failure);

#endif
