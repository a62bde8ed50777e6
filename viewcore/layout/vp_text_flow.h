// Text flows: a box whose content is a run of keywords, texts and
// separators laid out by threading the scripts' flow state through it.
#ifndef WEBVL_VIEWCORE_VP_TEXT_FLOW_H
#define WEBVL_VIEWCORE_VP_TEXT_FLOW_H

#include "viewcore/layout/vp_box.h"
#include "viewcore/layout/vp_numbered_list.h"
#include "viewcore/layout/vp_run.h"

// The flow box. Each text item between start and finish takes the chain's
// state, calls its vlCreateKeyword, vlCreateText, vlCreateRefText or
// vlCreateSeparators with it and puts the returned state back.
struct VPTextFlow {
    VPBox box;

    // Size pass: flowChain1 starts at 0 0 0 0 1 0; the keyword "!EOF"
    // closes the flow, whose width and height (elements 5 and 1 of the
    // state) are the box's content size.
    static void startSize(VPRun& run);
    void finishSize(VPRun& run, VLObjectPointer const& handle);
    // Place pass: the box's place, then flowChain2 starts at the content's
    // top-left corner x y as x y x 0 0 0.
    void startPlace(VPRun& run, VLPoint const& oPosition, VLPoint const& oActualSize);
};

struct VPFlowListElement {
    VPNumberedElement numbering;
    VLList head;      // place-pass flow state where the element starts
    VLRegion before;  // text region where the element starts
};

// A list flowed element after element, the owner's separators between them.
struct VPFlowList {
    VPNumberedList numbering;
    VLList separators;  // empty
    VLRegion insRegion; // text region at the list's end

    // Either pass, after an element's content, on that pass's chain.
    void separate(VLList& chain, VPFlowListElement const& e, VLObjectPointer const& ownerHandle) const;
    // Place pass, before an element's content: where it starts, with an
    // insertion line for the element.
    void markElement(VPRun& run, VPFlowListElement& e, VLObjectPointer const& elementHandle) const;
    // The same in two steps, for lists whose element lines follow the
    // element's content: its start state first, the line from there later.
    static void openElement(VPRun& run, VPFlowListElement& e) { e.head = run.flowChain2; }
    void markOpened(VPFlowListElement& e, VLObjectPointer const& elementHandle) const;
    // Place pass, after the last element: the list's end, with an insertion
    // line for the list.
    void finishPlace(VPRun& run, VLObjectPointer const& listHandle);
};

#endif
