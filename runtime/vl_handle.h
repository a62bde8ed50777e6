// Handles of the system's objects: the Tcl object type "voidpointer" (a
// pointer in the object's internal representation, its address as text),
// the registry of live objects and the checked handle VLObjectPointer.
#ifndef WEBVL_RUNTIME_VL_HANDLE_H
#define WEBVL_RUNTIME_VL_HANDLE_H

#include "runtime/address_set.h"
#include "runtime/vl_value.h"

#include <string>

// The "voidpointer" Tcl object type.
Tcl_Obj* TclVP_NewVoidPointerObj(void* p);
void TclVP_SetVoidPointerObj(Tcl_Obj* o, void* p);
int TclVP_GetVoidPointerFromObj(Tcl_Interp* interp, Tcl_Obj* o, void** out);
void TclVP_registerVoidPointerType();
Tcl_ObjType const* TclVP_voidPointerType();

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
    virtual ~Tclinter_Object() { doUnregister(); }

    // True when p is a live object, in constant time; any address may be
    // asked.
    static bool exists(Tclinter_Object const* p);
    // Addresses of all live objects, each once.
    static AddressSet& registeredSet();

private:
    void doRegister();
    void doUnregister();
};

class VLVoidPointer : public VLValue {
public:
    VLVoidPointer(void* p);
    VLVoidPointer(Tcl_Obj* obj) : VLValue(obj) {}
    VLVoidPointer(VLValue const& v) : VLValue(v) {}
    VLVoidPointer(VLVoidPointer const&) = default;
    VLVoidPointer& operator=(VLVoidPointer const&) = default;

    // Throws VLString "Invalid pointer value: " + text when the text is no handle.
    void* getPtr() const;
    void setPtr(void* p);
    bool isNull() const { return getPtr() == nullptr; }
};

class VLObjectPointer : public VLVoidPointer {
public:
    VLObjectPointer(Tclinter_Object* p);
    // Handles coming from scripts: checked, throws VLString
    // "Invalid pointer value: …" or "Not a valid object pointer: …".
    VLObjectPointer(Tcl_Obj* obj) : VLVoidPointer(obj) { check(); }
    VLObjectPointer(VLValue const& v) : VLVoidPointer(v) { check(); }
    VLObjectPointer(VLObjectPointer const&) = default;
    VLObjectPointer& operator=(VLObjectPointer const&) = default;

    void check() const;
    bool isValid() const;
    Tclinter_Object* getValue() const;

    // VLObjectPointer(obj).getValue() with the same checks and failures,
    // without making the value (the command layer's argument reading).
    static Tclinter_Object* liveObject(Tcl_Obj* obj);
};

#endif
