// Value objects over Tcl objects: sharing, copy-on-write, typed reads that
// never fail, list building and evaluation in the process's interpreter.
#include "runtime/vl_value.h"

#include "runtime/vl_handle.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

Tcl_Interp* TclInterp = nullptr;
int PROG_IS_EXITING = 0;

int Basictypes_Init(Tcl_Interp* interp)
{
    TclInterp = interp;
    return TCL_OK;
}

VLString const& vlWordOf(char const* text)
{
    static auto* const words = new std::unordered_map<char const*, VLString>;
    auto it = words->find(text);
    if (it == words->end())
        it = words->emplace(text, VLString(text)).first;
    return it->second;
}

// ---- VLValue ----------------------------------------------------------

VLValue::VLValue(char const* text) : m_val(Tcl_NewStringObj(text ? text : "", -1))
{
    Tcl_IncrRefCount(m_val);
}

Tcl_Obj* VLValue::emptyWord()
{
    // Two references of its own, so that it is always shared: no command
    // changes it in place.
    static Tcl_Obj* const empty = [] {
        Tcl_Obj* obj = Tcl_NewObj();
        Tcl_IncrRefCount(obj);
        Tcl_IncrRefCount(obj);
        return obj;
    }();
    return empty;
}

void VLValue::dropObject(Tcl_Obj* obj)
{
    if (!PROG_IS_EXITING)
        Tcl_DecrRefCount(obj);
}

Tcl_Obj* VLValue::getObj() const
{
    return m_val ? obj() : Tcl_NewObj();
}

void VLValue::setObj(Tcl_Obj* obj)
{
    if (obj == m_val)
        return;
    if (obj)
        Tcl_IncrRefCount(obj);
    release();
    m_val = obj;
}

char const* VLValue::getStringRep() const
{
    return m_val ? Tcl_GetString(obj()) : "";
}

void VLValue::unshare()
{
    if (holdsCoords())
        buildObj();
    if (m_val && Tcl_IsShared(m_val)) {
        Tcl_Obj* copy = Tcl_DuplicateObj(m_val);
        Tcl_IncrRefCount(copy);
        Tcl_DecrRefCount(m_val);
        m_val = copy;
    }
}

void VLValue::prepare_modify()
{
    if (!m_val)
        setObj(Tcl_NewObj());
    else
        unshare();
}

void VLValue::setCharPtr(char const* text)
{
    prepare_modify();
    Tcl_SetStringObj(m_val, text ? text : "", -1);
}

namespace {

// The name of a completion code other than ok and error.
std::string completionCode(int code)
{
    switch (code) {
    case TCL_RETURN: return "return";
    case TCL_BREAK: return "break";
    case TCL_CONTINUE: return "continue";
    default: return "code " + std::to_string(code);
    }
}

// The command a script calls: its first word.
std::string commandWord(Tcl_Obj* script)
{
    Tcl_Obj* word = nullptr;
    if (Tcl_ListObjIndex(nullptr, script, 0, &word) != TCL_OK || !word)
        return Tcl_GetString(script);
    return Tcl_GetString(word);
}

}  // namespace

Tcl_Obj* VLValue::eval() const
{
    assert(TclInterp != nullptr);
    if (!m_val) {
        // No object: an empty script, which succeeds with an empty result.
        Tcl_ResetResult(TclInterp);
        return Tcl_GetObjResult(TclInterp);
    }
    // Hold our own reference while the script runs: it may drop others.
    Tcl_Obj* script = obj();
    Tcl_IncrRefCount(script);
    int code = Tcl_EvalObjEx(TclInterp, script, TCL_EVAL_GLOBAL);
    Tcl_DecrRefCount(script);
    if (code == TCL_ERROR)
        throw VLString(VLString("Error while executing command: "),
                       VLString(Tcl_GetObjResult(TclInterp)));
    if (code != TCL_OK)
        throw VLString(("Error while executing command: " + commandWord(m_val) + " returned " +
                        completionCode(code))
                           .c_str());
    return Tcl_GetObjResult(TclInterp);
}

Tcl_Obj* vlEvalWords(Tcl_Obj* const* words, int count)
{
    assert(TclInterp != nullptr);
    int code = Tcl_EvalObjv(TclInterp, count, words, TCL_EVAL_GLOBAL);
    if (code == TCL_OK)
        return Tcl_GetObjResult(TclInterp);
    if (code == TCL_ERROR)
        throw VLString(VLString("Error while executing command: "), VLString(Tcl_GetObjResult(TclInterp)));
    throw VLString(("Error while executing command: " + std::string(Tcl_GetString(words[0])) + " returned " +
                    completionCode(code))
                       .c_str());
}

void VLValue::setResult() const
{
    assert(TclInterp != nullptr);
    Tcl_SetObjResult(TclInterp, getObj());
}

// ---- typed views -------------------------------------------------------

VLLong::VLLong(long v) : VLValue(Tcl_NewLongObj(v)) {}

long VLLong::getLong() const
{
    long v = 0;
    if (!m_val || Tcl_GetLongFromObj(nullptr, obj(), &v) != TCL_OK)
        return 0;
    return v;
}

void VLLong::setLong(long v)
{
    prepare_modify();
    Tcl_SetLongObj(m_val, v);
}

VLInt::VLInt(int v) : VLValue(Tcl_NewIntObj(v)) {}

int VLInt::getInt() const
{
    int v = 0;
    if (!m_val || Tcl_GetIntFromObj(nullptr, obj(), &v) != TCL_OK)
        return 0;
    return v;
}

void VLInt::setInt(int v)
{
    prepare_modify();
    Tcl_SetIntObj(m_val, v);
}

char* VLInt::getValArgs(char* buffer, std::size_t size) const
{
    std::snprintf(buffer, size, "%d", getInt());
    return buffer;
}

namespace {

// The objects of false and true, shared by every boolean value made from a
// truth and kept for the process with a reference of their own (so always
// shared: a change copies first). A view tree's boolean slots then cost no
// object per node and run: the forms at 1 000 made 2 000 at each tree's
// building, which, on top of what the first run keeps, took 19 fresh pages
// in the second run.
Tcl_Obj* kept(Tcl_Obj* obj)
{
    Tcl_IncrRefCount(obj);
    return obj;
}

Tcl_Obj* truthObj(bool truth)
{
    static Tcl_Obj* const objs[2] = {kept(Tcl_NewBooleanObj(0)), kept(Tcl_NewBooleanObj(1))};
    return objs[truth];
}

}  // namespace

VLBoolean::VLBoolean() : VLValue(truthObj(false)) {}

VLBoolean::VLBoolean(int truth) : VLValue(truthObj(truth != 0)) {}

int VLBoolean::getBoolean() const
{
    int v = 0;
    if (!m_val || Tcl_GetBooleanFromObj(nullptr, obj(), &v) != TCL_OK)
        return 0;
    return v;
}

void VLBoolean::setBoolean(int truth)
{
    prepare_modify();
    Tcl_SetBooleanObj(m_val, truth != 0);
}

VLDouble::VLDouble(double v) : VLValue(Tcl_NewDoubleObj(v)) {}

double VLDouble::getDouble() const
{
    double v = 0.0;
    if (!m_val || Tcl_GetDoubleFromObj(nullptr, obj(), &v) != TCL_OK)
        return 0.0;
    return v;
}

void VLDouble::setDouble(double v)
{
    prepare_modify();
    Tcl_SetDoubleObj(m_val, v);
}

// ---- VLString ------------------------------------------------------------

VLString::VLString(int number) : VLValue(Tcl_NewIntObj(number)) {}

VLString::VLString(VLString const& a, VLString const& b)
{
    int alen = 0, blen = 0;
    char const* atext = a.m_val ? Tcl_GetStringFromObj(a.obj(), &alen) : "";
    char const* btext = b.m_val ? Tcl_GetStringFromObj(b.obj(), &blen) : "";
    // Joined in one buffer and made one object, without growing a string.
    std::size_t const n = static_cast<std::size_t>(alen) + static_cast<std::size_t>(blen);
    char small[256];
    std::string large;
    char* joined = small;
    if (n > sizeof small) {
        large.resize(n);
        joined = &large[0];
    }
    std::memcpy(joined, atext, static_cast<std::size_t>(alen));
    std::memcpy(joined + alen, btext, static_cast<std::size_t>(blen));
    setObj(Tcl_NewStringObj(joined, static_cast<int>(n)));
}

char* VLString::getCharPtr() const
{
    int len = 0;
    char const* text = m_val ? Tcl_GetStringFromObj(obj(), &len) : "";
    char* copy = static_cast<char*>(std::malloc(static_cast<std::size_t>(len) + 1));
    if (!copy)
        std::abort();
    std::memcpy(copy, text, static_cast<std::size_t>(len) + 1);
    return copy;
}

bool VLString::equals(VLString const& other) const
{
    int alen = 0, blen = 0;
    char const* atext = m_val ? Tcl_GetStringFromObj(obj(), &alen) : "";
    char const* btext = other.m_val ? Tcl_GetStringFromObj(other.obj(), &blen) : "";
    return alen == blen && std::memcmp(atext, btext, static_cast<std::size_t>(alen)) == 0;
}

VLString& VLString::append(char const* text)
{
    prepare_modify();
    Tcl_AppendToObj(m_val, text ? text : "", -1);
    return *this;
}

int VLString::getLength() const
{
    return m_val ? Tcl_GetCharLength(obj()) : 0;
}

VLString VLString::getSubstring(int from, int count) const
{
    assert(from >= 0 && count >= 0);
    assert(from+count <= getLength());
    if (count == 0)
        return VLString("");
    return VLString(Tcl_GetRange(obj(), from, from + count - 1));
}

// ---- VLList --------------------------------------------------------------

VLList::VLList(VLValue const& x, VLList const& v)
{
    Tcl_Obj* first = x.getObj();
    setObj(Tcl_NewListObj(1, &first));
    appendList(v);
}

VLList& VLList::append(Tcl_Obj* obj)
{
    // Hold the element while appending so a refused append frees it. Taken
    // before prepare_modify: a list appended to itself is then shared and
    // gets its private copy, the element being the list's old value.
    Tcl_IncrRefCount(obj);
    prepare_modify();
    Tcl_ListObjAppendElement(nullptr, m_val, obj);
    Tcl_DecrRefCount(obj);
    return *this;
}

VLList& VLList::append(int i) { return append(Tcl_NewIntObj(i)); }
VLList& VLList::append(char const* s) { return append(Tcl_NewStringObj(s ? s : "", -1)); }
VLList& VLList::append(double d) { return append(Tcl_NewDoubleObj(d)); }
VLList& VLList::append(VLValue const& v) { return append(v.getObj()); }

VLList& VLList::appendList(VLList const& other)
{
    int n = 0;
    Tcl_Obj** elems = nullptr;
    if (!other.m_val || Tcl_ListObjGetElements(nullptr, other.obj(), &n, &elems) != TCL_OK || n == 0)
        return *this;
    // Hold the elements: other may be this very list, which is about to change.
    std::vector<Tcl_Obj*> items(elems, elems + n);
    for (Tcl_Obj* o : items)
        Tcl_IncrRefCount(o);
    prepare_modify();
    int len = 0;
    if (Tcl_ListObjLength(nullptr, m_val, &len) == TCL_OK)
        Tcl_ListObjReplace(nullptr, m_val, len, 0, n, items.data());
    for (Tcl_Obj* o : items)
        Tcl_DecrRefCount(o);
    return *this;
}

VLList& VLList::append(char const* name, int i) { return append(name).append(i); }
VLList& VLList::append(char const* name, char const* s) { return append(name).append(s); }
VLList& VLList::append(char const* name, double d) { return append(name).append(d); }
VLList& VLList::append(char const* name, void* ptr)
{
    return append(name).append(TclVP_NewVoidPointerObj(ptr));
}

int VLList::getLength() const
{
    int len = 0;
    if (!m_val || Tcl_ListObjLength(nullptr, obj(), &len) != TCL_OK)
        return 0;
    return len;
}

VLValue VLList::getIndex(int i) const
{
    Tcl_Obj* elem = nullptr;
    if (!m_val || i < 0 || Tcl_ListObjIndex(nullptr, obj(), i, &elem) != TCL_OK)
        return VLValue();
    return VLValue(elem);
}

VLList VLList::getAppend(VLList const& v) const
{
    VLList result;
    result.setObj(Tcl_NewListObj(0, nullptr));
    result.appendList(*this);
    result.appendList(v);
    return result;
}

VLList vlListOf(Tcl_Obj* const* objs, int count)
{
    return VLList(Tcl_NewListObj(count, objs));
}

// ---- VLHashtable -----------------------------------------------------------

VLHashtable::VLHashtable()
{
    Tcl_InitHashTable(&table, TCL_STRING_KEYS);
}

VLHashtable::~VLHashtable()
{
    if (PROG_IS_EXITING)
        return;
    Tcl_HashSearch search;
    for (Tcl_HashEntry* e = Tcl_FirstHashEntry(&table, &search); e; e = Tcl_NextHashEntry(&search))
        Tcl_DecrRefCount(static_cast<Tcl_Obj*>(Tcl_GetHashValue(e)));
    Tcl_DeleteHashTable(&table);
}

VLValue VLHashtable::get(char const* key) const
{
    Tcl_HashEntry* e = Tcl_FindHashEntry(&table, key);
    return e ? VLValue(static_cast<Tcl_Obj*>(Tcl_GetHashValue(e))) : VLValue();
}

void VLHashtable::set(char const* key, VLValue const& value)
{
    int isNew = 0;
    Tcl_HashEntry* e = Tcl_CreateHashEntry(&table, key, &isNew);
    Tcl_Obj* obj = value.getObj();
    Tcl_IncrRefCount(obj);
    if (!isNew)
        Tcl_DecrRefCount(static_cast<Tcl_Obj*>(Tcl_GetHashValue(e)));
    Tcl_SetHashValue(e, obj);
}

void VLHashtable::setMax(VLValue const& key, int i)
{
    int stored = VLInt(get(key));
    set(key, VLInt(vlMax(stored, i)));
}

// ---- small integer helpers ---------------------------------------------------

// Negation in unsigned arithmetic: INT_MIN stays INT_MIN instead of overflowing.
static int negate(int a) { return static_cast<int>(0u - static_cast<unsigned>(a)); }

bool isEmptyString(char const* s) { return *s == '\0'; }
int vlAbs(int a) { return a < 0 ? negate(a) : a; }
int vlMax(int a, int b) { return a > b ? a : b; }
int vlSign(int s, int val) { return s < 0 ? negate(val) : val; }
