// The heap policy of the process.
#include "runtime/heap_policy.h"

#include <malloc.h>

void keepRunMemory()
{
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
}
