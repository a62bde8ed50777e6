// The node stack.
#include "runtime/node_stack.h"

#include "runtime/message.h"

#include <cstdlib>

// Keeps the stack in one realloc'd array, so growth can move it and pointers to entries do not
// survive a push.
NODEPTR* _nodestack = nullptr;
int _nodestacksize = 0;
int _nsp = -1;

// Leaves the new top entry unset. The first call grows from 0 to 255 entries, the 256th to 510.
void _incrnodestack()
{
    ++_nsp;
    if (_nsp >= _nodestacksize) {
        std::size_t size = static_cast<std::size_t>(_nodestacksize) + 255;
        void* grown = std::realloc(_nodestack, size * sizeof(NODEPTR));
        if (!grown)
            message(DEADLY, "out of memory for node stack\n", 0, nullptr);
        _nodestack = static_cast<NODEPTR*>(grown);
        _nodestacksize = static_cast<int>(size);
    }
}

void FreeNodestack()
{
    std::free(_nodestack);
    _nodestack = nullptr;
    _nodestacksize = 0;
    _nsp = -1;
}
