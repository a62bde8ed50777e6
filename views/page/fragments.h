// The fragments of a paragraph's fragment list, the same in both views: a
// text fragment (its text at the left of its row, blue and underlined when
// linked) and an output element (a grey box naming the referenced element)
// are drawn list elements, rows of each view's visits table; an image
// fragment (the image the scripts choose, centred across its row) takes its
// number in visit 1, is measured in visit 2 (inside the paragraph's first
// visit) and placed, drawn and given its insertion line on its top edge in
// visit 3, written once over the view's twin type V.
#ifndef WEBVL_VIEWS_PAGE_FRAGMENTS_H
#define WEBVL_VIEWS_PAGE_FRAGMENTS_H

#include "viewcore/drawing/drawings.gen.h"
#include "views/page/components.h"

namespace pg {

// A text fragment's font (its row's font): reads the fragment's link;
// writes the node's pers_link; the underlined font when linked.
template <class Node>
VLString linkFont(Node* n, METextFragment* fragment)
{
    n->_ATpers_link = VLObjectPointer(fragment->getAttr_link()->getValue());
    return n->_ATpers_link.isNull() ? VL_WORD("_standard ") : VL_WORD("_standard -underline 1");
}

// Its fill (its row's fill): reads the node's pers_link; writes nothing;
// blue when linked, else black.
template <class Node>
VLString linkFill(Node* n)
{
    return n->_ATpers_link.isNull() ? VL_WORD("black") : VL_WORD("blue");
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
