// One view run: the previous run's tree is released, the element's tree is
// built, the view root is put on top and the evaluator runs, building and
// evaluating on the view stack. Only one run exists at a time; a start
// while a view runs fails instead of discarding the tree in use.
#ifndef WEBVL_VIEWCORE_VIEW_RUN_H
#define WEBVL_VIEWCORE_VIEW_RUN_H

#include "runtime/message.h"
#include "runtime/node_ptr.h"
#include "viewcore/tree/view_stack.h"

namespace vt {

using ViewRootFn = NODEPTR (*)(POSITION*, NODEPTR);

// Marks a view as running for its lifetime; the constructor throws a
// VLString when another view runs, else releases (or begins) the store.
class ViewRunScope {
public:
    explicit ViewRunScope(char const* view);
    ~ViewRunScope();
    ViewRunScope(ViewRunScope const&) = delete;
    ViewRunScope& operator=(ViewRunScope const&) = delete;
};

// The view running now, or null.
char const* runningView();

// Evaluates the view root over the built tree.
void evaluateView(ViewRootFn root, NODEPTR tree);

template <class Build>
void runView(char const* view, Build build, ViewRootFn root)
{
    ViewRunScope scope(view);
    onViewStack([&] {
        NODEPTR tree = build();
        evaluateView(root, tree);
    });
}

}  // namespace vt

#endif
