// The definition table: keys with typed properties under selector numbers,
// kept in falling selector order and never removed, and the typed property
// accessors (Getint, Resetint, Enlargeint, GetZATNode, ResetVLRegionPtr, ...).
#ifndef WEBVL_RUNTIME_DEFTABLE_H
#define WEBVL_RUNTIME_DEFTABLE_H

#include "runtime/zat_node.h"

class VLRegion;
typedef VLRegion* VLRegionPtr;

// The first fields of every property element; the list of a key ends with
// a terminator of selector 0.
struct PropElt {
    PropElt* next;
    int selector;
};

struct PropList {
    PropElt* List;
};

// A key; null means no key and is accepted by every accessor.
typedef PropList* DefTableKey;

// The property selectors; each always holds the same type.
enum {
    CommandLineValue = 1,     // int
    TargetFileName = 2,       // ZATNode
    StyleSheetFileName = 3,   // ZATNode
    MetaFileName = 4,         // ZATNode
    GlobalFrameCode = 5,      // ZATNode
    StyleClassName = 6,       // ZATNode
    DataSourceFunction = 7,   // ZATNode
    ParameterMapping = 8,     // ZATNode
    OperationFunction = 9,    // ZATNode
    ConditionFunction = 10,   // ZATNode
    TargetAction = 11,        // ZATNode
    TargetMethod = 12,        // ZATNode
    ColumnRequiredWidth = 13, // int
    ColumnProvidedWidth = 14, // int
    ColumnPosX = 15,          // int
    TargetRegion = 16,        // VLRegionPtr
};

// A new key with an empty property list.
DefTableKey NewKey();
// Searches key's list for selector p: 1 and the element through r when
// found. Otherwise 0; with add (the typed element's size in bytes) a new
// element with selector p is linked in order and stored through r, without
// add the element where the search stopped. A null key returns 0.
int find(DefTableKey key, int p, PropElt** r, unsigned int add);
// A new key with a copy of each property of key; null for a null key.
DefTableKey CloneKey(DefTableKey key);

// Snapshot and restore of the table's storage.
void* SaveModuleDeftbl();
void RestoreModuleDeftbl(void* snapshot);
// The accessors keep no state: null, and nothing.
void* SaveModuleVekgen();
void RestoreModuleVekgen(void* snapshot);

#include "runtime/property_access.h"

#endif
