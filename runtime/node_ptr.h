// The view-tree node as the runtime sees it: an opaque pointer. The view
// processing core defines the node.
#ifndef WEBVL_RUNTIME_NODE_PTR_H
#define WEBVL_RUNTIME_NODE_PTR_H

struct NODEPTR_struct;
typedef NODEPTR_struct* NODEPTR;

#endif
