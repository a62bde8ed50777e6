// What every root-view visit uses: the kit's binding, reading, offers and
// grants under the view's namespace, the element boxes, and visiting a
// child with the run's context.
#ifndef WEBVL_VIEWS_ROOT_SUPPORT_H
#define WEBVL_VIEWS_ROOT_SUPPORT_H

#include "model/elements.gen.h"
#include "viewcore/drawing/drawings.gen.h"
#include "views/root/context.h"

namespace rv {

using kit::bindElement;
using kit::bindHandle;
using kit::formElements;
using kit::interfaceOf;
using kit::offerSlot;
using kit::placeChild;
using kit::placeElement;
using kit::placeSlot;
using kit::readValue;
using kit::sizeElement;
using kit::touch;

inline void visit(int k, NODEPTR n, Context& c) { kit::visit(k, n, c); }

}  // namespace rv

#endif
