// The fragments of a paragraph's fragment list, the same in both views: a
// text fragment (its text at the left of its row, blue and underlined when
// linked), an output element (a grey box naming the referenced element)
// and an image fragment (the image the scripts choose, centred across its
// row). Each takes its number in visit 1, is measured in visit 2 (inside
// the paragraph's first visit) and placed, drawn and given its insertion
// line on its top edge in visit 3. Written once over the view's twin type V.
#ifndef WEBVL_VIEWS_PAGE_FRAGMENTS_H
#define WEBVL_VIEWS_PAGE_FRAGMENTS_H

#include "viewcore/drawing/drawings.gen.h"
#include "views/page/components.h"

namespace pg {

// Text fragments.
template <class V>
void sizeTextFragment(NODEPTR node, void* cp)
{
    Context& c = ctxOf(cp);
    auto* n = static_cast<typename V::pV_TextFragment*>(node);
    METextFragment* e = kit::bindElement<METextFragment>(n);
    kit::Enclose<V::SYM_V_TextFragment> in(c, e, n->_ATobjId);
    kit::visit(1, n->_desc1, c);
    n->_ATpers_link = VLObjectPointer(e->getAttr_link()->getValue());
    n->_ATfont = n->_ATpers_link.isNull() ? VL_WORD("_standard ") : VL_WORD("_standard -underline 1");
    kit::Scoped<VLString> font(c.ownerFont, n->_ATfont);
    kit::visit(1, n->_desc2, c);
    kit::requireDrawn(n, c, TextFragmentDrawing, kit::formElements({c.offered}));
}

template <class V>
void placeTextFragment(NODEPTR node, void* cp)
{
    Context& c = ctxOf(cp);
    auto* n = static_cast<typename V::pV_TextFragment*>(node);
    kit::Enclose<V::SYM_V_TextFragment> in(c, n->_ATobjPtr, n->_ATobjId);
    n->_ATcolor = n->_ATpers_link.isNull() ? VL_WORD("black") : VL_WORD("blue");
    kit::Scoped<VLString> fill(c.ownerFill, n->_ATcolor);
    VPDistributedListElement place = kit::placeDrawn(n, c, ALIGN_SCALE);
    kit::placeSlot(2, n->_desc2, kit::interfaceOf<typename V::pV_TextFragment_value>(n->_desc2), c);
    c.list->drawElementLines(place, n->_ATobjId);
}

// Output elements: the link is read, nothing depends on it.
template <class V>
void sizeOutputElement(NODEPTR node, void* cp)
{
    Context& c = ctxOf(cp);
    auto* n = static_cast<typename V::pV_OutputElement*>(node);
    MEOutputElement* e = kit::bindElement<MEOutputElement>(n);
    kit::Enclose<V::SYM_V_OutputElement> in(c, e, n->_ATobjId);
    kit::visit(1, n->_desc1, c);
    kit::visit(1, n->_desc2, c);
    kit::requireDrawn(n, c, OutputElementDrawing, kit::formElements({c.offered}));
}

template <class V>
void placeOutputElement(NODEPTR node, void* cp)
{
    Context& c = ctxOf(cp);
    auto* n = static_cast<typename V::pV_OutputElement*>(node);
    kit::Enclose<V::SYM_V_OutputElement> in(c, n->_ATobjPtr, n->_ATobjId);
    VPDistributedListElement place = kit::placeDrawn(n, c, ALIGN_SCALE);
    kit::placeSlot(2, n->_desc2, kit::interfaceOf<typename V::pV_OutputElement_content>(n->_desc2), c);
    c.list->drawElementLines(place, n->_ATobjId);
}

// Image fragments: the image is the one getImageId names, made valid and
// measured by the scripts; the fragment's own attributes are only read.
VLPoint imageSize(VLString const& image);
void drawImage(VLObjectPointer const& handle, VLString const& image, VLPoint const& size,
               VPDistributedListElement const& place);

template <class V>
void sizeImageFragment(NODEPTR node, void* cp)
{
    Context& c = ctxOf(cp);
    auto* n = static_cast<typename V::pV_ImageFragment*>(node);
    MEImageFragment* e = kit::bindElement<MEImageFragment>(n);
    kit::Enclose<V::SYM_V_ImageFragment> in(c, e, n->_ATobjId);
    vt::walkChildren(1, n, &c);
    VLString wanted = vlGetImageId(n->_ATobjId);
    n->_ATpad = VLPoint(0, 0);
    n->_ATinternalImageName = VLString(vlGetValidImage(wanted));
    n->_ATiPreferedSize = imageSize(n->_ATinternalImageName);
    kit::requireElement(n, c, n->_ATiPreferedSize.add(n->_ATpad));
}

template <class V>
void placeImageFragment(NODEPTR node, void* cp)
{
    Context& c = ctxOf(cp);
    auto* n = static_cast<typename V::pV_ImageFragment*>(node);
    kit::Enclose<V::SYM_V_ImageFragment> in(c, n->_ATobjPtr, n->_ATobjId);
    VPDistributedListElement place = kit::placeListElement(n, c);
    drawImage(n->_ATobjId, n->_ATinternalImageName, n->_ATiPreferedSize, place);
    vt::walkChildren(1, n, &c);
    c.list->drawElementLines(place, n->_ATobjId);
}

}  // namespace pg

#endif
