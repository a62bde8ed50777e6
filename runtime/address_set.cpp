// The address set: one inline address, else a table of 512-byte blocks with
// a bitmap of their eight-byte places.
#include "runtime/address_set.h"

#include <algorithm>
#include <cassert>
#include <functional>
#include <memory>

namespace {

constexpr unsigned placeShift = 3;        // places of 8 bytes
constexpr unsigned blockShift = 9;        // blocks of 512 bytes: 64 places
constexpr std::size_t blocksPerPage = 8;  // pages of 4 KiB
constexpr std::size_t minCapacity = 16;   // two runs of a page's eight entries

struct Entry {
    std::uintptr_t block;  // address >> blockShift; 0 for a free entry
    std::uint64_t places;  // bit i: the address (block << blockShift) + 8 i
};

// Objects are aligned to 8, and the first block of the address space is
// never mapped: its number 0 marks the free entries.
bool isObjectAddress(std::uintptr_t a)
{
    return (a & ((std::uintptr_t(1) << placeShift) - 1)) == 0 && (a >> blockShift) != 0;
}

std::uint64_t placeBit(std::uintptr_t a) { return std::uint64_t(1) << ((a >> placeShift) & 63); }

}  // namespace

class AddressSet::Table {
public:
    Table() { allocate(minCapacity); }

    bool contains(std::uintptr_t a) const
    {
        if (!isObjectAddress(a))
            return false;
        Entry const& e = entries[find(a >> blockShift)];
        return e.block == (a >> blockShift) && (e.places & placeBit(a)) != 0;
    }

    bool insert(std::uintptr_t a)
    {
        std::uintptr_t const block = a >> blockShift;
        std::size_t i = find(block);
        if (entries[i].block == block) {
            if (entries[i].places & placeBit(a))
                return false;
            entries[i].places |= placeBit(a);
        } else {
            // At most half the entries in use: probe runs stay short.
            if (2 * (used + 1) > capacity()) {
                grow();
                i = find(block);
            }
            entries[i] = Entry{block, placeBit(a)};
            ++used;
        }
        ++count;
        return true;
    }

    bool erase(std::uintptr_t a)
    {
        if (!isObjectAddress(a))
            return false;
        std::size_t const i = find(a >> blockShift);
        if (entries[i].block != (a >> blockShift) || !(entries[i].places & placeBit(a)))
            return false;
        entries[i].places &= ~placeBit(a);
        --count;
        if (entries[i].places == 0)
            removeEntry(i);
        return true;
    }

    std::size_t size() const { return count; }

    void collect(std::vector<void const*>& out) const
    {
        for (std::size_t i = 0; i < capacity(); ++i)
            for (std::uint64_t bits = entries[i].places; bits; bits &= bits - 1) {
                auto const place = static_cast<std::uintptr_t>(__builtin_ctzll(bits));
                out.push_back(reinterpret_cast<void const*>((entries[i].block << blockShift) +
                                                            (place << placeShift)));
            }
    }

private:
    std::unique_ptr<Entry[]> entries;
    std::size_t mask = 0;     // capacity - 1; the capacity is a power of 2
    unsigned pageShift = 64;  // 64 - log2(capacity / blocksPerPage)
    std::size_t used = 0;     // entries in use
    std::size_t count = 0;    // addresses

    std::size_t capacity() const { return mask + 1; }

    // Fibonacci hashing of the page picks a run of eight entries, the
    // block's place in its page the entry in the run.
    std::size_t home(std::uintptr_t block) const
    {
        std::uint64_t const page = block / blocksPerPage;
        auto const run = static_cast<std::size_t>((page * 0x9E3779B97F4A7C15ull) >> pageShift);
        return (run * blocksPerPage + block % blocksPerPage) & mask;
    }

    // The entry of block, or the free entry where it would go.
    std::size_t find(std::uintptr_t block) const
    {
        std::size_t i = home(block);
        while (entries[i].block != block && entries[i].block != 0)
            i = (i + 1) & mask;
        return i;
    }

    void allocate(std::size_t n)
    {
        entries.reset(new Entry[n]());
        mask = n - 1;
        pageShift = 64 - static_cast<unsigned>(__builtin_ctzll(n / blocksPerPage));
    }

    void grow()
    {
        std::unique_ptr<Entry[]> const old = std::move(entries);
        std::size_t const oldCapacity = capacity();
        allocate(2 * oldCapacity);
        for (std::size_t i = 0; i < oldCapacity; ++i)
            if (old[i].block != 0)
                entries[find(old[i].block)] = old[i];
    }

    // Frees entry i; the entries after it in its probe run that may not stay
    // behind the hole move up, so that every entry is still found from its
    // home without passing a free entry.
    void removeEntry(std::size_t i)
    {
        std::size_t hole = i;
        for (std::size_t j = (i + 1) & mask; entries[j].block != 0; j = (j + 1) & mask) {
            std::size_t const h = home(entries[j].block);
            bool const homeInGap = hole <= j ? (hole < h && h <= j) : (hole < h || h <= j);
            if (!homeInGap) {
                entries[hole] = entries[j];
                hole = j;
            }
        }
        entries[hole] = Entry{};
        --used;
    }
};

AddressSet::~AddressSet()
{
    if (isTable())
        delete table();
}

bool AddressSet::contains(void const* p) const
{
    auto const a = reinterpret_cast<std::uintptr_t>(p);
    if (isTable())
        return table()->contains(a);
    return word != 0 && word == a;
}

bool AddressSet::insert(void const* p)
{
    auto const a = reinterpret_cast<std::uintptr_t>(p);
    assert(isObjectAddress(a));
    if (isTable())
        return table()->insert(a);
    if (word == 0) {
        word = a;
        return true;
    }
    if (word == a)
        return false;
    auto* t = new Table;
    t->insert(word);
    t->insert(a);
    word = reinterpret_cast<std::uintptr_t>(t) | 1;
    return true;
}

bool AddressSet::erase(void const* p)
{
    auto const a = reinterpret_cast<std::uintptr_t>(p);
    if (isTable())
        return table()->erase(a);  // the table stays, also when it empties
    if (word == 0 || word != a)
        return false;
    word = 0;
    return true;
}

std::size_t AddressSet::size() const
{
    if (isTable())
        return table()->size();
    return word != 0 ? 1 : 0;
}

std::vector<void const*> AddressSet::sorted() const
{
    std::vector<void const*> result;
    if (isTable()) {
        result.reserve(table()->size());
        table()->collect(result);
        std::sort(result.begin(), result.end(), std::less<void const*>());
    } else if (word != 0) {
        result.push_back(reinterpret_cast<void const*>(word));
    }
    return result;
}
