// The formElements list of an element box, and a chain slot's background
// and place.
#include "viewcore/visits/element_box.h"

namespace kit {

VisContainerPosition2PtrList formElements(std::initializer_list<VisContainerPosition2*> pairs)
{
    VisContainerPosition2PtrList list = nullptr;
    // Runs from last to first because each Cons puts its pair in front: for {a, b} the list grows
    // as (b), then (a, b). No pairs give the null list.
    for (auto it = pairs.end(); it != pairs.begin();) {
        --it;
        list = ConsVisContainerPosition2PtrList(*it, list);
    }
    return list;
}

VPBox drawRootBox(DrawContext& c, VisDrawing& drawing, VLObjectPointer const& id, VisContainerPosition2PtrList slots)
{
    VPDrawnElement drawn;
    VPBox box;
    // expand must come before draw: it leaves in drawn the trafo and interface that draw works
    // from.
    box.size(drawn.expand(c.vp, drawing, id, slots));
    box.placeTop();
    drawn.draw(box);
    return box;
}

void placeChainElement(int k, NODEPTR element, DrawContext& c, VLPoint const& pad, VLPoint const& iPreferedSize,
                       char const* outline, char const* fill)
{
    VPBox box;
    box.pad = pad;
    box.size(iPreferedSize);
    if (*outline)
        box.bgOutlineColor = vlWordOf(outline);
    if (*fill)
        box.bgFillColor = vlWordOf(fill);
    box.place(c.grantPosition, c.grantSize);
    // Drawn before the element's visit, which takes the position and size that place has just set.
    box.drawBackground(c.nearestId);
    placeChild(k, element, box.iPosition, box.iActualSize, c);
}

}  // namespace kit
