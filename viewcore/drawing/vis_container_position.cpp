// A container record made from an interface of the base kind: the interface
// is checked to be of kind 2 before it is kept.
#include "viewcore/drawing/vis_container_position.h"

#include "viewcore/drawing/vis_container_interface.h"

VisContainerPosition2::VisContainerPosition2(VisContainerInterface* anElement, char const* aContainerName)
    : element(anElement->toType2()), containerName(aContainerName)
{
}
