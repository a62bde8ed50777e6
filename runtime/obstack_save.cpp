// Snapshots of obstacks and data blocks: byte copies of the obstack header
// and of each chunk, restored in place.
#include "runtime/obstack_save.h"

#include <cassert>
#include <cstdlib>
#include <cstring>
#include <obstack.h>

namespace {

// Copies obstacks and data blocks into SaveSpace and later writes the bytes back to the addresses
// they came from, so pointers into them stay valid. SaveObstack records the header and the chunks;
// RestoreObstack first frees what was allocated after the mark, then overwrites both. A restore
// does not change the snapshot, so it can be repeated while the saved memory still exists.
struct obstack SaveSpace;
bool saveBegun = false;

void* saveChunk(long size) { return std::malloc(static_cast<std::size_t>(size)); }
void freeChunk(void* p) { std::free(p); }

void* keep(std::size_t size)
{
    if (!saveBegun) {
        // Zero for size and alignment selects the obstack defaults.
        obstack_specify_allocation(&SaveSpace, 0, 0, saveChunk, freeChunk);
        saveBegun = true;
    }
    return obstack_alloc(&SaveSpace, size);
}

struct ChunkCopy {
    struct _obstack_chunk* address;
    std::size_t size;
    char* bytes;
};

struct ObstackSnapshot {
    void* mark;
    struct obstack header;
    std::size_t count;
    ChunkCopy* chunks;  // newest first
};

struct DataSnapshot {
    void* address;
    unsigned int size;
    char* bytes;
};

// Measures from the chunk's own header to its limit, so a copy includes the prev and limit links.
std::size_t chunkSize(struct _obstack_chunk const* c)
{
    return static_cast<std::size_t>(c->limit - reinterpret_cast<char const*>(c));
}

// The size is compared too, as a chunk allocated later can reuse a freed address.
bool inObstack(struct obstack const* obs, ChunkCopy const& copy)
{
    for (struct _obstack_chunk* c = obs->chunk; c; c = c->prev)
        if (c == copy.address)
            return chunkSize(c) == copy.size;
    return false;
}

}  // namespace

void* SaveObstack(struct obstack* obs, void* mark)
{
    auto* s = static_cast<ObstackSnapshot*>(keep(sizeof(ObstackSnapshot)));
    s->mark = mark;
    std::memcpy(&s->header, obs, sizeof(struct obstack));
    s->count = 0;
    for (struct _obstack_chunk* c = obs->chunk; c; c = c->prev)
        ++s->count;
    s->chunks = static_cast<ChunkCopy*>(keep(s->count * sizeof(ChunkCopy)));
    std::size_t i = 0;
    for (struct _obstack_chunk* c = obs->chunk; c; c = c->prev, ++i) {
        std::size_t size = chunkSize(c);
        s->chunks[i].address = c;
        s->chunks[i].size = size;
        s->chunks[i].bytes = static_cast<char*>(keep(size));
        std::memcpy(s->chunks[i].bytes, c, size);
    }
    return s;
}

void RestoreObstack(struct obstack* obs, void* snapshot)
{
    auto* s = static_cast<ObstackSnapshot*>(snapshot);
    // Freeing comes before the header is copied back: chunks newer than the snapshot are reached
    // through the current header and would leak once it is overwritten.
    if (s->mark) {
        obstack_free(obs, s->mark);
    } else {
        struct _obstack_chunk* first = obs->chunk;
        while (first->prev)
            first = first->prev;
        // Leaves just the oldest chunk, so a snapshot without a mark suits only an obstack that
        // had one chunk when saved.
        obstack_free(obs, first->contents);
    }
    // The mark must not lie before the snapshot's newest chunk.
    for (std::size_t i = 0; i < s->count; ++i)
        assert(inObstack(obs, s->chunks[i]) && "snapshot chunks still belong to the obstack");
    std::memcpy(obs, &s->header, sizeof(struct obstack));
    for (std::size_t i = 0; i < s->count; ++i)
        std::memcpy(s->chunks[i].address, s->chunks[i].bytes, s->chunks[i].size);
}

void* SaveData(void* address, unsigned int size)
{
    auto* s = static_cast<DataSnapshot*>(keep(sizeof(DataSnapshot)));
    s->address = address;
    s->size = size;
    s->bytes = static_cast<char*>(keep(size));
    std::memcpy(s->bytes, address, size);
    return s;
}

// The block must still exist at the saved address, with at least the saved size.
void RestoreData(void* snapshot)
{
    auto* s = static_cast<DataSnapshot*>(snapshot);
    std::memcpy(s->address, s->bytes, s->size);
}
