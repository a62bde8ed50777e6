// The run guard and the evaluation step of a view run.
#include "viewcore/tree/view_run.h"

#include "runtime/run_storage.h"
#include "runtime/vl_value.h"
#include "viewcore/tree/evaluator.h"
#include "viewcore/tree/tree_store.h"

#include <cassert>
#include <string>

namespace vt {

namespace {

char const* running = nullptr;

}  // namespace

ViewRunScope::ViewRunScope(char const* view)
{
    if (running)
        throw VLString((std::string("Cannot start the view ") + view + " while the view " + running +
                        " is running")
                           .c_str());
    // One store for the process: the first run begins it, every later run
    // releases the previous run's tree, and with it the other storage that
    // lived for that run.
    releaseRunScopedStorage();
    if (treeStoreBegun())
        FreeTree();
    else
        InitTree();
    running = view;
}

ViewRunScope::~ViewRunScope() { running = nullptr; }

char const* runningView() { return running; }

void evaluateView(ViewRootFn root, NODEPTR tree)
{
    assert(root);
    MOVA_ATTREVAL(root(nullptr, tree));
}

}  // namespace vt
