// The far corners of a free area's targets, folded by its list cells.
#include "viewcore/visits/free_area.h"

#include "viewcore/tree/constructors.h"

namespace kit {

void foldCorner(NODEPTR node, DrawContext& c)
{
    auto* cell = static_cast<vt::ListNode*>(node);
    visit(2, cell->_desc1, c);
    VLPoint corner = c.extent;
    visit(2, cell->_desc2, c);
    c.extent = vlMax(corner, c.extent);
}

}  // namespace kit
