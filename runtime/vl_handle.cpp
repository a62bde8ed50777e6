// The "voidpointer" Tcl object type, handle texts and the live-object registry.
#include "runtime/vl_handle.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace {

void dupVoidPointer(Tcl_Obj* src, Tcl_Obj* dup);
void updateStringFromVoidPointer(Tcl_Obj* o);
int setVoidPointerFromString(Tcl_Interp* interp, Tcl_Obj* o);

}  // namespace

Tcl_ObjType TclVP_voidPointerTypeRecord = {
    const_cast<char*>("voidpointer"),
    nullptr,  // the pointer is not owned: dropping the object frees nothing
    dupVoidPointer,
    updateStringFromVoidPointer,
    setVoidPointerFromString,
};

namespace {

Tcl_ObjType& voidPointerType = TclVP_voidPointerTypeRecord;

// A new pointer, not yet checked.
void setPointerRep(Tcl_Obj* o, void* p)
{
    o->internalRep.twoPtrValue.ptr1 = p;
    o->internalRep.twoPtrValue.ptr2 = nullptr;
    o->typePtr = &voidPointerType;
}

void freeOldRep(Tcl_Obj* o)
{
    if (o->typePtr && o->typePtr->freeIntRepProc)
        o->typePtr->freeIntRepProc(o);
    o->typePtr = nullptr;
}

void dupVoidPointer(Tcl_Obj* src, Tcl_Obj* dup)
{
    dup->internalRep.twoPtrValue = src->internalRep.twoPtrValue;  // the stamp holds for the copy
    dup->typePtr = &voidPointerType;
}

void updateStringFromVoidPointer(Tcl_Obj* o)
{
    std::string text = formatHandle(o->internalRep.twoPtrValue.ptr1);
    o->bytes = Tcl_Alloc(static_cast<unsigned>(text.size() + 1));
    std::memcpy(o->bytes, text.c_str(), text.size() + 1);
    o->length = static_cast<int>(text.size());
}

int setVoidPointerFromString(Tcl_Interp* interp, Tcl_Obj* o)
{
    char const* text = Tcl_GetString(o);
    void* p = nullptr;
    if (!parseHandle(text, &p)) {
        if (interp)
            Tcl_SetObjResult(interp,
                Tcl_ObjPrintf("conversion to voidpointer type failed for '%s'", text));
        return TCL_ERROR;
    }
    freeOldRep(o);
    setPointerRep(o, p);
    return TCL_OK;
}

// Per byte: its value as a hexadecimal digit, blank for the white space
// of the C locale, none for anything else. One table look-up per byte of a
// handle text read from a script (a canvas tag, a saved name).
constexpr unsigned char blank = 0xfe, none = 0xff;
struct ByteKinds {
    unsigned char kind[256];
    constexpr ByteKinds() : kind()
    {
        for (int c = 0; c < 256; ++c)
            kind[c] = none;
        for (int c = 0; c < 10; ++c)
            kind['0' + c] = static_cast<unsigned char>(c);
        for (int c = 0; c < 6; ++c) {
            kind['a' + c] = static_cast<unsigned char>(10 + c);
            kind['A' + c] = static_cast<unsigned char>(10 + c);
        }
        for (char c : {' ', '\t', '\n', '\v', '\f', '\r'})
            kind[static_cast<unsigned char>(c)] = blank;
    }
};
constexpr ByteKinds byteKinds;

inline unsigned kindOf(unsigned char const* s) { return byteKinds.kind[*s]; }

}  // namespace

std::string formatHandle(void const* p)
{
    std::uintptr_t v = reinterpret_cast<std::uintptr_t>(p);
    char digits[2 * sizeof v + 1];
    int n = 0;
    do {
        digits[n++] = "0123456789abcdef"[v & 0xf];
        v >>= 4;
    } while (v);
    std::string text = "0x";
    while (n > 0)
        text += digits[--n];
    return text;
}

bool parseHandle(char const* text, void** out)
{
    auto const* s = reinterpret_cast<unsigned char const*>(text);
    while (kindOf(s) == blank)
        ++s;
    if (s[0] == '0' && (s[1] | 0x20) == 'x' && kindOf(s + 2) < 16)
        s += 2;
    if (kindOf(s) >= 16)
        return false;
    while (*s == '0')
        ++s;
    auto const* const first = s;
    std::uintptr_t v = 0;
    for (unsigned d; (d = kindOf(s)) < 16; ++s)
        v = (v << 4) | d;
    if (s - first > static_cast<std::ptrdiff_t>(2 * sizeof v))
        return false;  // does not fit in a pointer
    *out = reinterpret_cast<void*>(v);
    return true;
}

Tcl_Obj* TclVP_NewVoidPointerObj(void* p)
{
    Tcl_Obj* o = Tcl_NewObj();
    Tcl_InvalidateStringRep(o);
    setPointerRep(o, p);
    return o;
}

int TclVP_GetVoidPointerFromObj(Tcl_Interp* interp, Tcl_Obj* o, void** out)
{
    if (o->typePtr != &voidPointerType) {
        int code = Tcl_ConvertToType(interp, o, &voidPointerType);
        if (code != TCL_OK)
            return code;
    }
    *out = o->internalRep.twoPtrValue.ptr1;
    return TCL_OK;
}

void TclVP_registerVoidPointerType() {}

// ---- live-object registry --------------------------------------------------

AddressSet& Tclinter_Object::registeredSet()
{
    // Made on first use and never destroyed, so objects constructed or
    // destroyed during static initialisation or exit always find it.
    static auto* set = new AddressSet;
    return *set;
}

void Tclinter_Object::doRegister()
{
    registeredSet().insert(this);
    markReachable(this);
}
void Tclinter_Object::doUnregister()
{
    registeredSet().erase(this);
    ++epoch;  // the handles checked before may name this object
}

void Tclinter_Object::makeHandle()
{
    handle_ = TclVP_NewVoidPointerObj(this);
    Tcl_IncrRefCount(handle_);
}

bool Tclinter_Object::exists(Tclinter_Object const* p)
{
    return registeredSet().contains(p);
}

// ---- VLVoidPointer, VLObjectPointer ----------------------------------------

namespace {

[[noreturn]] void invalidPointer(Tcl_Obj* o)
{
    throw VLString(VLString("Invalid pointer value: "), VLString(o));
}

[[noreturn]] void notAnObject(Tcl_Obj* o)
{
    throw VLString(VLString("Not a valid object pointer: "), VLString(o));
}

}  // namespace

VLVoidPointer::VLVoidPointer(void* p) { setPtr(p); }

void* VLVoidPointer::getPtr() const
{
    if (!m_val)
        return nullptr;
    void* p = nullptr;
    if (TclVP_GetVoidPointerFromObj(nullptr, obj(), &p) != TCL_OK)
        invalidPointer(m_val);
    return p;
}

void VLVoidPointer::setPtr(void* p)
{
    unshare();
    if (m_val)
        TclVP_SetVoidPointerObj(m_val, p);
    else
        setObj(TclVP_NewVoidPointerObj(p));
}

void VLObjectPointer::check() const
{
    // The command layer's check, with its failures: a handle checked since
    // the last object ended is not looked up again.
    liveObject(m_val ? obj() : nullptr);
}

bool VLObjectPointer::isValid() const
{
    void* p = getPtr();
    return p == nullptr || Tclinter_Object::exists(static_cast<Tclinter_Object*>(p));
}

Tclinter_Object* VLObjectPointer::getValue() const
{
    return static_cast<Tclinter_Object*>(getPtr());
}

Tcl_Obj* VLObjectPointer::sharedNull = nullptr;

Tcl_Obj* VLObjectPointer::nullHandle()
{
    // Never freed: it is held here for the process.
    if (!sharedNull) {
        sharedNull = TclVP_NewVoidPointerObj(nullptr);
        Tcl_IncrRefCount(sharedNull);
    }
    return sharedNull;
}

Tclinter_Object* VLObjectPointer::checkLiveObject(Tcl_Obj* obj)
{
    if (!obj)
        return nullptr;
    void* p = nullptr;
    if (TclVP_GetVoidPointerFromObj(nullptr, obj, &p) != TCL_OK)
        invalidPointer(obj);
    auto* object = static_cast<Tclinter_Object*>(p);
    if (object && !Tclinter_Object::exists(object))
        notAnObject(obj);
    obj->internalRep.twoPtrValue.ptr2 = reinterpret_cast<void*>(Tclinter_Object::liveEpoch());
    return object;
}
