// The running sums of space distribution: required lengths in the size
// pass, offsets and shares of the spare length in the place pass. Sums are
// taken in 64 bits and kept in the coordinate range, whatever extents the
// scripts' answers lead to.
#include "viewcore/layout/vp_space_distrib.h"

#include "runtime/coordinate.h"

void VPSpaceDistrib::startDistribute(int aProvided, int& relPosChain, int& availableExtraSpaceChain)
{
    provided = aProvided;
    relPosChain = 0;
    availableExtraSpaceChain = coordFromWide(0LL + provided - required);
}

void VPSpaceDistribElement::require(int extent, int isLast, int listPad, int& reqLengthChain)
{
    realPad = isLast ? 0 : listPad;
    required = extent;
    required2 = coordFromWide(0LL + realPad + required);
    reqLengthChain = coordFromWide(0LL + reqLengthChain + required2);
}

void VPSpaceDistribElement::distribute(int number, int elementCount, int& relPosChain, int& availableExtraSpaceChain)
{
    int toServe = elementCount - number;
    relPos = relPosChain;
    myExtraSpace = toServe > 0 ? availableExtraSpaceChain / toServe : 0;
    provided = coordFromWide(0LL + required + myExtraSpace);
    relPosChain = coordFromWide(0LL + relPosChain + realPad + provided);
    availableExtraSpaceChain = coordFromWide(0LL + availableExtraSpaceChain - myExtraSpace);
}
