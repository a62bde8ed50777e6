// The code generator's text-pattern node as the definition table sees it:
// an opaque pointer, stored and handed back unchanged. The code generator
// defines the node.
#ifndef WEBVL_RUNTIME_ZAT_NODE_H
#define WEBVL_RUNTIME_ZAT_NODE_H

struct _SZAT0;
typedef _SZAT0* ZATNode;

#endif
