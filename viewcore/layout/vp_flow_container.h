// An optional flowed slot (an operand, condition or type of at most one
// element): when empty, the placeholder "..." flows in its place.
#ifndef WEBVL_VIEWCORE_VP_FLOW_CONTAINER_H
#define WEBVL_VIEWCORE_VP_FLOW_CONTAINER_H

#include "viewcore/layout/vp_run.h"

struct VPFlowContainer {
    int elementCount = 0;
    int show = 0;  // the slot is empty

    // From the slot's numbering.
    void count(int anElementCount);
    // Size pass: the placeholder on flowChain1 when the slot is empty.
    void flowSize(VPRun& run, VLObjectPointer const& handle) const;
    // Place pass: the list's end records the flow state reached there...
    static void recordListEnd(VPRun& run) { run.flowListEnd = run.flowChain2; }
    // ...from which the placeholder flows on flowChain2 when the slot is
    // empty, with an insertion point for the model attribute over its text.
    void flowPlace(VPRun& run, VLObjectPointer const& handle, VLObjectPointer const& attributeHandle) const;
};

#endif
