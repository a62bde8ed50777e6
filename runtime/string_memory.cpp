// The string memory and its table, concatenation, dump and snapshots.
#include "runtime/string_memory.h"

#include "runtime/obstack_save.h"
#include "runtime/obstack_strings.h"

#include <cassert>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <obstack.h>
#include <vector>

// Stores texts in an obstack and numbers them by their place in a table of pointers. CatStrStr
// leaves its result here, and stostr recognises that pointer and enters it in the table without a
// second copy. A snapshot covers the obstack, the table and this pointer together, because the
// table entries point into the obstack and must be restored along with it.
char* CsmStrPtr = nullptr;

namespace {

struct obstack Csm_obstk;
bool memoryBegun = false;
// Made on first use, so that static initialisation may already store texts.
std::vector<char const*>& table()
{
    static auto* strings = new std::vector<char const*>;
    return *strings;
}

void* memoryChunkAlloc(long size) { return std::malloc(static_cast<std::size_t>(size)); }
void memoryChunkFree(void* p) { std::free(p); }

struct obstack* space()
{
    // Begun on first use and only once, since beginning again would drop the chunks already held.
    // The zeros select the default chunk size and alignment.
    if (!memoryBegun) {
        obstack_specify_allocation(&Csm_obstk, 0, 0, memoryChunkAlloc, memoryChunkFree);
        memoryBegun = true;
    }
    return &Csm_obstk;
}

struct CsmSnapshot {
    void* memory;
    std::vector<char const*> table;
    char* last;
};

// Snapshots live for the rest of the process.
std::deque<CsmSnapshot>& snapshots()
{
    // A deque keeps its elements in place as it grows, so the addresses given out by SaveModuleCsm
    // stay valid.
    static auto* all = new std::deque<CsmSnapshot>;
    return *all;
}

}  // namespace

// Returns the index of the new entry. Equal texts are not merged, so each call adds an entry; a
// null s is stored as an empty text. For the last concatenation len is not used.
int stostr(char const* s, int len)
{
    assert(len >= 0);
    assert(table().size() < static_cast<std::size_t>(INT_MAX));
    if (s && s == CsmStrPtr)
        table().push_back(CsmStrPtr);
    else
        table().push_back(static_cast<char*>(obstack_copy0(space(), s ? s : "", s ? len : 0)));
    return static_cast<int>(table().size() - 1);
}

// An index outside the table, negative ones included, gives null.
char const* StringTable(int i)
{
    return i >= 0 && static_cast<std::size_t>(i) < table().size() ? table()[static_cast<std::size_t>(i)] : nullptr;
}

char* CatStrStr(char const* a, char const* b)
{
    obstack_strgrow(space(), a);
    CsmStrPtr = obstack_strcpy(space(), b);
    return CsmStrPtr;
}

int IndCatStrStr(char const* a, char const* b)
{
    char* text = CatStrStr(a, b);
    // text equals CsmStrPtr here, so stostr takes it over without copying.
    return stostr(text, static_cast<int>(std::strlen(text)));
}

void dmpstr(FILE* f)
{
    if (table().empty()) {
        std::fputs("\n String Table is empty", f);
    } else {
        std::fputs("\n String Table Contents-\n", f);
        for (char const* s : table()) {
            std::fputs(" \"", f);
            prtstcon(f, s);
            std::fputs("\"\n", f);
        }
    }
    std::fputs("\n\n", f);
}

void prtstcon(FILE* f, char const* s)
{
    for (; *s; ++s) {
        // Unsigned, so that bytes from 128 up do not count as control characters; they are written
        // unchanged.
        unsigned char c = static_cast<unsigned char>(*s);
        switch (c) {
        case '\\': std::fputs("\\\\", f); break;
        case '"': std::fputs("\\\"", f); break;
        case '\n': std::fputs("\\n", f); break;
        case '\t': std::fputs("\\t", f); break;
        case '\b': std::fputs("\\b", f); break;
        case '\r': std::fputs("\\r", f); break;
        case '\f': std::fputs("\\f", f); break;
        default:
            // Three octal digits keep a digit that follows from joining the escape: byte 1 before
            // '7' is written as \0017.
            if (c < 32)
                std::fprintf(f, "\\%03o", c);
            else if (c == 127)
                std::fprintf(f, "\\%3o", c);
            else
                std::fputc(c, f);
        }
    }
}

void* SaveModuleCsm()
{
    struct obstack* obs = space();
    // The empty object marks the current top of the obstack for SaveObstack.
    void* top = obstack_alloc(obs, 0);
    snapshots().push_back(CsmSnapshot{SaveObstack(obs, top), table(), CsmStrPtr});
    return &snapshots().back();
}

void RestoreModuleCsm(void* snapshot)
{
    auto* s = static_cast<CsmSnapshot*>(snapshot);
    RestoreObstack(space(), s->memory);
    // Copies the table, leaving the snapshot's own intact. Entries added since the save vanish,
    // and their indexes are given out again.
    table() = s->table;
    CsmStrPtr = s->last;
}
