// Handles of the system's objects: the Tcl object type "voidpointer" (a
// pointer in the object's internal representation, its address as text),
// the registry of live objects and the checked handle VLObjectPointer.
#ifndef WEBVL_RUNTIME_VL_HANDLE_H
#define WEBVL_RUNTIME_VL_HANDLE_H

#include "runtime/address_set.h"
#include "runtime/vl_value.h"

#include <cstdint>
#include <string>

// The "voidpointer" Tcl object type. Its internal representation is the
// pointer (twoPtrValue.ptr1) and a stamp (ptr2): null, or the registry's
// epoch at which the pointer was found to be a live object.
Tcl_Obj* TclVP_NewVoidPointerObj(void* p);
int TclVP_GetVoidPointerFromObj(Tcl_Interp* interp, Tcl_Obj* o, void** out);
void TclVP_registerVoidPointerType();
extern Tcl_ObjType TclVP_voidPointerTypeRecord;
inline Tcl_ObjType const* TclVP_voidPointerType() { return &TclVP_voidPointerTypeRecord; }
// o (unshared) becomes the handle p, not yet checked.
inline void TclVP_SetVoidPointerObj(Tcl_Obj* o, void* p)
{
    if (o->typePtr && o->typePtr->freeIntRepProc)
        o->typePtr->freeIntRepProc(o);
    o->internalRep.twoPtrValue.ptr1 = p;
    o->internalRep.twoPtrValue.ptr2 = nullptr;
    o->typePtr = &TclVP_voidPointerTypeRecord;
    Tcl_InvalidateStringRep(o);
}

// Handle texts: null is "0x0", any other pointer "0x" and lowercase hex.
std::string formatHandle(void const* p);
// Optional leading white space, an optional 0x/0X, hexadecimal digits; the
// rest is ignored. False when the text does not begin so or overflows.
bool parseHandle(char const* text, void** out);

// Base of every object the scripts may hold a handle of.
class Tclinter_Object {
public:
    Tclinter_Object() { doRegister(); }
    Tclinter_Object(Tclinter_Object const&) { doRegister(); }
    Tclinter_Object& operator=(Tclinter_Object const&) { return *this; }
    virtual ~Tclinter_Object()
    {
        doUnregister();
        if (handle_ && !PROG_IS_EXITING)
            Tcl_DecrRefCount(handle_);
    }

    // The object's handle, made at the first asking and shared by every
    // VLObjectPointer made of the object while it lives: a view run hands
    // the same elements to the scripts run after run. Never changed in
    // place (values change a shared object by copying it).
    Tcl_Obj* handle()
    {
        if (!handle_)
            makeHandle();
        return handle_;
    }

    // True when p is a live object, in constant time; any address may be
    // asked.
    static bool exists(Tclinter_Object const* p);
    // Addresses of all live objects, each once.
    static AddressSet& registeredSet();
    // Changes whenever an object ends: an address that was live at one
    // value of the epoch is live while the epoch keeps that value.
    static std::uintptr_t liveEpoch() { return epoch; }

private:
    static inline std::uintptr_t epoch = 1;  // never 0, the stamp of no check

    void doRegister();
    void doUnregister();
    void makeHandle();

    Tcl_Obj* handle_ = nullptr;  // one reference, taken by makeHandle
};

class VLVoidPointer : public VLValue {
public:
    VLVoidPointer(void* p);
    VLVoidPointer(Tcl_Obj* obj) : VLValue(obj) {}
    VLVoidPointer(VLValue const& v) : VLValue(v) {}
    VLVoidPointer(VLVoidPointer const&) = default;
    VLVoidPointer(VLVoidPointer&&) = default;
    VLVoidPointer& operator=(VLVoidPointer const&) = default;
    VLVoidPointer& operator=(VLVoidPointer&&) = default;

    // Throws VLString "Invalid pointer value: " + text when the text is no handle.
    void* getPtr() const;
    void setPtr(void* p);
    bool isNull() const { return getPtr() == nullptr; }
};

class VLObjectPointer : public VLVoidPointer {
public:
    // The object's own handle; a null pointer's is one shared by all (the
    // null handles that a run's nodes start with cost no object each).
    VLObjectPointer(Tclinter_Object* p) : VLVoidPointer(p ? p->handle() : nullHandle()) {}
    // Handles coming from scripts: checked, throws VLString
    // "Invalid pointer value: …" or "Not a valid object pointer: …".
    VLObjectPointer(Tcl_Obj* obj) : VLVoidPointer(obj) { check(); }
    VLObjectPointer(VLValue const& v) : VLVoidPointer(v) { check(); }
    VLObjectPointer(VLObjectPointer const&) = default;
    // Moved, the handle passes without a reference count (a moved-from
    // pointer is only destroyed or assigned).
    VLObjectPointer(VLObjectPointer&&) = default;
    VLObjectPointer& operator=(VLObjectPointer const&) = default;
    VLObjectPointer& operator=(VLObjectPointer&&) = default;

    void check() const;
    bool isValid() const;
    Tclinter_Object* getValue() const;

    // VLObjectPointer(obj).getValue() with the same checks and failures,
    // without making the value (the command layer's argument reading). A
    // handle checked since the last object ended is not looked up again.
    static Tclinter_Object* liveObject(Tcl_Obj* obj)
    {
        if (obj && obj->typePtr == TclVP_voidPointerType() &&
            reinterpret_cast<std::uintptr_t>(obj->internalRep.twoPtrValue.ptr2) == Tclinter_Object::liveEpoch())
            return static_cast<Tclinter_Object*>(obj->internalRep.twoPtrValue.ptr1);
        return checkLiveObject(obj);
    }

private:
    // The shared null handle, kept for the process.
    static Tcl_Obj* nullHandle();
    static Tcl_Obj* sharedNull;  // made by the first nullHandle()
    // liveObject's lookup; stamps obj when it is a live object or null.
    static Tclinter_Object* checkLiveObject(Tcl_Obj* obj);
};

#endif
