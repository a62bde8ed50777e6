// The cleanup list: temporaries deleted in registration order by cleanupTemp.
#include "runtime/temporaries.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
std::vector<VLObject*>& cleanupList()
{
    static auto* list = new std::vector<VLObject*>;
    return *list;
}
}  // namespace

TempCharPtrWrapper::~TempCharPtrWrapper()
{
    std::printf("Deleting string: %s\n", buffer);
    std::free(buffer);
}

void registerTemp(VLObject* o) { cleanupList().push_back(o); }

void registerTemp(char* s) { registerTemp(new TempCharPtrWrapper(s)); }

void cleanupTemp()
{
    // Take the list first: a destructor may register new temporaries.
    std::vector<VLObject*> list;
    list.swap(cleanupList());
    for (VLObject* o : list)
        delete o;
}

std::size_t cleanupListSize() { return cleanupList().size(); }
