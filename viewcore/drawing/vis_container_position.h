// The record through which a view hands a sub-element to a drawing: the
// sub-element's layout interface and the name of the container to receive it.
#ifndef WEBVL_VIEWCORE_VIS_CONTAINER_POSITION_H
#define WEBVL_VIEWCORE_VIS_CONTAINER_POSITION_H

class VisContainerInterface;
class VisContainerInterface2;

struct VisContainerPosition2 {
    VisContainerPosition2(VisContainerInterface2* anElement, char const* aContainerName)
        : element(anElement), containerName(aContainerName)
    {
    }
    // From an interface of the base kind, checked to be of kind 2.
    VisContainerPosition2(VisContainerInterface* anElement, char const* aContainerName);

    VisContainerInterface2* element;
    char const* containerName;  // not copied
};

#endif
