// Text slots: one line of text in the container its owner's drawing names,
// on a VPTextLeaf. Visit 1 asks the font, then reads the text (the nearest
// element's simple name, an attribute's value, or a reference's name
// relative to the nearest element; or the simple name before the font),
// then measures it, the default text
// standing for an empty one; visit 2 draws it in the place granted. One
// table row per slot gives the settings.
#ifndef WEBVL_VIEWCORE_VISITS_TEXT_SLOT_H
#define WEBVL_VIEWCORE_VISITS_TEXT_SLOT_H

#include "model/elements.gen.h"
#include "viewcore/callbacks/callbacks.h"
#include "viewcore/layout/vp_text_leaf.h"
#include "viewcore/visits/draw_context.h"

#include <initializer_list>
#include <type_traits>
#include <utility>

namespace kit {

// What differs between the text slots (constants of the views' tables, kept
// for the process). A null font or fill is the owner's (DrawContext::ownerFont,
// ownerFill), in force while the slot is visited.
struct TextSlot {
    char const* containerName;
    char const* font;
    char const* defaultText;
    char const* fill;
    int padX, padY;
    int alignX, alignY;
};

namespace detail {

// Whether the slot's node keeps its container interface (a slot drawn in a
// place its owner grants from elsewhere does not).
template <class Node, class = void>
struct KeepsInterface : std::false_type {
};
template <class Node>
struct KeepsInterface<Node, std::void_t<decltype(std::declval<Node&>()._ATcontainerSubElement)>> : std::true_type {
};

// The slot's font and fill are the table's constants: passed as their kept
// words (vlWordOf), not as a new object per call.
inline void setFont(VPTextLeaf& leaf, DrawContext const& c, TextSlot const& s)
{
    leaf.askFont(s.font ? vlWordOf(s.font) : c.ownerFont);
}

template <class Node>
void offerText(Node* n, DrawContext& c, TextSlot const& s, VPTextLeaf& leaf, VLString const& text)
{
    leaf.measure(c.vp, text, s.defaultText, s.containerName, VLPoint(s.padX, s.padY));
    n->_ATinternalFont = leaf.font;
    n->_ATfinalText = leaf.text;
    n->_ATpad = leaf.box.pad;
    n->_ATiPreferedSize = leaf.box.iPreferedSize;
    if constexpr (KeepsInterface<Node>::value)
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
    if constexpr (KeepsInterface<Node>::value)
        leaf.interface = n->_ATcontainerSubElement;
    leaf.draw(c.grantPosition, c.grantSize, s.fill ? vlWordOf(s.fill) : c.ownerFill, handle);
}

}  // namespace detail

// Every size visit below asks the font (the slot's, or c.ownerFont's),
// reads its text, measures it, writes the slot's internalFont, finalText,
// pad, iPreferedSize (and containerSubElement when the node keeps one) and
// hands up its pair (c.offered) and padded size (c.offeredSize); every draw
// visit reads those fields and the grant and draws the text in the fill
// (the slot's, or c.ownerFill).

// The nearest element's simple name; the slot keeps the element's handle
// (writes objId from c.nearestId).
template <class Node>
void sizeNameText(NODEPTR node, DrawContext& c, TextSlot const& s)
{
    auto* n = static_cast<Node*>(node);
    VPTextLeaf leaf;
    detail::setFont(leaf, c, s);
    n->_ATobjId = c.nearestId;
    detail::offerText(n, c, s, leaf, vlGetSimpleName(n->_ATobjId));
}

// The same, the name asked before the font.
template <class Node>
void sizeSimpleNameText(NODEPTR node, DrawContext& c, TextSlot const& s)
{
    auto* n = static_cast<Node*>(node);
    n->_ATobjId = c.nearestId;
    VLString name = vlGetSimpleName(n->_ATobjId);
    VPTextLeaf leaf;
    detail::setFont(leaf, c, s);
    detail::offerText(n, c, s, leaf, name);
}

template <class Node>
void drawNameText(NODEPTR node, DrawContext& c, TextSlot const& s)
{
    auto* n = static_cast<Node*>(node);
    detail::drawText(n, c, s, n->_ATobjId);
}

// An attribute's value; the slot keeps the attribute object (writes
// nodePtr).
template <class Node>
void sizeValueText(NODEPTR node, DrawContext& c, TextSlot const& s, ObservedType* attr)
{
    auto* n = static_cast<Node*>(node);
    VPTextLeaf leaf;
    detail::setFont(leaf, c, s);
    n->_ATnodePtr = attr;
    detail::offerText(n, c, s, leaf, VLString(attr->getValue()));
}

// The same, an empty value standing for the fallback text (a form
// element's label standing for its name).
template <class Node>
void sizeValueTextOr(NODEPTR node, DrawContext& c, TextSlot const& s, ObservedType* attr, VLString const& fallback)
{
    auto* n = static_cast<Node*>(node);
    VPTextLeaf leaf;
    leaf.askFont(vlWordOf(s.font));
    n->_ATnodePtr = attr;
    TextSlot settings = s;
    settings.defaultText = fallback.getTempCharPtr();
    detail::offerText(n, c, settings, leaf, VLString(attr->getValue()));
}

// A reference's target named relative to the nearest element (the empty
// text for no target).
template <class Node>
void sizeRelativeText(NODEPTR node, DrawContext& c, TextSlot const& s, ObservedType* attr)
{
    auto* n = static_cast<Node*>(node);
    VPTextLeaf leaf;
    detail::setFont(leaf, c, s);
    n->_ATnodePtr = attr;
    VLObjectPointer target(attr->getValue());
    VLString text = target.isNull() ? VLString() : vlGetRelativeName(target, c.nearestId);
    detail::offerText(n, c, s, leaf, text);
}

// The same, the null handle passed to the scripts for no target.
template <class Node>
void sizeRelativeNullText(NODEPTR node, DrawContext& c, TextSlot const& s, ObservedType* attr)
{
    auto* n = static_cast<Node*>(node);
    VPTextLeaf leaf;
    detail::setFont(leaf, c, s);
    n->_ATnodePtr = attr;
    detail::offerText(n, c, s, leaf, vlGetRelativeName(VLObjectPointer(attr->getValue()), c.nearestId));
}

// A fixed text: the default text, whatever the model holds.
template <class Node>
void sizeFixedText(NODEPTR node, DrawContext& c, TextSlot const& s)
{
    auto* n = static_cast<Node*>(node);
    VPTextLeaf leaf;
    detail::setFont(leaf, c, s);
    detail::offerText(n, c, s, leaf, VLString());
}

// An element's own text, its attributes' texts joined by blanks; drawn in
// the place its interface received, naming the element, after visit 1 of
// its leaves.
inline VLString joinWords(std::initializer_list<VLString> words)
{
    VLString text;
    bool first = true;
    for (VLString const& w : words) {
        text = first ? w : VLString(VLString(text, VL_WORD(" ")), w);
        first = false;
    }
    return text;
}

// A given text (an element's own, or one its view composes): asks the
// font, measures the text. Writes the slot's internalFont, finalText, pad,
// iPreferedSize (and its container interface when it keeps one); hands up
// the pair and the padded size.
template <class Node>
void sizeOwnText(NODEPTR node, DrawContext& c, TextSlot const& s, VLString const& text)
{
    auto* n = static_cast<Node*>(node);
    VPTextLeaf leaf;
    detail::setFont(leaf, c, s);
    detail::offerText(n, c, s, leaf, text);
}

template <class Node>
void drawOwnText(NODEPTR node, DrawContext& c, TextSlot const& s)
{
    auto* n = static_cast<Node*>(node);
    Scoped<VLObjectPointer> in(c.nearestId, n->_ATobjId);
    vt::walkChildren(1, node, &c);
    VLPoint size = n->_ATcontainerSubElement->getSize_point();
    c.grantPosition = n->_ATcontainerSubElement->getPosition_point();
    c.grantSize = size;
    detail::drawText(n, c, s, n->_ATobjId);
}

// Value and reference texts are drawn naming the nearest element (reads
// c.nearestId).
template <class Node>
void drawNearestText(NODEPTR node, DrawContext& c, TextSlot const& s)
{
    detail::drawText(static_cast<Node*>(node), c, s, c.nearestId);
}

// A root's own text field, a VPTextLeaf of the view's run context (the
// root's box measures it before its drawing and draws it after): the font
// "_standard" asked first, then read() gives the text (it may call the
// scripts, as for the simple name), measured padded (10, 10) with
// "(no text)" for an empty one; reads nothing else, writes the leaf (its
// position goes into the root box's container containerName).
template <class Read>
void sizeRootText(VPTextLeaf& leaf, DrawContext& c, char const* containerName, Read read)
{
    leaf.setFont("_standard");
    leaf.measure(c.vp, read(), "(no text)", containerName, VLPoint(10, 10));
}

}  // namespace kit

#endif
