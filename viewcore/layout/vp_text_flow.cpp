// The flow box's start and end states in both passes, and the separators,
// start regions and insertion lines of flowed lists.
#include "viewcore/layout/vp_text_flow.h"

#include "viewcore/callbacks/callbacks.h"

void VPTextFlow::startSize(VPRun& run)
{
    // One object for every measuring flow; a script that changes it changes
    // its own copy.
    static VLList const* const head = new VLList(vlList(VLInt(0), VLInt(0), VLInt(0), VLInt(0), VLInt(1), VLInt(0)));
    run.flowChain1 = *head;
}

void VPTextFlow::finishSize(VPRun& run, VLObjectPointer const& handle)
{
    run.flowChain1 = vlCreateKeyword(handle, run.flowChain1, VL_WORD("!EOF"));
    box.size(VLPoint(VLInt(run.flowChain1.getIndex(5)).getInt(), VLInt(run.flowChain1.getIndex(1)).getInt()));
}

void VPTextFlow::startPlace(VPRun& run, VLPoint const& oPosition, VLPoint const& oActualSize)
{
    box.place(oPosition, oActualSize);
    VLInt x(box.iPosition.getX()), y(box.iPosition.getY());
    run.flowChain2 = vlList(x, y, x, VLInt(0), VLInt(0), VLInt(0));
}

void VPFlowList::separate(VLList& chain, VPFlowListElement const& e, VLObjectPointer const& ownerHandle) const
{
    if (!e.numbering.isLast)
        chain = vlCreateSeparators(ownerHandle, chain, separators);
}

void VPFlowList::markElement(VPRun& run, VPFlowListElement& e, VLObjectPointer const& elementHandle) const
{
    openElement(run, e);
    markOpened(e, elementHandle);
}

void VPFlowList::markOpened(VPFlowListElement& e, VLObjectPointer const& elementHandle) const
{
    e.before = vlGetTextRegion(e.head, e.head);
    vlCreateInsertionLine(elementHandle, e.before.getPos(), e.before.getPos2());
}

void VPFlowList::finishPlace(VPRun& run, VLObjectPointer const& listHandle)
{
    insRegion = vlGetTextRegion(run.flowChain2, run.flowChain2);
    vlCreateInsertionLine(listHandle, insRegion.getPos(), insRegion.getPos2());
}
