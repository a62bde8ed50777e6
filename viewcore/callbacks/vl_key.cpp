// The definition-table key of a model element, kept as the element's
// property "KEY" in the scripts' property store and made on first use.
//
// A key is an address valid only in the process that made it, while the
// scripts' store may carry a "KEY" text from elsewhere (a saved model).
// So the layer remembers the keys it has issued: a stored pointer text that
// names none of them counts as no key, and a new key replaces it.
#include "viewcore/callbacks/callbacks.h"

#include <unordered_set>

namespace {

// Keys issued by this process; keys live until the process ends, and so
// does this set (never destroyed, so no exit-time order matters).
std::unordered_set<void const*>& issuedKeys()
{
    static auto* keys = new std::unordered_set<void const*>;
    return *keys;
}

}  // namespace

DefTableKey vlKey(VLObjectPointer const& obj)
{
    // The default of no key, one object for the process as the words are.
    static VLVoidPointer const* const noKey = new VLVoidPointer(static_cast<void*>(nullptr));
    VLVoidPointer stored(vlGetProp(obj, VL_WORD("KEY"), *noKey));
    void* p = stored.getPtr();  // "Invalid pointer value: …" for no pointer text
    if (p && issuedKeys().count(p))
        return static_cast<DefTableKey>(p);
    DefTableKey key = NewKey();
    issuedKeys().insert(key);
    vlSetProp(obj, VL_WORD("KEY"), VLVoidPointer(static_cast<void*>(key)));
    return key;
}
