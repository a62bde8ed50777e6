// Numbered lists: each element's 0-based number from the running number
// chain, the owner's element count, and the first and last flags.
#ifndef WEBVL_VIEWCORE_VP_NUMBERED_LIST_H
#define WEBVL_VIEWCORE_VP_NUMBERED_LIST_H

struct VPNumberedElement {
    int number = 0;
    int isFirst = 0;
    int isLast = 0;

    // In list order: the next number. An element whose own subtree numbers
    // another list passes the chain's value saved before that subtree ran.
    void take(int& numberChain) { takeFrom(numberChain, numberChain); }
    void takeFrom(int saved, int& numberChain)
    {
        number = saved;
        numberChain = number + 1;
    }
    // Once the owner knows the count.
    void ends(int elementCount)
    {
        isFirst = number == 0;
        isLast = number == elementCount - 1;
    }
};

struct VPNumberedList {
    int elementCount = 0;

    // Before the list's elements are visited, and after.
    static void start(int& numberChain) { numberChain = 0; }
    void finish(int numberChain) { elementCount = numberChain; }
};

#endif
