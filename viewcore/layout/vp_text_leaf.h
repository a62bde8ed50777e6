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

    // Sizing, in the order the views call the scripts: the font first
    // (setFont or askFont), then the view reads the text (an element's
    // simple name, a reference's relative name or an attribute's value: a
    // script call for a name), then measure: that text, or defaultText when
    // it is empty, measured in the font and padded; the leaf's interface
    // goes into the parent's container containerName.
    void setFont(char const* fontName);
    // The font the scripts answer for fontDescr.
    void askFont(VLString const& fontDescr);
    void measure(VPRun& run, VLString const& value, char const* defaultText, char const* containerName,
                 VLPoint const& pad);
    // Places: the place the parent's drawing left in the leaf's interface,
    // the background, then the figure "text" at the content's centre.
    void draw(VLString const& color, VLObjectPointer const& handle);
    void draw(VLPoint const& oPosition, VLPoint const& oActualSize, VLString const& color,
              VLObjectPointer const& handle);
};

#endif
