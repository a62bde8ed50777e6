// Text slots: one line of text in the container its owner's drawing names,
// on a VPTextLeaf. Visit 1 asks the font, then reads the text (the nearest
// element's simple name, an attribute's value, or a reference's name
// relative to the nearest element), then measures it, the default text
// standing for an empty one; visit 2 draws it in the place granted. One
// table row per slot gives the settings.
#ifndef WEBVL_VIEWCORE_VISITS_TEXT_SLOT_H
#define WEBVL_VIEWCORE_VISITS_TEXT_SLOT_H

#include "model/elements.gen.h"
#include "viewcore/callbacks/callbacks.h"
#include "viewcore/layout/vp_text_leaf.h"
#include "viewcore/visits/draw_context.h"

namespace kit {

// What differs between the text slots.
struct TextSlot {
    char const* containerName;
    char const* font;
    char const* defaultText;
    char const* fill;
    int padX, padY;
    int alignX, alignY;
};

namespace detail {

template <class Node>
void offerText(Node* n, DrawContext& c, TextSlot const& s, VPTextLeaf& leaf, VLString const& text)
{
    leaf.measure(c.vp, text, s.defaultText, s.containerName, VLPoint(s.padX, s.padY));
    n->_ATinternalFont = leaf.font;
    n->_ATfinalText = leaf.text;
    n->_ATpad = leaf.box.pad;
    n->_ATiPreferedSize = leaf.box.iPreferedSize;
    n->_ATcontainerSubElement = leaf.interface;
    c.offered = leaf.position;
    c.offeredSize = leaf.box.oPreferedSize;
}

template <class Node>
void drawText(Node* n, DrawContext& c, TextSlot const& s, VLObjectPointer const& handle)
{
    VPTextLeaf leaf;
    leaf.box.alignX = s.alignX;
    leaf.box.alignY = s.alignY;
    leaf.box.pad = n->_ATpad;
    leaf.box.size(n->_ATiPreferedSize);
    leaf.text = n->_ATfinalText;
    leaf.font = n->_ATinternalFont;
    leaf.interface = n->_ATcontainerSubElement;
    leaf.draw(c.grantPosition, c.grantSize, VLString(s.fill), handle);
}

}  // namespace detail

// The nearest element's simple name; the slot keeps the element's handle.
template <class Node>
void sizeNameText(NODEPTR node, DrawContext& c, TextSlot const& s)
{
    auto* n = static_cast<Node*>(node);
    VPTextLeaf leaf;
    leaf.setFont(s.font);
    n->_ATobjId = c.nearestId;
    detail::offerText(n, c, s, leaf, vlGetSimpleName(n->_ATobjId));
}

template <class Node>
void drawNameText(NODEPTR node, DrawContext& c, TextSlot const& s)
{
    auto* n = static_cast<Node*>(node);
    detail::drawText(n, c, s, n->_ATobjId);
}

// An attribute's value; the slot keeps the attribute object.
template <class Node>
void sizeValueText(NODEPTR node, DrawContext& c, TextSlot const& s, ObservedType* attr)
{
    auto* n = static_cast<Node*>(node);
    VPTextLeaf leaf;
    leaf.setFont(s.font);
    n->_ATnodePtr = attr;
    detail::offerText(n, c, s, leaf, VLString(attr->getValue()));
}

// A reference's target named relative to the nearest element (the empty
// text for no target).
template <class Node>
void sizeRelativeText(NODEPTR node, DrawContext& c, TextSlot const& s, ObservedType* attr)
{
    auto* n = static_cast<Node*>(node);
    VPTextLeaf leaf;
    leaf.setFont(s.font);
    n->_ATnodePtr = attr;
    VLObjectPointer target(attr->getValue());
    VLString text = target.isNull() ? VLString() : vlGetRelativeName(target, c.nearestId);
    detail::offerText(n, c, s, leaf, text);
}

// Value and reference texts are drawn naming the nearest element.
template <class Node>
void drawNearestText(NODEPTR node, DrawContext& c, TextSlot const& s)
{
    detail::drawText(static_cast<Node*>(node), c, s, c.nearestId);
}

}  // namespace kit

#endif
