// What the page and frame views' components need beyond their kit rows:
// a heading's font by its level (the heading, like the paragraph, the
// frame reference and the list output, is a drawn list element, a row of
// each view's visits table) and the number of a component whose visits
// are written by hand.
#ifndef WEBVL_VIEWS_PAGE_COMPONENTS_H
#define WEBVL_VIEWS_PAGE_COMPONENTS_H

#include "viewcore/drawing/drawings.gen.h"
#include "views/page/context.h"

namespace pg {

// The font description of a heading's level; a level that is no integer
// reads as 0.
VLString const& headingFont(int level);

// A heading's font (its row's font): reads the heading's level; writes
// nothing; the level's font, which the heading's text is measured in.
template <class Node>
VLString levelFont(Node*, MEHeading* heading)
{
    return headingFont(VLInt(heading->getAttr_level()->getValue()));
}

// Visit 1 of a component: reads the list being visited; writes the node's
// number; hands up nothing.
template <class Node>
void numberComponent(NODEPTR node, void* cp)
{
    kit::numberElement(static_cast<Node*>(node), ctxOf(cp));
}

}  // namespace pg

#endif
