// The registered releases of run-scoped storage.
#include "runtime/run_storage.h"

#include <vector>

namespace {

// Made on first use, never destroyed: registrations run during static
// initialisation.
std::vector<void (*)()>& releases()
{
    static auto* list = new std::vector<void (*)()>;
    return *list;
}

}  // namespace

RunScopedStorage::RunScopedStorage(void (*release)()) { releases().push_back(release); }

void releaseRunScopedStorage()
{
    for (void (*release)() : releases())
        release();
}
