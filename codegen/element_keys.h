// The run's element keys: an open-addressing table from an element's
// address to its definition-table key. One table serves every run and
// keeps its storage, so each run finds its slots in memory touched before;
// a run's entries are those stamped with its number, so emptying the
// table for a new run writes nothing.
#ifndef WEBVL_CODEGEN_ELEMENT_KEYS_H
#define WEBVL_CODEGEN_ELEMENT_KEYS_H

#include "runtime/deftable.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class Tclinter_Object;

namespace cg {

class ElementKeys {
public:
    // The table, emptied for a run that begins now.
    static ElementKeys& forNewRun();

    // Whether element has its key in this run, and which.
    bool find(Tclinter_Object const* element, DefTableKey& key);
    // Gives element, which has none, its key for this run.
    void insert(Tclinter_Object const* element, DefTableKey key);

private:
    struct Slot {
        Tclinter_Object const* element = nullptr;
        DefTableKey key = nullptr;
        std::uint64_t run = 0;  // the run that used it; 0: none
    };
    // element's slot, or the free slot where it would go.
    Slot* probe(Tclinter_Object const* element);
    void grow();

    std::vector<Slot> slots;  // a power of two of them, at most half in use
    std::size_t used = 0;     // by this run
    std::uint64_t run = 0;
};

}  // namespace cg

#endif
