// The boxes' shared parts: the pairs handed to a drawing, which children
// are slots, the published region, the name lines, and the connection
// lines with their default end and drag handles.
#include "views/database/boxes.h"

#include "viewcore/drawing/vis_alignment.h"
#include "viewcore/drawing/vis_no_node.h"
#include "viewcore/layout/vp_text_leaf.h"

namespace dbv {

// Data sources publish their regions; the filter, limit and join draw in a
// pass of their own after every data source has.
BoxKind const kTable{TableDataSourceDrawing, 3, true};
BoxKind const kFilter{DataSourceProjectionFilterDrawing, 4, true};
BoxKind const kLimit{LimitDataSourceDrawing, 4, true};
BoxKind const kJoin{DataSourceJoinDrawing, 4, true};
BoxKind const kInsert{DataSourceInsertDrawing, 3, false};
BoxKind const kUpdate{DataSourceUpdateDrawing, 3, false};
BoxKind const kDelete{DataSourceDeleteDrawing, 3, false};

// Each step puts a pair in front of the list, so walking backwards keeps the vector's order; an
// empty vector gives a null list.
VisContainerPosition2PtrList formElements(std::vector<VisContainerPosition2*> const& pairs)
{
    VisContainerPosition2PtrList list = nullptr;
    for (auto it = pairs.rbegin(); it != pairs.rend(); ++it)
        list = ConsVisContainerPosition2PtrList(*it, list);
    return list;
}

// The caller supplies the room in out for every child of the node's rule; slotCount provides eight
// places.
int childrenOf(NODEPTR n, NODEPTR* out) { return vt::RULES[n->_prod].children(n, out); }

// Counts the children before the first connection line, so two slots followed by two lines give 2,
// and a node without lines counts all its children.
int slotCount(NODEPTR n)
{
    NODEPTR children[8];
    int count = childrenOf(n, children);
    int slots = 0;
    // The connection lines come last: grouped rules of one visit.
    auto isLine = [](NODEPTR c) {
        return vt::RULES[c->_prod].kind == vt::RuleKind::grouped && vt::visitsOfRule(c->_prod) == 1;
    };
    while (slots < count && !isLine(children[slots]))
        ++slots;
    return slots;
}

// drawConnection reads this property back from its target, so a box has to be published before a
// line to it can find its real region.
void publish(VLObjectPointer const& handle, VLRegion const& region)
{
    vlSetProp(handle, VL_WORD("position"), region);
}

// The leaf is local, so what drawName needs later goes out through the references and the returned
// interface. The container record goes into c.offered, which the caller must collect before
// another offer replaces it.
VisContainerInterface2* measureName(Context& c, NameLine const& line, VLString const& text, VLPoint& iPreferedSize,
                                    VLString& finalText, VLString& font)
{
    VPTextLeaf leaf;
    leaf.size(c.vp, text, "(no text)", line.containerName);
    iPreferedSize = leaf.box.iPreferedSize;
    finalText = leaf.text;
    font = leaf.font;
    c.offered = leaf.position;
    return leaf.interface;
}

void drawName(NameLine const& line, VisContainerInterface2* interface, VLPoint const& iPreferedSize,
              VLString const& finalText, VLString const& font, VLObjectPointer const& handle)
{
    VPTextLeaf leaf;
    // The padding has to be set before size(), which adds it to the outer size: a text of (80, 20)
    // gets an outer size of (90, 30).
    leaf.box.pad = VLPoint(10, 10);
    leaf.box.size(iPreferedSize);
    leaf.text = finalText;
    leaf.font = font;
    leaf.interface = interface;
    leaf.draw(VLString(line.color), handle);
}

void drawConnection(Context& c, ObservedType* reference, char const* arrow, VLPoint& defaultPosition,
                    VLPoint& lineFrom, VLPoint& lineTo)
{
    // The context must already hold the region the line starts from, since the pointer is followed
    // unchecked.
    VLRegion const& from = *c.connectionFrom;
    // The default end lies 10 across and 20 up from the region's N point: (100, 50) gives (110,
    // 30).
    defaultPosition = from.getPosN().add(10, -20);
    VLObjectPointer referenceHandle(reference);
    VLObjectPointer target(vlGetValue(referenceHandle));
    // A target with no published region falls back to a 1 by 1 region at the default position, so
    // the line still has an end to drag.
    VLRegion to(vlGetProp(target, VL_WORD("position"), VLRegion(defaultPosition, VLPoint(1, 1))));
    VLList options = vlList(VL_WORD("-smooth"), VLInt(0), VL_WORD("-arrow"), VLString(arrow), VL_WORD("-fill"),
                            VL_WORD("black"), VL_WORD("-width"), VLInt(1), VL_WORD("-arrowshape"),
                            VL_WORD("7 15 5"), VL_WORD("-dash"), VLList());
    vlDisableSelectionBorder(visNoNode());
    VLPointArray points = vlCreateLine(visNoNode(), from, to, options, c.connectionRegion->getPos(), visNoNode());
    // The ends come from the points of the created line, not from the two regions, so the handles
    // sit on the line itself.
    lineFrom = points.getFirst();
    lineTo = points.getLast();
    // The start handle belongs to the nearest element, the end handle to the reference whose value
    // chose the target.
    vlCreateDragHandle(c.nearestId, lineFrom.getSquare(2));
    vlCreateDragHandle(referenceHandle, lineTo.getSquare(2));
}

}  // namespace dbv
