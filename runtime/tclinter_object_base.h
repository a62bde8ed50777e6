// A second registry of live objects, keyed by untyped address: constructing
// a Tclinter_ObjectBase registers it, destroying it removes it.
#ifndef WEBVL_RUNTIME_TCLINTER_OBJECT_BASE_H
#define WEBVL_RUNTIME_TCLINTER_OBJECT_BASE_H

#include "runtime/address_set.h"

class Tclinter_ObjectBase {
public:
    Tclinter_ObjectBase() { doRegister(); }
    Tclinter_ObjectBase(Tclinter_ObjectBase const&) { doRegister(); }
    Tclinter_ObjectBase& operator=(Tclinter_ObjectBase const&) { return *this; }
    virtual ~Tclinter_ObjectBase() { doUnregister(); }

    // True when p is a live object, in constant time; any address may be
    // asked.
    static bool exists(void const* p);
    static AddressSet& registeredSet();

private:
    void doRegister();
    void doUnregister();
};

#endif
