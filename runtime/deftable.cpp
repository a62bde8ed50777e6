// The definition table's core: keys and property elements from the table's
// own obstack, the ordered search and insertion, the copy of a key, and
// snapshots of the storage.
#include "runtime/deftable.h"

#include "runtime/message.h"
#include "runtime/obstack_save.h"

#include <cassert>
#include <cstdlib>
#include <obstack.h>

struct obstack DeftblObstack;

namespace {

bool tableBegun = false;
// The report for a chunk that cannot be had, set by the allocating operation.
char const* failureText = "NewKey: memory exhausted";

void* tableChunkAlloc(long size)
{
    void* p = size > 0 ? std::malloc(static_cast<std::size_t>(size)) : nullptr;
    if (!p)
        message(DEADLY, failureText, 0, nullptr);
    return p;
}

void tableChunkFree(void* p)
{
    std::free(p);
}

void* allocate(std::size_t size, char const* onFailure)
{
    failureText = onFailure;
    if (!tableBegun) {
        obstack_specify_allocation(&DeftblObstack, 4072, 8, tableChunkAlloc, tableChunkFree);
        tableBegun = true;
    }
    return obstack_alloc(&DeftblObstack, size);
}

}  // namespace

DefTableKey NewKey()
{
    char const* text = "NewKey: memory exhausted";
    PropList* key = ::new (allocate(sizeof(PropList), text)) PropList{nullptr};
    key->List = ::new (allocate(sizeof(PropElt), text)) PropElt{nullptr, 0};
    return key;
}

int find(DefTableKey key, int p, PropElt** r, unsigned int add)
{
    assert(p > 0 && "selectors start at 1");
    assert((add == 0 || add >= sizeof(PropElt)) && "an element begins with a PropElt");
    if (!key)
        return 0;
    PropElt** link = &key->List;  // the key stands as the first predecessor
    PropElt* e = key->List;
    while (e->selector > p) {
        link = &e->next;
        e = e->next;
    }
    if (e->selector == p) {
        *r = e;
        return 1;
    }
    if (add) {
        PropElt* n = ::new (allocate(add, "find: malloc failure")) PropElt{e, p};
        *link = n;
        *r = n;
    } else {
        *r = e;
    }
    return 0;
}

void Enlargeint(int _property, DefTableKey key, int x)
{
    intElt* e = PropertyAccess<int>::element(_property, key, 0);
    if (e && e->PropVal < x)
        e->PropVal = x;
}

DefTableKey CloneKey(DefTableKey key)
{
    if (!key)
        return nullptr;
    DefTableKey copy = NewKey();
    for (PropElt* e = key->List; e->selector != 0; e = e->next) {
        switch (selectorType(e->selector)) {
        case IntProperty:
            Resetint(e->selector, copy, static_cast<intElt*>(e)->PropVal);
            break;
        case ZATNodeProperty:
            ResetZATNode(e->selector, copy, static_cast<ZATNodeElt*>(e)->PropVal);
            break;
        case VLRegionPtrProperty:
            ResetVLRegionPtr(e->selector, copy, static_cast<VLRegionPtrElt*>(e)->PropVal);
            break;
        case NoProperty:
            break;
        }
    }
    return copy;
}

void* SaveModuleDeftbl()
{
    // An empty object marks the top: restoring frees what came after it.
    void* top = allocate(0, "NewKey: memory exhausted");
    return SaveObstack(&DeftblObstack, top);
}

void RestoreModuleDeftbl(void* snapshot)
{
    RestoreObstack(&DeftblObstack, snapshot);
}

void* SaveModuleVekgen()
{
    return nullptr;
}

void RestoreModuleVekgen(void*) {}
