// The running sums of space distribution: required lengths in the size
// pass, offsets and shares of the spare length in the place pass.
#include "viewcore/layout/vp_space_distrib.h"

void VPSpaceDistrib::startDistribute(int aProvided, int& relPosChain, int& availableExtraSpaceChain)
{
    provided = aProvided;
    relPosChain = 0;
    availableExtraSpaceChain = provided - required;
}

void VPSpaceDistribElement::require(int extent, int isLast, int listPad, int& reqLengthChain)
{
    realPad = isLast ? 0 : listPad;
    required = extent;
    required2 = realPad + required;
    reqLengthChain += required2;
}

void VPSpaceDistribElement::distribute(int number, int elementCount, int& relPosChain, int& availableExtraSpaceChain)
{
    int toServe = elementCount - number;
    relPos = relPosChain;
    myExtraSpace = toServe > 0 ? availableExtraSpaceChain / toServe : 0;
    provided = required + myExtraSpace;
    relPosChain += realPad + provided;
    availableExtraSpaceChain -= myExtraSpace;
}
