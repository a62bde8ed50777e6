// Storage and failure reports shared by the pointer-list instances.
#include "runtime/ptr_list.h"

#include "runtime/chunk_pool.h"
#include "runtime/message.h"

#include <cstdlib>
#include <cstring>
#include <deque>
#include <obstack.h>
#include <string>

namespace {

// The instance's name for the report of a chunk that cannot be had.
struct SpaceRecord {
    struct obstack obs;
    char const* name;
    RunChunkFailure failure;
    RunChunks chunks;
};

void noSpace(void* record)
{
    ptrListFail("no space for ", static_cast<SpaceRecord*>(record)->name, "");
}

}  // namespace

void* ptrListAllocate(PtrListSpace& space, char const* name, std::size_t size)
{
    if (!space.obs) {
        auto* record = static_cast<SpaceRecord*>(std::malloc(sizeof(SpaceRecord)));
        if (!record)
            ptrListFail("no space for ", name, "");
        record->name = name;
        record->failure = RunChunkFailure{noSpace, record};
        record->chunks = RunChunks{&record->failure, nullptr};
        // Chunks of the pool of run chunks: the cells of one run reuse those of the run before.
        beginRunObstack(&record->obs, &record->chunks);
        space.obs = &record->obs;
        space.base = obstack_alloc(space.obs, 0);
    }
    return obstack_alloc(space.obs, size);
}

void ptrListRelease(PtrListSpace& space)
{
    if (!space.obs)
        return;
#if WEBVL_PLAIN_ALLOC
    // Every chunk goes back, the first and the record too: the next cell begins anew.
    obstack_free(space.obs, nullptr);
    std::free(reinterpret_cast<SpaceRecord*>(space.obs));
    space.obs = nullptr;
    space.base = nullptr;
#else
    obstack_free(space.obs, space.base);
    space.base = obstack_alloc(space.obs, 0);
#endif
}

void ptrListFail(char const* prefix, char const* name, char const* suffix)
{
    // The report keeps the text: give it storage for the rest of the process.
    static std::string text;
    text = std::string(prefix) + name + suffix;
    message(DEADLY, text.c_str(), 0, nullptr);
    std::abort();  // not reached: a deadly report ends the process
}

char const* ptrListRefSuffix(char const* name)
{
    static auto* kept = new std::deque<std::string>;  // element addresses stay
    kept->push_back(std::string(": no ") + name + " ref");
    return kept->back().c_str();
}
