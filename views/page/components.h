// The components of a component list other than tables, forms and list
// outputs, the same in both views: a paragraph (a white box with a dashed
// border around its fragment list), a heading (one line in its level's
// font, centred in its box) and a frame reference (a frame box holding only
// the referenced frame's name). Each takes its number in visit 1, is sized
// in visit 2 and placed, drawn and given its insertion line in visit 3.
// Written once over the view's twin type V.
#ifndef WEBVL_VIEWS_PAGE_COMPONENTS_H
#define WEBVL_VIEWS_PAGE_COMPONENTS_H

#include "viewcore/drawing/drawings.gen.h"
#include "views/page/context.h"

namespace pg {

// The font description of a heading's level; a level that is no integer
// reads as 0.
VLString const& headingFont(int level);

// Paragraphs: the fragments are numbered and measured before the
// paragraph takes its own number.
template <class V>
void numberParagraph(NODEPTR node, void* cp)
{
    Context& c = ctxOf(cp);
    auto* n = static_cast<typename V::pV_Paragraph*>(node);
    kit::visit(1, n->_desc2, c);
    static_cast<typename V::pV_Paragraph_fragments*>(n->_desc2)->_ATcontainerPosition2Ptr = c.offered;
    kit::numberElement(n, c);
}

template <class V>
void sizeParagraph(NODEPTR node, void* cp)
{
    Context& c = ctxOf(cp);
    auto* n = static_cast<typename V::pV_Paragraph*>(node);
    MEParagraph* e = kit::bindElement<MEParagraph>(n);
    kit::Enclose<V::SYM_V_Paragraph> in(c, e, n->_ATobjId);
    kit::visit(1, n->_desc1, c);
    auto* fragments = static_cast<typename V::pV_Paragraph_fragments*>(n->_desc2);
    kit::requireDrawn(n, c, ParagraphDrawing, kit::formElements({fragments->_ATcontainerPosition2Ptr}));
}

template <class V>
void placeParagraph(NODEPTR node, void* cp)
{
    Context& c = ctxOf(cp);
    auto* n = static_cast<typename V::pV_Paragraph*>(node);
    kit::Enclose<V::SYM_V_Paragraph> in(c, n->_ATobjPtr, n->_ATobjId);
    VPDistributedListElement place = kit::placeDrawn(n, c, ALIGN_SCALE);
    kit::placeSlot(2, n->_desc2, kit::interfaceOf<typename V::pV_Paragraph_fragments>(n->_desc2), c);
    c.list->drawElementLines(place, n->_ATobjId);
}

// Headings: the level chooses the font its text is measured in.
template <class Node>
void numberComponent(NODEPTR node, void* cp)
{
    kit::numberElement(static_cast<Node*>(node), ctxOf(cp));
}

template <class V>
void sizeHeading(NODEPTR node, void* cp)
{
    Context& c = ctxOf(cp);
    auto* n = static_cast<typename V::pV_Heading*>(node);
    MEHeading* e = kit::bindElement<MEHeading>(n);
    kit::Enclose<V::SYM_V_Heading> in(c, e, n->_ATobjId);
    kit::visit(1, n->_desc1, c);
    n->_ATfont = headingFont(VLInt(e->getAttr_level()->getValue()));
    kit::Scoped<VLString> font(c.ownerFont, n->_ATfont);
    kit::visit(1, n->_desc2, c);
    VisContainerPosition2* text = c.offered;
    kit::visit(1, n->_desc3, c);
    kit::requireDrawn(n, c, HeadingDrawing, kit::formElements({text}));
}

template <class V>
void placeHeading(NODEPTR node, void* cp)
{
    Context& c = ctxOf(cp);
    auto* n = static_cast<typename V::pV_Heading*>(node);
    kit::Enclose<V::SYM_V_Heading> in(c, n->_ATobjPtr, n->_ATobjId);
    kit::Scoped<VLString> font(c.ownerFont, n->_ATfont);
    VPDistributedListElement place = kit::placeDrawn(n, c, ALIGN_SCALE);
    kit::placeSlot(2, n->_desc2, kit::interfaceOf<typename V::pV_Heading_text>(n->_desc2), c);
    c.list->drawElementLines(place, n->_ATobjId);
}

// Frame references: the name fills the frame box's whole "components"
// container; the referenced frame's components are not drawn.
template <class V>
void sizeFrameRef(NODEPTR node, void* cp)
{
    Context& c = ctxOf(cp);
    auto* n = static_cast<typename V::pV_FrameRef*>(node);
    MEFrameRef* e = kit::bindElement<MEFrameRef>(n);
    kit::Enclose<V::SYM_V_FrameRef> in(c, e, n->_ATobjId);
    kit::visit(1, n->_desc1, c);
    kit::visit(1, n->_desc2, c);
    kit::requireDrawn(n, c, FrameDrawing, kit::formElements({c.offered}));
}

template <class V>
void placeFrameRef(NODEPTR node, void* cp)
{
    Context& c = ctxOf(cp);
    auto* n = static_cast<typename V::pV_FrameRef*>(node);
    MEFrameRef* e = n->_ATobjPtr;
    kit::Enclose<V::SYM_V_FrameRef> in(c, e, n->_ATobjId);
    VPDistributedListElement place = kit::placeDrawn(n, c, ALIGN_SCALE);
    kit::placeSlotWhole(2, n->_desc2, kit::interfaceOf<typename V::pV_FrameRef_frame>(n->_desc2), c);
    // The style sheet block and the reference once more; neither is used.
    kit::readValue<VLObjectPointer>(e->getAttr_styleSheetBlock());
    kit::readValue<VLObjectPointer>(e->getAttr_frame());
    c.list->drawElementLines(place, n->_ATobjId);
}

}  // namespace pg

#endif
