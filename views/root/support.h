// What every root-view visit uses: binding a node to its model element,
// reading attribute values, a slot's offer to its owner's drawing, and the
// rectangle a parent grants the child it visits next.
#ifndef WEBVL_VIEWS_ROOT_SUPPORT_H
#define WEBVL_VIEWS_ROOT_SUPPORT_H

#include "model/elements.gen.h"
#include "viewcore/tree/evaluator.h"
#include "viewcore/tree/node_binding.h"
#include "viewcore/layout/vp_box.h"
#include "views/root/context.h"

namespace rv {

using vt::bindElement;
using vt::bindHandle;
using vt::elementOf;

// Reads the attribute's value as V; nothing uses it.
template <class V, class A>
inline void readValue(A* attr)
{
    V value(attr->getValue());
    (void)value;
}

// A list or a contained element: the attribute object only.
template <class A>
inline void touch(A*)
{
}

// A slot's offer: a container interface of the box's outer preferred size
// with advice (VisAlignScale, VisAlignScale) and no element, paired with the
// name of the owner's container; handed up through the context.
VisContainerInterface2* offerSlot(Context& c, VLPoint const& oPreferedSize, char const* containerName);

// Visit k of child with the rectangle that its parent grants it.
void placeChild(int k, NODEPTR child, VLPoint const& position, VLPoint const& size, Context& c);

// The container interface a slot offered its owner's drawing.
template <class Slot>
VisContainerInterface2& interfaceOf(NODEPTR slot)
{
    return *static_cast<Slot*>(slot)->_ATcontainerSubElement;
}

// Visit k of a slot, granted what its container interface received when
// the owner's drawing was drawn.
void placeSlot(int k, NODEPTR slot, VisContainerInterface2& interface, Context& c);

inline void visit(int k, NODEPTR n, Context& c) { vt::visit(k, n, &c); }

}  // namespace rv

#endif
