// Value objects over Tcl objects: one counted reference per value, copies
// share the object, a change first makes the object private. A point may
// instead be held as its two coordinates, its list object built only when
// something needs the object. VLString is also the exception type of the
// whole system.
#ifndef WEBVL_RUNTIME_VL_VALUE_H
#define WEBVL_RUNTIME_VL_VALUE_H

#include <tcl.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>

// The one interpreter of the process; set by Basictypes_Init.
extern Tcl_Interp* TclInterp;
// Set by the exit handler: from then on destroying a value releases nothing.
extern int PROG_IS_EXITING;

int Basictypes_Init(Tcl_Interp* interp);

class VLObject {
public:
    virtual ~VLObject() = default;
};

class VLValue : public VLObject {
public:
    VLValue() : m_val(nullptr) {}
    VLValue(VLValue const& other) : m_val(other.m_val)
    {
        if (isObject(m_val))
            Tcl_IncrRefCount(m_val);
    }
    VLValue(VLValue&& other) noexcept : m_val(other.m_val) { other.m_val = nullptr; }
    VLValue(Tcl_Obj* obj) : m_val(obj)
    {
        if (obj)
            Tcl_IncrRefCount(obj);
    }
    VLValue(char const* text);
    VLValue& operator=(VLValue const& other)
    {
        if (m_val == other.m_val)
            return *this;
        Tcl_Obj* obj = other.m_val;
        if (isObject(obj))
            Tcl_IncrRefCount(obj);
        release();
        m_val = obj;
        return *this;
    }
    VLValue& operator=(VLValue&& other) noexcept
    {
        if (this != &other) {
            release();
            m_val = other.m_val;
            other.m_val = nullptr;
        }
        return *this;
    }
    // Only an object is released, out of line: a value holding none or a
    // point's coordinates (most of the layout's) costs one test.
    ~VLValue() override
    {
        if (isObject(m_val))
            dropObject(m_val);
    }

    // The held object without a reference taken; with none, a new empty
    // object that this value does not keep (the caller takes it over).
    virtual Tcl_Obj* getObj() const;
    virtual void setObj(Tcl_Obj* obj);

    char const* getStringRep() const;
    bool isNull() const { return *getStringRep() == '\0'; }
    void setCharPtr(char const* text);

    // Evaluates the held script at global level; returns the interpreter's
    // result (owned by the interpreter). Throws VLString
    // "Error while executing command: " + the error message, and for a
    // script ending with break, continue, return or another code
    // "Error while executing command: <command> returned <code>" (the
    // command is the script's first word; codes other than those three are
    // written "code N").
    Tcl_Obj* eval() const;
    void setResult() const;

    // The object to pass as a command's word: the held one (built first
    // from held coordinates), for no object one empty object kept for the
    // process; no reference is taken, and neither is to be changed.
    Tcl_Obj* wordObj() const { return m_val ? obj() : emptyWord(); }

    // True when this value holds exactly the given object (tests, commands);
    // a point held as coordinates is asked with its object built.
    bool holds(Tcl_Obj const* obj) const { return (m_val ? this->obj() : nullptr) == obj; }

protected:
    void unshare();
    void prepare_modify();
    void release()
    {
        if (m_val) {
            Tcl_Obj* obj = m_val;
            m_val = nullptr;
            if (isObject(obj))
                Tcl_DecrRefCount(obj);
        }
    }
    // A pointer that is an object's, not held coordinates.
    static bool isObject(Tcl_Obj const* p) { return p && !(reinterpret_cast<std::uintptr_t>(p) & 1u); }

    // A point held as its coordinates in place of the object pointer: bit 0
    // set, the coordinates packed above it (runtime/geometry.h). Copies
    // copy the bits; the object is built, and then held as any other, when
    // it is needed.
    bool holdsCoords() const { return (reinterpret_cast<std::uintptr_t>(m_val) & 1u) != 0; }
    // The held object (null for none), built first from held coordinates.
    Tcl_Obj* obj() const
    {
        if (holdsCoords())
            buildObj();
        return m_val;
    }
    void buildObj() const;
    static Tcl_Obj* emptyWord();
    // The destructor's release of obj: nothing once the process is exiting.
    static void dropObject(Tcl_Obj* obj);

    // Changed by const members only to replace held coordinates by their
    // object, which holds the same value.
    mutable Tcl_Obj* m_val;
};

class VLLong : public VLValue {
public:
    VLLong(VLLong const&) = default;
    VLLong(long v);
    VLLong& operator=(VLLong const&) = default;
    operator long() const { return getLong(); }
    long getLong() const;
    void setLong(long v);
};

class VLInt : public VLValue {
public:
    VLInt() = default;
    VLInt(Tcl_Obj* obj) : VLValue(obj) {}
    VLInt(VLValue const& v) : VLValue(v) {}
    VLInt(VLInt const&) = default;
    VLInt(int v);
    VLInt& operator=(VLInt const&) = default;
    operator int() const { return getInt(); }
    int getInt() const;
    void setInt(int v);
    // Writes the value in argument form ("%d") into buffer; returns buffer.
    virtual char* getValArgs(char* buffer, std::size_t size) const;
};

class VLBoolean : public VLValue {
public:
    VLBoolean();
    VLBoolean(VLValue const& v) : VLValue(v) {}
    VLBoolean(VLBoolean const&) = default;
    VLBoolean(int truth);
    VLBoolean& operator=(VLBoolean const&) = default;
    operator int() const { return getBoolean(); }
    int getBoolean() const;
    void setBoolean(int truth);
};

class VLDouble : public VLValue {
public:
    VLDouble(VLValue const& v) : VLValue(v) {}
    VLDouble(VLDouble const&) = default;
    VLDouble(double v);
    VLDouble& operator=(VLDouble const&) = default;
    operator double() const { return getDouble(); }
    double getDouble() const;
    void setDouble(double v);
};

class VLString : public VLValue {
public:
    VLString() = default;
    VLString(Tcl_Obj* obj) : VLValue(obj) {}
    VLString(VLValue const& v) : VLValue(v) {}
    VLString(VLString const&) = default;
    VLString(VLString&&) noexcept = default;
    VLString(char const* text) : VLValue(text) {}
    VLString(int number);
    // A new object holding the text of a followed by the text of b.
    VLString(VLString const& a, VLString const& b);
    VLString& operator=(VLString const&) = default;
    VLString& operator=(VLString&&) noexcept = default;

    // Newly allocated copies (malloc) that the caller frees.
    operator char*() const { return getCharPtr(); }
    char* getCharPtr() const;
    // The object's own text, valid while the object lives unchanged.
    char const* getTempCharPtr() const { return getStringRep(); }

    bool equals(VLString const& other) const;
    bool operator==(VLString const& other) const { return equals(other); }
    VLString& append(char const* text);
    int getLength() const;
    VLString getSubstring(int from, int count) const;
};

// A constant word (an option name, a kind, a colour) as one object kept for
// the process, built where it is first used, so that the calls passing it
// build nothing for it; a shared object is never changed in place.
#define VL_WORD(text) (*[] { static VLString const* const vlWord = new VLString(text); return vlWord; }())
// The same for a text that lives for the process without being a literal
// where it is used (a table's constant): one object per address.
VLString const& vlWordOf(char const* text);

class VLList : public VLValue {
public:
    VLList() = default;
    VLList(Tcl_Obj* obj) : VLValue(obj) {}
    VLList(VLValue const& v) : VLValue(v) {}
    VLList(VLList const&) = default;
    VLList(VLList&&) noexcept = default;
    VLList(char const* text) : VLValue(text) {}
    // A new list of x followed by the elements of v.
    VLList(VLValue const& x, VLList const& v);
    VLList& operator=(VLList const&) = default;
    VLList& operator=(VLList&&) noexcept = default;

    VLList& append(Tcl_Obj* obj);
    VLList& append(int i);
    VLList& append(char const* s);
    VLList& append(double d);
    VLList& append(VLValue const& v);
    VLList& appendList(VLList const& other);
    VLList& append(char const* name, int i);
    VLList& append(char const* name, char const* s);
    VLList& append(char const* name, double d);
    VLList& append(char const* name, void* ptr);

    int getLength() const;
    VLValue getIndex(int i) const;
    VLList getAppend(VLList const& v) const;
};

// The list of 0 to 12 values (or texts), each element sharing its
// argument's object (a value holding none gives the shared empty word): a
// script call is vlList(command word, arguments...).eval(). Values are the
// caller's, alive until the list holds their objects, so that no reference
// is counted for them here.
VLList vlListOf(Tcl_Obj* const* objs, int count);
inline VLList vlList() { return VLList(); }
template <typename... Values>
VLList vlList(VLValue const& first, Values const&... rest)
{
    static_assert(sizeof...(rest) < 12, "vlList takes at most 12 values");
    constexpr int n = 1 + static_cast<int>(sizeof...(rest));
    if constexpr ((std::is_base_of<VLValue, Values>::value && ...)) {
        Tcl_Obj* const objs[] = {first.wordObj(), rest.wordObj()...};
        return vlListOf(objs, n);
    } else {
        VLValue const values[n] = {first, VLValue(rest)...};  // texts made values, alive here
        Tcl_Obj* objs[n];
        for (int i = 0; i < n; ++i)
            objs[i] = values[i].wordObj();
        return vlListOf(objs, n);
    }
}

// Evaluates the command of count words at global level, as eval() the list
// of them, without building the list: the words' objects are the
// command's. The caller keeps each word alive while the command runs (no
// reference is counted here). Returns the interpreter's result; throws as
// eval() does.
Tcl_Obj* vlEvalWords(Tcl_Obj* const* words, int count);
// The script call vlList(command word, arguments...).eval() without the
// list. Each word is its value's own object: the values are the caller's
// (parameters, temporaries, words kept for the process), which the command
// cannot drop, so that they keep their objects alive while it runs: a
// copy of each value per call instead takes, in instructions against the
// floor of the same calls, the generator at 1 000 pages from 1.850 to
// 1.882 times its floor plain and from 2.245 to 2.281 with data, the page
// view at 1 000 components from 1.416 to 1.458, the root view at
// 1 000 pages from 1.412 to 1.449.
template <typename... Values>
Tcl_Obj* vlCall(VLValue const& command, Values const&... args)
{
    static_assert(sizeof...(args) < 12, "vlCall takes at most 12 values");
    static_assert((std::is_base_of<VLValue, Values>::value && ...), "vlCall takes values");
    Tcl_Obj* const words[] = {command.wordObj(), args.wordObj()...};
    return vlEvalWords(words, 1 + static_cast<int>(sizeof...(args)));
}

// Values under text keys; entries are never removed.
class VLHashtable {
public:
    VLHashtable();
    ~VLHashtable();
    VLHashtable(VLHashtable const&) = delete;
    VLHashtable& operator=(VLHashtable const&) = delete;

    VLValue get(char const* key) const;
    VLValue get(VLValue const& key) const { return get(key.getStringRep()); }
    void set(char const* key, VLValue const& value);
    void set(VLValue const& key, VLValue const& value) { set(key.getStringRep(), value); }
    // Stores the larger of the stored integer (0 if absent) and i.
    void setMax(VLValue const& key, int i);

private:
    mutable Tcl_HashTable table;
};

bool isEmptyString(char const* s);
int vlAbs(int a);
int vlMax(int a, int b);
int vlSign(int s, int val);

#endif
