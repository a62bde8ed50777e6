// Storage that lives for one view run: a module whose records hold pointers
// into one run's layout (list cells, buffers) names its release here, and
// every view run calls all of them when it begins, before it builds
// anything, so that each run reuses the memory of the run before. The
// registry keeps the view run (viewcore/tree, which includes no other
// layer: tests/viewcore/layers_check.py) apart from the one module it
// releases today, the drawing engine's pointer lists.
#ifndef WEBVL_RUNTIME_RUN_STORAGE_H
#define WEBVL_RUNTIME_RUN_STORAGE_H

// Registers release for every later view run. Made as an inline variable
// at namespace scope in the module's header, it registers the module in
// every program that uses the module.
struct RunScopedStorage {
    explicit RunScopedStorage(void (*release)());
};

// Calls every registered release, in registration order.
void releaseRunScopedStorage();

#endif
