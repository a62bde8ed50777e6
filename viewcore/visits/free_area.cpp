// The far corners of a free area's targets, folded by its list cells.
#include "viewcore/visits/free_area.h"

#include "viewcore/tree/constructors.h"

namespace kit {

// The cell and the cells after it in one loop, so a list of any length
// takes no stack frame per element: the elements' corners folded into the
// extent the list's end begins.
void foldCorner(NODEPTR node, DrawContext& c)
{
    VLPoint corner;
    bool any = false;
    for (; vt::RULES[node->_prod].kind == vt::RuleKind::cell; node = static_cast<vt::ListNode*>(node)->_desc2) {
        visit(2, static_cast<vt::ListNode*>(node)->_desc1, c);
        corner = any ? vlMax(corner, c.extent) : c.extent;
        any = true;
    }
    visit(2, node, c);
    if (any)
        c.extent = vlMax(corner, c.extent);
}

}  // namespace kit
