// The run guard and the evaluation step of a view run.
#include "viewcore/view_run.h"

#include "runtime/void_ptr_list.gen.h"
#include "runtime/vl_value.h"
#include "viewcore/evaluator.h"
#include "viewcore/tree_store.h"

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
    // releases the previous run's tree.
    if (treeStoreBegun())
        FreeTree();
    else
        InitTree();
    // The layout lists of the previous run point into its records, which
    // are gone: their cells go back too.
    FinlVisContainerPosition2PtrList();
    FinlVisContainerInterface2PtrList();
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
