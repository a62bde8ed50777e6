// A stack of view-tree nodes growing by 255 entries at a time.
#ifndef WEBVL_RUNTIME_NODE_STACK_H
#define WEBVL_RUNTIME_NODE_STACK_H

#include "runtime/node_ptr.h"

// The entries, the capacity and the index of the top (-1: empty).
extern NODEPTR* _nodestack;
extern int _nodestacksize;
extern int _nsp;

// Raises the top by one, growing the stack when the top reaches the
// capacity; no storage ends the process through a deadly report.
void _incrnodestack();
// Empties the stack and frees its storage.
void FreeNodestack();

#endif
