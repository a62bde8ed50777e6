// The typed property accessors: one template over the value type, with the
// names of the int, ZATNode and VLRegionPtr families. Included by deftable.h.
#ifndef WEBVL_RUNTIME_PROPERTY_ACCESS_H
#define WEBVL_RUNTIME_PROPERTY_ACCESS_H

#include "runtime/deftable.h"

#include <cassert>
#include <new>

// A property element of value type T.
template <typename T>
struct PropEltOf : PropElt {
    T PropVal;
};

typedef PropEltOf<int> intElt;
typedef PropEltOf<ZATNode> ZATNodeElt;
typedef PropEltOf<VLRegionPtr> VLRegionPtrElt;

// The value type a selector holds; checked by the accessors, since reading
// a selector as another type would read beyond its element.
// Inline, so that the check of a constant selector folds away.
enum PropertyType { NoProperty, IntProperty, ZATNodeProperty, VLRegionPtrProperty };

inline constexpr PropertyType selectorTypes[] = {
    NoProperty,                                                    // 0: the terminator
    IntProperty,                                                   // 1
    ZATNodeProperty, ZATNodeProperty, ZATNodeProperty, ZATNodeProperty,  // 2-5
    ZATNodeProperty, ZATNodeProperty, ZATNodeProperty, ZATNodeProperty,  // 6-9
    ZATNodeProperty, ZATNodeProperty, ZATNodeProperty,             // 10-12
    IntProperty, IntProperty, IntProperty,                         // 13-15
    VLRegionPtrProperty,                                           // 16
};

constexpr PropertyType selectorType(int selector)
{
    int n = static_cast<int>(sizeof selectorTypes / sizeof selectorTypes[0]);
    return selector >= 0 && selector < n ? selectorTypes[selector] : NoProperty;
}

inline void checkSelectorType(int selector, PropertyType type)
{
    assert(selectorType(selector) == type && "selector holds another type");
    (void)selector;
    (void)type;
}

template <typename T> struct PropertyTypeOf;
template <> struct PropertyTypeOf<int> { static constexpr PropertyType value = IntProperty; };
template <> struct PropertyTypeOf<ZATNode> { static constexpr PropertyType value = ZATNodeProperty; };
template <> struct PropertyTypeOf<VLRegionPtr> { static constexpr PropertyType value = VLRegionPtrProperty; };

template <typename T>
struct PropertyAccess {
    typedef PropEltOf<T> Elt;

    // The property's value; deflt when key is null or lacks it.
    static T Get(int _property, DefTableKey key, T deflt)
    {
        checkSelectorType(_property, PropertyTypeOf<T>::value);
        PropElt* e = nullptr;
        return find(key, _property, &e, 0) ? static_cast<Elt*>(e)->PropVal : deflt;
    }

    // _replace when the property exists, else a new property holding _add;
    // true when the property was made by this call.
    static bool Set(int _property, DefTableKey key, T _add, T _replace)
    {
        checkSelectorType(_property, PropertyTypeOf<T>::value);
        if (!key)
            return false;
        PropElt* e = nullptr;
        if (find(key, _property, &e, sizeof(Elt))) {
            static_cast<Elt*>(e)->PropVal = _replace;
            return false;
        }
        created(e, _add);
        return true;
    }

    // Creates the property if needed and sets it to _val; true when it
    // was made by this call.
    static bool Reset(int _property, DefTableKey key, T _val)
    {
        return Set(_property, key, _val, _val);
    }

    // The element for key's property, created with initial if missing;
    // null for a null key.
    static Elt* element(int _property, DefTableKey key, T initial)
    {
        checkSelectorType(_property, PropertyTypeOf<T>::value);
        if (!key)
            return nullptr;
        PropElt* e = nullptr;
        if (find(key, _property, &e, sizeof(Elt)))
            return static_cast<Elt*>(e);
        return created(e, initial);
    }

private:
    // find linked raw storage of sizeof(Elt) bytes: make it a typed element.
    static Elt* created(PropElt* e, T value)
    {
        PropElt links = *e;
        return ::new (static_cast<void*>(e)) Elt{links, value};
    }
};

inline constexpr auto& Getint = PropertyAccess<int>::Get;
inline constexpr auto& Setint = PropertyAccess<int>::Set;
inline constexpr auto& Resetint = PropertyAccess<int>::Reset;
inline constexpr auto& GetZATNode = PropertyAccess<ZATNode>::Get;
inline constexpr auto& SetZATNode = PropertyAccess<ZATNode>::Set;
inline constexpr auto& ResetZATNode = PropertyAccess<ZATNode>::Reset;
inline constexpr auto& GetVLRegionPtr = PropertyAccess<VLRegionPtr>::Get;
inline constexpr auto& SetVLRegionPtr = PropertyAccess<VLRegionPtr>::Set;
inline constexpr auto& ResetVLRegionPtr = PropertyAccess<VLRegionPtr>::Reset;

// Creates the int property with 0 if needed, then raises it to x.
void Enlargeint(int _property, DefTableKey key, int x);

#endif
