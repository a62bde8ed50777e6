// A second registry of live objects, keyed by untyped address: constructing
// a Tclinter_ObjectBase registers it, destroying it removes it.
#ifndef WEBVL_RUNTIME_TCLINTER_OBJECT_BASE_H
#define WEBVL_RUNTIME_TCLINTER_OBJECT_BASE_H

#include <set>

class Tclinter_ObjectBase {
public:
    Tclinter_ObjectBase() { doRegister(); }
    Tclinter_ObjectBase(Tclinter_ObjectBase const&) { doRegister(); }
    Tclinter_ObjectBase& operator=(Tclinter_ObjectBase const&) { return *this; }
    virtual ~Tclinter_ObjectBase() { doUnregister(); }

    static bool exists(void const* p);
    static std::set<void const*>& registeredSet();

private:
    void doRegister();
    void doUnregister();
};

#endif
