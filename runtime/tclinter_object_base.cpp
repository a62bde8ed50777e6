// The second registry of live objects.
#include "runtime/tclinter_object_base.h"

std::set<void const*>& Tclinter_ObjectBase::registeredSet()
{
    static std::set<void const*>* set = new std::set<void const*>;  // outlives every object
    return *set;
}

bool Tclinter_ObjectBase::exists(void const* p)
{
    return registeredSet().count(p) != 0;
}

void Tclinter_ObjectBase::doRegister()
{
    registeredSet().insert(static_cast<void const*>(this));
}

void Tclinter_ObjectBase::doUnregister()
{
    registeredSet().erase(static_cast<void const*>(this));
}
