// A set of object addresses with membership, insertion and removal in
// constant time at any size. An empty set allocates nothing and a set of
// one address keeps it inline, so the set costs one pointer in the objects
// that hold one.
//
// Larger sets are an open-addressing hash table (linear probing) of
// 512-byte blocks of the address space, each entry a block number and a
// bitmap of the 64 eight-byte places in the block. The eight blocks of a
// 4 KiB page have neighbouring home entries: objects made one after the
// other lie close together, so their entries share cache lines, and a
// model's objects need about one entry per 512 bytes of heap.
#ifndef WEBVL_RUNTIME_ADDRESS_SET_H
#define WEBVL_RUNTIME_ADDRESS_SET_H

#include "runtime/address_sanitizer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#if WEBVL_ASAN
#include <sanitizer/lsan_interface.h>
#endif

class AddressSet {
public:
    AddressSet() = default;
    AddressSet(AddressSet const&) = delete;
    AddressSet& operator=(AddressSet const&) = delete;
    ~AddressSet();

    // Any address may be asked, also one of no object.
    bool contains(void const* p) const;
    // p is the address of an object: aligned to 8 and not in the first
    // 512 bytes of the address space. False when it was there already.
    bool insert(void const* p);
    // False when p was not there.
    bool erase(void const* p);
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    // The addresses in ascending order.
    std::vector<void const*> sorted() const;

private:
    class Table;
    // 0: empty; an address (bit 0 clear): that address alone; bit 0 set:
    // the Table, once the set held two addresses.
    std::uintptr_t word = 0;

    bool isTable() const { return (word & 1) != 0; }
    Table* table() const { return reinterpret_cast<Table*>(word & ~std::uintptr_t(1)); }
};

// The set keeps no pointers that the leak checker of the sanitizer build
// can follow. A registry whose objects count as reachable while they live
// (as when a registry kept pointers to them) marks each one with this.
inline void markReachable(void const* p)
{
#if WEBVL_ASAN
    __lsan_ignore_object(p);
#else
    (void)p;
#endif
}

#endif
