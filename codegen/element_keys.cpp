// The element-key table: linear probing from a multiplicative hash of the
// address, doubled when half full.
#include "codegen/element_keys.h"

namespace cg {

ElementKeys& ElementKeys::forNewRun()
{
    static auto* table = new ElementKeys;
    // Outdates all earlier slots at once; the first run is 1, since 0 marks a slot never used.
    ++table->run;
    table->used = 0;
    return *table;
}

ElementKeys::Slot* ElementKeys::probe(Tclinter_Object const* element)
{
    std::size_t const mask = slots.size() - 1;
    auto const a = reinterpret_cast<std::uintptr_t>(element);
    std::size_t i = static_cast<std::size_t>((a >> 3) * 0x9E3779B97F4A7C15ull >> 20) & mask;
    // A slot of an older run counts as free, and at least half are free, so the loop ends.
    while (slots[i].run == run && slots[i].element != element)
        i = (i + 1) & mask;
    return &slots[i];
}

bool ElementKeys::find(Tclinter_Object const* element, DefTableKey& key)
{
    // With no slots, probe's mask would wrap around and index past the empty vector.
    if (slots.empty())
        return false;
    Slot const* s = probe(element);
    if (s->run != run)
        return false;
    key = s->key;
    return true;
}

void ElementKeys::insert(Tclinter_Object const* element, DefTableKey key)
{
    // Checked before probing, since growing moves the slots: of 1024, the 513th key doubles them.
    if ((used + 1) * 2 > slots.size())
        grow();
    *probe(element) = Slot{element, key, run};
    ++used;
}

void ElementKeys::grow()
{
    std::vector<Slot> old(slots.empty() ? 1024 : slots.size() * 2);
    old.swap(slots);
    // Stale entries are dropped; the rest are placed anew under the larger mask, leaving used
    // unchanged.
    for (Slot const& s : old)
        if (s.run == run)
            *probe(s.element) = s;
}

}  // namespace cg
