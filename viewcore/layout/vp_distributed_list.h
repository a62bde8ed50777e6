// A list slot whose elements are drawn one after the other along a main
// axis, with gaps, separators, and an insertion line before each and at the end.
#ifndef WEBVL_VIEWCORE_VP_DISTRIBUTED_LIST_H
#define WEBVL_VIEWCORE_VP_DISTRIBUTED_LIST_H

#include "viewcore/layout/vp_box.h"
#include "viewcore/layout/vp_list_slot.h"
#include "viewcore/layout/vp_numbered_list.h"
#include "viewcore/layout/vp_run.h"
#include "viewcore/layout/vp_space_distrib.h"

// What each element keeps; its own box and content are the view's.
struct VPDistributedListElement {
    VPNumberedElement numbering;
    VPSpaceDistribElement space;
    VLPoint oPosition, oActualSize;          // the element's place
    VLPoint separatorPos1, separatorPos2;    // halfway into the gap before it
};

// The owner's part. Its visits, with the elements' calls between them:
//   size:  setUp; startNumbering; number(e)...; finishNumbering;
//          startRequire; require(e, its outer size)...; finishRequire,
//          whose record goes to the parent's setSubElements;
//   place: place; for each element placeElement(e), the element's own box
//          and content, drawElementLines(e); finish.
class VPDistributedList {
public:
    // The slot's parameters; direction and alignment are the view's for the
    // slots whose row leaves them to it (VP_BY_VIEW).
    void setUp(VPListSlot const& aSlot, int aDirection = VP_BY_VIEW, int anAlignX = VP_BY_VIEW,
               int anAlignY = VP_BY_VIEW);

    void startNumbering(VPRun&) { VPNumberedList::start(chains.number); }
    void number(VPRun&, VPDistributedListElement& e) { e.numbering.take(chains.number); }
    void finishNumbering(VPRun&) { numbering.finish(chains.number); }

    void startRequire(VPRun& run);
    void require(VPRun& run, VPDistributedListElement& e, VLPoint const& elementPreferedSize);
    // The list's interface, asking for (required, widest element or
    // minWidth), and its record for the slot's container.
    VisContainerPosition2* finishRequire(VPRun& run);

    // The place the parent's drawing left in the list's interface, or the
    // given one; the elements' shares of it start here.
    void place(VPRun& run);
    void place(VPRun& run, VLPoint const& oPosition, VLPoint const& oActualSize);
    void placeElement(VPRun& run, VPDistributedListElement& e);
    // After the element's content: the separator (not before the first
    // element, and only with a separator style) and the insertion line.
    void drawElementLines(VPDistributedListElement const& e, VLObjectPointer const& elementHandle) const;
    // The insertion line across the list's end, across its middle when empty.
    void finish(VLObjectPointer const& listHandle);

    int isEmpty() const { return numbering.elementCount == 0; }

    // The list's running values: every list keeps its own, so a list nested
    // in an element never disturbs the list around it.
    struct Chains {
        int number = 0;               // the next element's number
        int reqLength = 0;            // the required main-axis length so far
        int relPos = 0;               // the next element's offset from the start
        int availableExtraSpace = 0;  // the spare length still to share out
    } chains;

    VPListSlot const* slot = nullptr;
    int direction = 1;
    int flip = 1;  // 1: the main axis is y
    int elementDistance = 0;
    VPNumberedList numbering;
    VPSpaceDistrib space;
    int maxCross = 0;  // widest element across the main axis
    int minWidth = 0;
    int preferedWidth = 0;
    int actualWidth = 0;
    int actualLength = 0;
    VLList separatorStyle;
    char const* formElementName = "";
    VPBox box;
    VisContainerInterface2* containerSubElement = nullptr;
    VisContainerPosition2* containerPosition2Ptr = nullptr;
};

// The navigation bar's direction: along a bar aligned "top" or "bottom"
// its elements run horizontally, otherwise vertically.
int vpNavigationBarDirection(char const* barAlignment);

#endif
