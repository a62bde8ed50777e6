// The formElements list that an element hands its drawing's transformation.
#include "viewcore/visits/vp_list_visits.h"

VisContainerPosition2PtrList vpFormElements(std::initializer_list<VisContainerPosition2*> records)
{
    VisContainerPosition2PtrList list = nullptr;
    for (auto it = records.end(); it != records.begin();) {
        --it;
        list = ConsVisContainerPosition2PtrList(*it, list);
    }
    return list;
}
