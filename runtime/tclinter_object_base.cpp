// The second registry of live objects.
#include "runtime/tclinter_object_base.h"

// Tracks live objects in one set, made on first use so that constructors running during static
// initialisation find it.
AddressSet& Tclinter_ObjectBase::registeredSet()
{
    static auto* set = new AddressSet;  // outlives every object
    return *set;
}

bool Tclinter_ObjectBase::exists(void const* p)
{
    return registeredSet().contains(p);
}

void Tclinter_ObjectBase::doRegister()
{
    // The key is the base subobject's address; a derived pointer may differ under multiple
    // inheritance.
    registeredSet().insert(static_cast<void const*>(this));
    markReachable(this);
}

void Tclinter_ObjectBase::doUnregister()
{
    registeredSet().erase(static_cast<void const*>(this));
}
