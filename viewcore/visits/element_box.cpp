// The formElements list of an element box.
#include "viewcore/visits/element_box.h"

namespace kit {

VisContainerPosition2PtrList formElements(std::initializer_list<VisContainerPosition2*> pairs)
{
    VisContainerPosition2PtrList list = nullptr;
    for (auto it = pairs.end(); it != pairs.begin();) {
        --it;
        list = ConsVisContainerPosition2PtrList(*it, list);
    }
    return list;
}

}  // namespace kit
