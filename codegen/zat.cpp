// The pattern store, the empty node, ZATProcess and the nine basic patterns,
// with the once-per-printing guard that keeps generated functions unique.
#include "codegen/zat.h"

#include "codegen/zat_output.h"

#include <cassert>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <obstack.h>
#include <string_view>
#include <vector>

#define obstack_chunk_alloc std::malloc
#define obstack_chunk_free std::free

ZatFilePtr f = nullptr;

namespace {

struct obstack _ZATObstack;
void* _ZATFirstObj = nullptr;

void printNothing(_SZAT0*) {}

// The keys met in the current printing: an open-addressing table of views
// of the keys' texts, which live in the store as long as the nodes that
// print them. A printing empties it by taking the next generation, so
// neither meeting a key nor emptying the table takes the heap (as an
// unordered_set, whose nodes each file made and freed, a key met cost 151
// instructions at 10 000 pages with data, 15.2M of 1 365.6M); its room
// goes with the store.
class OnceKeys {
public:
    // Whether the key is met for the first time in this printing.
    bool insert(std::string_view key)
    {
        if (2 * (used_ + 1) > slots_.size())
            grow();
        std::size_t const mask = slots_.size() - 1;
        for (std::size_t i = std::hash<std::string_view>{}(key) & mask;; i = (i + 1) & mask) {
            Slot& s = slots_[i];
            if (s.generation != generation_) {
                s = {key, generation_};
                ++used_;
                return true;
            }
            if (s.key.size() == key.size() && (s.key.data() == key.data() || s.key == key))
                return false;
        }
    }
    // Every key forgotten: a new printing.
    void clear()
    {
        if (used_ == 0)
            return;
        used_ = 0;
        if (++generation_ == 0) {  // after 2^32 printings: every slot emptied once
            for (Slot& s : slots_)
                s.generation = 0;
            generation_ = 1;
        }
    }
    // Every key forgotten and the room freed.
    void release()
    {
        std::vector<Slot>().swap(slots_);
        used_ = 0;
    }

private:
    struct Slot {
        std::string_view key;
        std::uint32_t generation;  // the printing that met the key; empty in any other
    };
    // Twice the slots (at least 16), the keys of this printing placed again.
    void grow()
    {
        std::vector<Slot> old(slots_.empty() ? 16 : 2 * slots_.size(), Slot{{}, 0});
        old.swap(slots_);
        std::size_t const mask = slots_.size() - 1;
        for (Slot const& s : old) {
            if (s.generation != generation_)
                continue;
            std::size_t i = std::hash<std::string_view>{}(s.key) & mask;
            while (slots_[i].generation == generation_)
                i = (i + 1) & mask;
            slots_[i] = s;
        }
    }
    std::vector<Slot> slots_;  // a power of two of them, at most half in use
    std::size_t used_ = 0;
    std::uint32_t generation_ = 1;
};

OnceKeys& onceKeys()
{
    static OnceKeys keys;  // emptied, its room freed, with the store
    return keys;
}

struct _SZATString : _SZAT0 {
    char const* p1;
};
struct _SZATInt : _SZAT0 {
    int p1;
};
struct _SZATPair : _SZAT0 {
    _SZAT0* p1;
    _SZAT0* p2;
};
struct _SZATOnce : _SZAT0 {
    char const* p1;
    _SZAT0* p2;
    _SZAT0* p3;
};

}  // namespace

void _ZATPrText(_SZAT0* n)
{
    auto* t = static_cast<_SZATText*>(n);
    if (f->PrintText != &ZATTextPrintText) {
        f->PrintString(f, t->text);
        return;
    }
    ZATAppendKnown(*static_cast<ZatText*>(f->destinfo), t->text, t->size, t->ascii);
}

namespace {
void _PrZATNumb(_SZAT0* n) { f->PrintInt(f, static_cast<_SZATInt*>(n)->p1); }
void _PrZATCString(_SZAT0* n) { CZatOutstr(f, static_cast<_SZATString*>(n)->p1); }
void _PrZATCChar(_SZAT0* n) { CZatOutchar(f, static_cast<_SZATInt*>(n)->p1); }
void _PrZATPString(_SZAT0* n) { PZatOutstr(f, static_cast<_SZATString*>(n)->p1); }
void _PrZATId(_SZAT0* n) { ZatOutId(f, static_cast<_SZATInt*>(n)->p1); }

void _PrZATAddNL(_SZAT0* n)
{
    ZATPrint(static_cast<_SZATPair*>(n)->p1);
    f->PrintString(f, "\n");
}

void _PrZATSeq(_SZAT0* n)
{
    auto* s = static_cast<_SZATPair*>(n);
    ZATPrint(s->p1);
    ZATPrintTail(s->p2);
}

void _PrZATCommaSeq(_SZAT0* n)
{
    auto* s = static_cast<_SZATPair*>(n);
    ZATPrint(s->p1);
    if (s->p1 != _ZATNULL && s->p2 != _ZATNULL)
        f->PrintString(f, ", ");
    ZATPrintTail(s->p2);
}

void _PrZATOnce(_SZAT0* n)
{
    auto* o = static_cast<_SZATOnce*>(n);
    ZATPrintTail(onceKeys().insert(o->p1) ? o->p2 : o->p3);
}

template <class R>
R* node(void (*print)(_SZAT0*))
{
    static_assert(alignof(R) <= ZAT_ALIGN, "the store aligns for a pointer");
    auto* n = static_cast<R*>(MALLOC(sizeof(R)));
    n->_print = print;
    return n;
}

_SZAT0* textNode(void (*print)(_SZAT0*), char const* text)
{
    auto* n = node<_SZATString>(print);
    n->p1 = text;
    return n;
}

_SZAT0* intNode(void (*print)(_SZAT0*), int v)
{
    auto* n = node<_SZATInt>(print);
    n->p1 = v;
    return n;
}

_SZAT0* pairNode(void (*print)(_SZAT0*), _SZAT0* p1, _SZAT0* p2)
{
    auto* n = node<_SZATPair>(print);
    n->p1 = p1;
    n->p2 = p2;
    return n;
}

char numberBuffer[40];

}  // namespace

_SZAT0 _szatNULL = {&printNothing};

namespace {

_SZATText emptyText = {{&printNothing}, "", 0, true};

}  // namespace

_SZAT0* ZATKnownText(char const* text, std::size_t n, bool ascii)
{
    if (n == 0)
        return &emptyText;
    auto* t = node<_SZATText>(&_ZATPrText);
    t->text = text;
    t->size = n;
    t->ascii = ascii;
    return t;
}

_SZAT0* ZATText(char const* text, std::size_t n) { return ZATKnownText(text, n, asciiOnly(text, n)); }

_SZAT0* _zatTail = nullptr;

void _ZATPrintTails()
{
    do {
        _SZAT0* p = _zatTail;
        _zatTail = nullptr;
        p->_print(p);
    } while (_zatTail);
}

void _ZATInit()
{
    if (_ZATFirstObj)
        return;
    // Chunks of 64 KiB: a site's nodes are many and small.
    obstack_begin(&_ZATObstack, 64 * 1024 - 64);
    _ZATFirstObj = obstack_alloc(&_ZATObstack, 0);
}

ObstackBlocks _zatBlocks;

void* _ZATAllocBlock(std::size_t size)
{
    // Blocks of 16 KiB, three to a chunk.
    if (!_ZATFirstObj)
        _ZATInit();
    return _zatBlocks.cutFromNew(&_ZATObstack, size, 16 * 1024);
}

void ZATFree()
{
    onceKeys().release();  // their texts go with the store
    if (!_ZATFirstObj)
        return;
#if WEBVL_PLAIN_ALLOC
    obstack_free(&_ZATObstack, nullptr);
    _ZATFirstObj = nullptr;
#else
    obstack_free(&_ZATObstack, _ZATFirstObj);
    _ZATFirstObj = obstack_alloc(&_ZATObstack, 0);
#endif
    _zatBlocks.reset();
}

char* ZATStrdup(char const* text)
{
    std::size_t n = std::strlen(text);
    auto* copy = static_cast<char*>(MALLOC(static_cast<int>(n + 1)));
    std::memcpy(copy, text, n + 1);
    return copy;
}

_SZAT0* ZATProcess(ZatFile_s* sink, _SZAT0* root)
{
    f = sink;
    onceKeys().clear();
    if (root)
        ZATPrint(root);
    return root;
}

_SZAT0* ZATNumb(int number) { return intNode(&_PrZATNumb, number); }
_SZAT0* ZATCString(char const* text) { return textNode(&_PrZATCString, text); }
_SZAT0* ZATCChar(int character) { return intNode(&_PrZATCChar, character); }
_SZAT0* ZATPString(char const* text) { return textNode(&_PrZATPString, text); }
_SZAT0* ZATId(int identifier) { return intNode(&_PrZATId, identifier); }
_SZAT0* ZATAddNL(_SZAT0* p) { return pairNode(&_PrZATAddNL, p, _ZATNULL); }

_SZAT0* ZATSeq(_SZAT0* p1, _SZAT0* p2)
{
    if (p1 == _ZATNULL && p2 == _ZATNULL)
        return _ZATNULL;
    return pairNode(&_PrZATSeq, p1, p2);
}

_SZAT0* ZATCommaSeq(_SZAT0* p1, _SZAT0* p2)
{
    if (p1 == _ZATNULL && p2 == _ZATNULL)
        return _ZATNULL;
    return pairNode(&_PrZATCommaSeq, p1, p2);
}

_SZAT0* ZATOnce(char const* key, _SZAT0* body, _SZAT0* otherwise)
{
    char* folded = ZATStrdup(key);
    for (char* c = folded; *c; ++c)
        *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    auto* n = node<_SZATOnce>(&_PrZATOnce);
    n->p1 = folded;
    n->p2 = body;
    n->p3 = otherwise;
    return n;
}

_SZAT0* ZATOnceBody(_SZAT0* n)
{
    return n != _ZATNULL && n->_print == &_PrZATOnce ? static_cast<_SZATOnce*>(n)->p2 : n;
}

void _ZATPrintInt(ZatFilePtr sink, int v)
{
    std::snprintf(numberBuffer, sizeof numberBuffer, "%d", v);
    sink->PrintString(sink, numberBuffer);
}

void _ZATPrintLong(ZatFilePtr sink, long v)
{
    std::snprintf(numberBuffer, sizeof numberBuffer, "%ld", v);
    sink->PrintString(sink, numberBuffer);
}

void _ZATPrintDouble(ZatFilePtr sink, double v)
{
    std::snprintf(numberBuffer, sizeof numberBuffer, "%g", v);
    sink->PrintString(sink, numberBuffer);
}

void _ZATPrintChar(ZatFilePtr sink, char v)
{
    numberBuffer[0] = v;
    numberBuffer[1] = '\0';
    sink->PrintString(sink, numberBuffer);
}
