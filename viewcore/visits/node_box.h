// A node's box: its pad and inner preferred size, aligned in the place it
// is given; what every visit that places a sized node starts with.
#ifndef WEBVL_VIEWCORE_VISITS_NODE_BOX_H
#define WEBVL_VIEWCORE_VISITS_NODE_BOX_H

#include "viewcore/layout/vp_box.h"

namespace kit {

// Reads the node's pad and iPreferedSize; writes nothing; returns the box
// placed in the given rectangle with the alignment given.
template <class Node>
VPBox placedBox(Node const* n, VLPoint const& position, VLPoint const& size, int alignX = ALIGN_SCALE,
                int alignY = ALIGN_SCALE)
{
    VPBox box;
    box.pad = n->_ATpad;
    box.size(n->_ATiPreferedSize);
    box.alignX = alignX;
    box.alignY = alignY;
    box.place(position, size);
    return box;
}

}  // namespace kit

#endif
