// Values a visit offers to the nodes below it for as long as it runs: a
// pointer slot of the run context aimed at the offering node's value, and
// the nearest enclosing element of each element symbol with the handle of
// the nearest element of any. Each scope restores what it replaced.
#ifndef WEBVL_VIEWCORE_VT_SCOPE_H
#define WEBVL_VIEWCORE_VT_SCOPE_H

#include "runtime/vl_handle.h"

#include <array>

namespace vt {

// Aims slot at value while it lives.
template <class T>
class Offer {
public:
    Offer(T*& slot, T* value) : slot(slot), saved(slot) { slot = value; }
    ~Offer() { slot = saved; }
    Offer(Offer const&) = delete;
    Offer& operator=(Offer const&) = delete;

private:
    T*& slot;
    T* saved;
};

// Symbol codes of every view lie below this bound.
constexpr int kSymbolLimit = 2048;

// The part of a drawing view's run context that the element nodes fill.
struct Enclosing {
    // The model element (stored untyped) of the nearest enclosing node of
    // each element symbol; null outside one.
    std::array<void*, kSymbolLimit> enclosing{};
    // The handle of the nearest enclosing element node of any symbol.
    VLObjectPointer nearestId{static_cast<Tclinter_Object*>(nullptr)};
};

// Makes an element node the nearest of its symbol and the nearest element
// while it lives. Ctx has the members of Enclosing.
template <int Sym, class Ctx>
class Enclose {
    static_assert(Sym >= 0 && Sym < kSymbolLimit, "symbol code within the context's table");

public:
    Enclose(Ctx& c, void* element, VLObjectPointer const& id)
        : c(c), savedElement(c.enclosing[Sym]), savedId(c.nearestId)
    {
        c.enclosing[Sym] = element;
        c.nearestId = id;
    }
    ~Enclose()
    {
        c.enclosing[Sym] = savedElement;
        c.nearestId = savedId;
    }
    Enclose(Enclose const&) = delete;
    Enclose& operator=(Enclose const&) = delete;

private:
    Ctx& c;
    void* savedElement;
    VLObjectPointer savedId;
};

// The nearest enclosing element of symbol Sym, as its class ME.
template <class ME, int Sym, class Ctx>
ME* enclosing(Ctx const& c)
{
    static_assert(Sym >= 0 && Sym < kSymbolLimit, "symbol code within the context's table");
    return static_cast<ME*>(c.enclosing[Sym]);
}

}  // namespace vt

#endif
