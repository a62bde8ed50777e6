// The boxes of the two free-placement areas (tables, filters, limits,
// joins, inserts, updates, deletes): one frame for all, sized around its
// slots, registered with the area's solver, placed at the area's origin
// plus its solved position, published for the lines that end at it, drawn
// with its slots and its connection lines. Their name lines and lines.
#ifndef WEBVL_VIEWS_DATABASE_BOXES_H
#define WEBVL_VIEWS_DATABASE_BOXES_H

#include "viewcore/callbacks/callbacks.h"
#include "viewcore/drawing/drawings.gen.h"
#include "viewcore/layout/vp_drawn_element.h"
#include "views/database/context.h"

namespace dbv {

// What differs between the box kinds.
struct BoxKind {
    VisDrawing& drawing;
    int drawVisit;   // the visit that draws: 3, or 4 in the data sources' fourth pass
    bool publishes;  // its region becomes the element's property "position"
};

extern BoxKind const kTable, kFilter, kLimit, kJoin, kInsert, kUpdate, kDelete;

// The pairs of the slots' offers, in slot order.
VisContainerPosition2PtrList formElements(std::vector<VisContainerPosition2*> const& pairs);

// The children of a box in rule order, and how many of them are slots (the
// rest are its connection lines).
int childrenOf(NODEPTR n, NODEPTR* out);
int slotCount(NODEPTR n);

void publish(VLObjectPointer const& handle, VLRegion const& region);

// Visit k of a box of kind `kind`.
template <class Node, class ME, int Sym>
void box(int k, NODEPTR node, Context& c, BoxKind const& kind)
{
    auto* n = static_cast<Node*>(node);
    if (k == 2) {
        n->_ATrelPosition = n->_ATregionPtr->getPos();
        c.extent = n->_ATrelPosition.add(n->_AToPreferedSize);
        return;
    }
    ME* e = k == 1 ? vt::bindElement<ME>(n) : n->_ATobjPtr;
    Enclose<Sym> in(c, e, n->_ATobjId);
    NODEPTR children[8];
    int count = childrenOf(n, children);
    int slots = slotCount(n);
    if (k == 1) {
        std::vector<VisContainerPosition2*> pairs;
        for (int i = 0; i < slots; ++i) {
            c.offered = nullptr;
            visit(1, children[i], c);
            if (c.offered)
                pairs.push_back(c.offered);
        }
        n->_ATvar_position = e->getAttr_position();
        VPDrawnElement d;
        n->_ATpad = VLPoint(0, 0);
        n->_ATiPreferedSize = d.expand(c.vp, kind.drawing, n->_ATobjId, formElements(pairs));
        n->_ATdrawingTrafo = d.trafo;
        n->_ATcontainerInterface2Ptr = d.interface;
        n->_AToPreferedSize = n->_ATiPreferedSize.add(n->_ATpad);
        n->_ATregionPtr = c.solver->addRegion(VLObjectPointer(n->_ATvar_position), n->_AToPreferedSize);
        return;
    }
    VPBox b;
    b.pad = n->_ATpad;
    b.size(n->_ATiPreferedSize);
    if (k == 3) {
        b.place(c.areaPosition->add(n->_ATrelPosition), n->_AToPreferedSize);
        n->_ATrefConnectionFrom = b.iActualRegion;
        if (kind.publishes && kind.drawVisit == 4)
            publish(n->_ATobjId, b.iActualRegion);
    }
    if (k != kind.drawVisit)
        return;
    if (k == 4)
        b.place(n->_ATrefConnectionFrom.getPos(), n->_AToPreferedSize);
    VPDrawnElement d;
    d.trafo = n->_ATdrawingTrafo;
    d.interface = n->_ATcontainerInterface2Ptr;
    d.draw(b);
    for (int i = 0; i < slots; ++i)
        if (vt::visitsOfRule(children[i]->_prod) >= 2)
            visit(2, children[i], c);
    if (kind.publishes && kind.drawVisit == 3)
        publish(n->_ATobjId, n->_ATrefConnectionFrom);
    VLRegion const* saved = c.connectionFrom;
    c.connectionFrom = &n->_ATrefConnectionFrom;
    for (int i = slots; i < count; ++i)
        visit(1, children[i], c);
    c.connectionFrom = saved;
}

// A name line: the text (the scripts' simple name of the box, or a value
// the box kind reads), "(no text)" when empty, measured in "_standard" and
// padded by (10, 10); drawn centred in its container for the box's handle.
struct NameLine {
    char const* containerName;
    char const* color;
};
constexpr NameLine kName{"name", "black"};
constexpr NameLine kJoinCondition{"condition", "black"};
constexpr NameLine kTitle{"dbinfos", LightBlueColor};

VisContainerInterface2* measureName(Context& c, NameLine const& line, VLString const& text, VLPoint& iPreferedSize,
                                    VLString& finalText, VLString& font);
void drawName(NameLine const& line, VisContainerInterface2* interface, VLPoint const& iPreferedSize,
              VLString const& finalText, VLString const& font, VLObjectPointer const& handle);

template <class Node>
void drawNameOf(Node* n, NameLine const& line, VLObjectPointer const& handle)
{
    drawName(line, n->_ATcontainerSubElement, n->_ATiPreferedSize, n->_ATfinalText, n->_ATinternalFont, handle);
}

// The name line of a data source: its simple name.
template <class Node>
void simpleName(int k, NODEPTR node, Context& c)
{
    auto* n = static_cast<Node*>(node);
    if (k == 2)
        return drawNameOf(n, kName, n->_ATobjId);
    n->_ATobjId = c.nearestId;
    n->_ATpad = VLPoint(10, 10);
    VLString text = vlGetSimpleName(n->_ATobjId);
    n->_ATcontainerSubElement =
        measureName(c, kName, text, n->_ATiPreferedSize, n->_ATfinalText, n->_ATinternalFont);
}

// The name line of a modification: its name attribute, read from the model.
template <class Node>
void attributeName(int k, NODEPTR node, Context& c, ObservedType* attr)
{
    auto* n = static_cast<Node*>(node);
    if (k == 2)
        return drawNameOf(n, kName, c.nearestId);
    n->_ATnodePtr = attr;
    n->_ATpad = VLPoint(10, 10);
    n->_ATcontainerSubElement =
        measureName(c, kName, VLString(attr->getValue()), n->_ATiPreferedSize, n->_ATfinalText, n->_ATinternalFont);
}

// The join's condition line: both columns named relative to the join
// around " = ".
template <class Node>
void joinCondition(int k, NODEPTR node, Context& c, MEDataSourceJoin* join)
{
    auto* n = static_cast<Node*>(node);
    if (k == 2)
        return drawNameOf(n, kJoinCondition, n->_ATobjId);
    n->_ATobjId = c.nearestId;
    n->_ATpad = VLPoint(10, 10);
    VLObjectPointer left(join->getAttr_columnRef1()->getValue());
    VLObjectPointer right(join->getAttr_columnRef2()->getValue());
    VLString text(vlGetRelativeName(left, n->_ATobjId), VL_WORD(" = "));
    text = VLString(text, vlGetRelativeName(right, n->_ATobjId));
    n->_ATcontainerSubElement =
        measureName(c, kJoinCondition, text, n->_ATiPreferedSize, n->_ATfinalText, n->_ATinternalFont);
}

// A connection line from the box being drawn to the box of the element
// the reference attribute names (its published region, else a 1 x 1 region
// 10 right of the box's top middle and 20 above it), with drag handles at
// both ends: the box's at the start, the attribute's at the end.
void drawConnection(Context& c, ObservedType* reference, char const* arrow, VLPoint& defaultPosition,
                    VLPoint& lineFrom, VLPoint& lineTo);

template <class Node>
void connection(int, NODEPTR node, Context& c, ObservedType* reference, char const* arrow)
{
    auto* n = static_cast<Node*>(node);
    drawConnection(c, reference, arrow, n->_ATdefaultPosition, n->_ATlineFrom, n->_ATlineTo);
}

}  // namespace dbv

#endif
