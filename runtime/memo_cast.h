// dynamic_cast<T*> with a memo of its outcomes. The outcome of a cast
// depends only on the most-derived class of the object and on the base
// subobject the pointer designates (its offset from the start of the
// object): the same pair always gives the same offset to the T part, or
// always fails. The memo keeps that outcome per pair, so the walk over the
// class hierarchy (costly for the element classes with their chains of
// virtual bases) runs once per class and not on every cast.
//
// What it buys, against a plain dynamic_cast in its place (instructions,
// bench/instructions.sh 'BM_CodeGenSite/1000/[01]/|AgainstItsCalls/1000/'):
// the generator 7% fewer (BM_CodeGenSite/1000/0/ 311.7 M -> 290.6 M,
// /1000/1/ 721.0 M -> 668.2 M), the root view 0.8% (679.7 M -> 674.4 M),
// the page view 0.7% (1148.7 M -> 1141.2 M).
//
// For objects whose construction has ended and whose destruction has not
// begun: inside a constructor or destructor the object has the dynamic
// class being built, laid out as part of a larger object.
#ifndef WEBVL_RUNTIME_MEMO_CAST_H
#define WEBVL_RUNTIME_MEMO_CAST_H

#include <cstddef>
#include <cstdint>
#include <new>
#include <typeinfo>

namespace memo_cast {

struct Outcome {
    std::type_info const* type;  // most-derived class; null for an empty slot
    std::ptrdiff_t base;         // offset of *p in the whole object
    std::ptrdiff_t delta;        // offset from *p to the T part
    bool found;
};

// The memo of casts to T from B: SLOTS slots by the address of the
// type_info; a clash only costs a walk.
constexpr std::size_t SLOTS = 64;
template <class T, class B>
inline Outcome memo[SLOTS];

// The walk, out of line: it runs once per class.
template <class T, class B>
[[gnu::noinline]] T* walk(B* p, Outcome& o, std::type_info const* type, std::ptrdiff_t base)
{
    T* result = dynamic_cast<T*>(p);
    o = Outcome{type, base, result ? reinterpret_cast<char const*>(result) - reinterpret_cast<char const*>(p) : 0,
                result != nullptr};
    return result;
}

}  // namespace memo_cast

template <class T, class B>
inline T* memoDynamicCast(B* p)
{
    if (!p)
        return nullptr;
    std::type_info const* type = &typeid(*p);
    auto const* self = reinterpret_cast<char const*>(p);
    std::ptrdiff_t const base = self - static_cast<char const*>(dynamic_cast<void const*>(p));
    memo_cast::Outcome& o = memo_cast::memo<T, B>[(reinterpret_cast<std::uintptr_t>(type) >> 4) % memo_cast::SLOTS];
    if (o.type == type && o.base == base)
        return o.found ? std::launder(reinterpret_cast<T*>(const_cast<char*>(self) + o.delta)) : nullptr;
    return memo_cast::walk<T>(p, o, type, base);
}

#endif
