// Binding a view-tree node to the model element it stands for: the element
// comes in as the node's pointer-sized terminal; visits keep it as objPtr
// (typed) and objId (the handle the scripts see).
#ifndef WEBVL_VIEWCORE_NODE_BINDING_H
#define WEBVL_VIEWCORE_NODE_BINDING_H

#include "model/elements.gen.h"
#include "runtime/memo_cast.h"

#include <cassert>
#include <cstdint>

namespace vt {

inline Tclinter_Object* elementOf(std::intptr_t term) { return reinterpret_cast<Tclinter_Object*>(term); }

// Sets the node's objPtr and objId from its element and returns the element.
template <class ME, class Node>
ME* bindElement(Node* n)
{
    Tclinter_Object* t = elementOf(n->_ATTERM_1);
    auto* e = memoDynamicCast<ME>(t);  // the class hierarchy walked once per class
    assert(e && "the node's element is of its rule's class");
    n->_ATobjPtr = e;
    n->_ATobjId.setObj(t->handle());  // the element's own handle, as VLObjectPointer(t) holds it
    return e;
}

// The same for the nodes that keep only the handle.
template <class Node>
void bindHandle(Node* n)
{
    if (Tclinter_Object* t = elementOf(n->_ATTERM_1))
        n->_ATobjId.setObj(t->handle());
    else
        n->_ATobjId = VLObjectPointer(t);
}

}  // namespace vt

#endif
