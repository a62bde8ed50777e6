// The out-of-line step of cutting pieces from obstack blocks.
#include "runtime/obstack_blocks.h"

#include <obstack.h>

void* ObstackBlocks::cutFromNew(obstack* o, std::size_t n, std::size_t block)
{
    if (n > block / 4)
        return obstack_alloc(o, n);
    next = static_cast<char*>(obstack_alloc(o, block));
    end = next + block;
    return cut(n);
}
