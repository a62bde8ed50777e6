// The placeholder of an empty flowed slot in both passes and its insertion
// point over the text region it covers.
#include "viewcore/layout/vp_flow_container.h"

#include "viewcore/callbacks/callbacks.h"

namespace {
char const placeholder[] = "...";
}  // namespace

void VPFlowContainer::count(int anElementCount)
{
    elementCount = anElementCount;
    show = elementCount == 0;
}

void VPFlowContainer::flowSize(VPRun& run, VLObjectPointer const& handle) const
{
    if (show)
        run.flowChain1 = vlCreateText(handle, run.flowChain1, VL_WORD(placeholder), VLList());
}

void VPFlowContainer::flowPlace(VPRun& run, VLObjectPointer const& handle, VLObjectPointer const& attributeHandle) const
{
    if (!show)
        return;
    VLList before = run.flowListEnd;
    run.flowChain2 = vlCreateText(handle, before, VL_WORD(placeholder), VLList());
    vlCreateInsertionPoint(attributeHandle, vlGetTextRegion(before, run.flowChain2));
}
