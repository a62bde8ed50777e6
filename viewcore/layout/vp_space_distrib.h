// Space distribution along a list's main axis: the length the elements
// need with their gaps, then each one's share of the length given.
#ifndef WEBVL_VIEWCORE_VP_SPACE_DISTRIB_H
#define WEBVL_VIEWCORE_VP_SPACE_DISTRIB_H

struct VPSpaceDistrib {
    int pad = 0;       // gap between consecutive elements
    int required = 0;  // the elements' extents plus the gaps
    int provided = 0;  // the length given

    // Size pass, around the elements' require.
    static void startRequire(int& reqLengthChain) { reqLengthChain = 0; }
    void finishRequire(int reqLengthChain) { required = reqLengthChain; }
    // Place pass, before the elements' distribute.
    void startDistribute(int aProvided, int& relPosChain, int& availableExtraSpaceChain);
};

struct VPSpaceDistribElement {
    int realPad = 0;       // gap after this element: 0 for the last
    int required = 0;      // own extent
    int required2 = 0;     // extent plus gap
    int myExtraSpace = 0;  // share of the spare length (negative when short)
    int provided = 0;      // length given
    int relPos = 0;        // offset from the list's start

    void require(int extent, int isLast, int listPad, int& reqLengthChain);
    // The spare length left over the elements still to serve, the remainder
    // going to the later ones (10 over three: 3, 3, 4; -10: -3, -3, -4). An
    // element numbered beyond the count gets no share.
    void distribute(int number, int elementCount, int& relPosChain, int& availableExtraSpaceChain);
};

#endif
