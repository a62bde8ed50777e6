// Text leaves: a name, title, label, description, reference or value drawn
// as one measured text centred in its box.
#ifndef WEBVL_VIEWCORE_VP_TEXT_LEAF_H
#define WEBVL_VIEWCORE_VP_TEXT_LEAF_H

#include "viewcore/layout/vp_box.h"
#include "viewcore/layout/vp_run.h"

struct VPTextLeaf {
    VPTextLeaf()
    {
        box.alignX = ALIGN_CENTER;
        box.alignY = ALIGN_CENTER;
    }

    VPBox box;  // centred unless the view aligns it otherwise
    VLString text;
    VLString font;
    VisContainerInterface2* interface = nullptr;  // handed to the parent's drawing
    VisContainerPosition2* position = nullptr;    // its record for the container

    // Sizes: the text read by the view (an element's simple name, a
    // reference's relative name or an attribute's value), or defaultText
    // when that is empty, measured in the font of fontName and padded; the
    // leaf's interface goes into the parent's container containerName.
    void size(VPRun& run, VLString const& value, char const* defaultText, char const* containerName,
              char const* fontName = "_standard");
    void size(VPRun& run, VLString const& value, char const* defaultText, char const* containerName,
              char const* fontName, VLPoint const& pad);
    // The same in two steps, for a view that asks the scripts for the text
    // after the font: the font of fontName, then the text read.
    void sizeFont(char const* fontName = "_standard");
    void sizeText(VPRun& run, VLString const& value, char const* defaultText, char const* containerName,
                  VLPoint const& pad = VLPoint(10, 10));
    // Places: the place the parent's drawing left in the leaf's interface,
    // the background, then the figure "text" at the content's centre.
    void draw(VLString const& color, VLObjectPointer const& handle);
    void draw(VLPoint const& oPosition, VLPoint const& oActualSize, VLString const& color,
              VLObjectPointer const& handle);
};

namespace vt {

// A text leaf kept in its slot node's fields from its sizing visit to its
// drawing visit (_ATinternalFont, _ATfinalText, _ATpad, _ATiPreferedSize,
// _ATcontainerSubElement).
template <class Node>
void keepTextLeaf(Node* n, VPTextLeaf const& t)
{
    n->_ATinternalFont = t.font;
    n->_ATfinalText = t.text;
    n->_ATpad = t.box.pad;
    n->_ATiPreferedSize = t.box.iPreferedSize;
    n->_ATcontainerSubElement = t.interface;
}

template <class Node>
VPTextLeaf keptTextLeaf(Node const* n)
{
    VPTextLeaf t;
    t.font = n->_ATinternalFont;
    t.text = n->_ATfinalText;
    t.box.pad = n->_ATpad;
    t.box.size(n->_ATiPreferedSize);
    t.interface = n->_ATcontainerSubElement;
    return t;
}

}  // namespace vt

#endif
