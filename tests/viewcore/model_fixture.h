// Test-only helper for building small models in C++: appending a new
// element to a list attribute.
#ifndef WEBVL_TESTS_VIEWCORE_MODEL_FIXTURE_H
#define WEBVL_TESTS_VIEWCORE_MODEL_FIXTURE_H

#include "model/elements.gen.h"

namespace viewtest {

// Appends e to the list and answers it.
template <class T>
T* add(AggregateRelation* list, T* e)
{
    list->insertAtEnd(e);
    return e;
}

}  // namespace viewtest

#endif
