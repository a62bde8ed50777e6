// Dispatch through the visit tables, the generic walker and the shared
// pass-through visits; a visit asked of a rule that has fewer names it.
#include "viewcore/tree/evaluator.h"

#include "viewcore/tree/constructors.h"
#include "viewcore/tree/view_stack.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>

namespace vt {

namespace {

// The tail visit asked for by the visit that runs now.
struct Tail {
    int k = 0;
    NODEPTR n = nullptr;
    void* ctx = nullptr;
};
Tail tail;
int visitingDepth = 0;

// The visit tables by visit number: one indexed call per visit.
VisitProc const* const VISIT_MAPS[5] = {nullptr, VS1MAP, VS2MAP, VS3MAP, VS4MAP};

// Visit k asked of n's rule, which has fewer: a visit reached a child by a
// position (`_descN`) that holds another, as after a new attribute. Names
// the rule and ends the process, as an assertion does. (Naming the visit
// that asked too would cost every visit two stores; a debugger's backtrace
// shows it.)
[[noreturn]] __attribute__((noinline, cold)) void noSuchVisit(int k, NODEPTR n)
{
    int rule = n->_prod;
    bool known = static_cast<unsigned>(rule) < static_cast<unsigned>(RULE_COUNT);
    std::fprintf(stderr,
                 "webvl: visit %d of the rule %s, which has %d: a visit reached a child by a position that holds"
                 " another, as after a new attribute (docs/developing.md, \"A new attribute of an element type\")\n",
                 k, known ? RULES[rule].name : "(no rule's number)", known ? visitsOfRule(rule) : 0);
    std::abort();
}

// The procedure of visit k at n's rule.
VisitProc procedure(int k, NODEPTR n)
{
    int rule = n->_prod;
    // 1 <= k <= 4 and 0 <= rule < VISIT_BOUNDS[k], in two comparisons.
    if (__builtin_expect(static_cast<unsigned>(k - 1) >= 4u ||
                             static_cast<unsigned>(rule) >= static_cast<unsigned>(VISIT_BOUNDS[k]),
                         0))
        noSuchVisit(k, n);
    return VISIT_MAPS[k][rule];
}

struct VisitLevel {
    VisitLevel() { ++visitingDepth; }
    ~VisitLevel() { --visitingDepth; }
};

}  // namespace

namespace {

// The visit from its procedure on, with the tail visits it asks for.
__attribute__((noinline)) void run(VisitProc proc, NODEPTR n, void* ctx)
{
    checkViewStack(visitingDepth);
    VisitLevel level;
    for (;;) {
        proc(n, ctx);
        if (!tail.n)
            return;
        proc = procedure(tail.k, tail.n);
        n = tail.n;
        ctx = tail.ctx;
        tail.n = nullptr;
        if (proc == &_VS0Empty)
            return;
    }
}

}  // namespace

// A visit that is _VS0Empty (an empty rule, a list's end, a rule without
// children) is not entered: two fifths of a root-view run's visits. Out of
// run(), that return saves no registers.
void visit(int k, NODEPTR n, void* ctx)
{
    VisitProc proc = procedure(k, n);
    if (proc != &_VS0Empty)
        run(proc, n, ctx);
}

void tailVisit(int k, NODEPTR n, void* ctx)
{
    assert(n && !tail.n);
    tail = {k, n, ctx};
}

int visitDepth() { return visitingDepth; }

namespace {

// walkChildren, its last visit a tail visit when tailLast is set.
void walk(int k, NODEPTR n, void* ctx, bool tailLast)
{
    RuleInfo const& info = RULES[n->_prod];
    if (!info.children)
        return;
    NODEPTR children[16];
    int count = info.children(n, children);
    bool last = k == visitsOfRule(n->_prod);
    // Only children with a visit k or later are visited at all. Each one's
    // last visit here waits until the next such child is found, so that
    // the last child's is known, in one pass, as the tail visit.
    NODEPTR pending = nullptr;
    int pendingVisit = 0;
    for (int i = 0; i < count; ++i) {
        NODEPTR c = children[i];
        if (!c)
            continue;
        int visits = visitsOfRule(c->_prod);
        if (k > visits)
            continue;
        if (pending)
            visit(pendingVisit, pending, ctx);
        int upTo = last ? visits : k;
        for (int j = k; j < upTo; ++j)
            visit(j, c, ctx);
        pending = c;
        pendingVisit = upTo;
    }
    if (!pending)
        return;
    if (tailLast)
        tailVisit(pendingVisit, pending, ctx);
    else
        visit(pendingVisit, pending, ctx);
}

}  // namespace

void walkChildren(int k, NODEPTR n, void* ctx) { walk(k, n, ctx, false); }

void walkChildrenThenReturn(int k, NODEPTR n, void* ctx) { walk(k, n, ctx, true); }

}  // namespace vt

namespace {

vt::ListNode* cell(NODEPTR n) { return static_cast<vt::ListNode*>(n); }

// The first child of a node of any rule.
NODEPTR firstChild(NODEPTR n)
{
    NODEPTR children[16];
    vt::RuleInfo const& info = vt::RULES[n->_prod];
    assert(info.children);
    info.children(n, children);
    return children[0];
}

}  // namespace

void MOVA_ATTREVAL(NODEPTR root, void* ctx)
{
    vt::visit(1, root, ctx);
}

void _VSwalk1(NODEPTR n, void* ctx) { vt::walkChildrenThenReturn(1, n, ctx); }
void _VSwalk2(NODEPTR n, void* ctx) { vt::walkChildrenThenReturn(2, n, ctx); }
void _VSwalk3(NODEPTR n, void* ctx) { vt::walkChildrenThenReturn(3, n, ctx); }
void _VSwalk4(NODEPTR n, void* ctx) { vt::walkChildrenThenReturn(4, n, ctx); }

void _VS0Empty(NODEPTR, void*) {}

void _VS1passToChild(NODEPTR n, void* ctx) { vt::visit(1, firstChild(n), ctx); }

void _VS2passToChild(NODEPTR n, void* ctx) { vt::visit(2, firstChild(n), ctx); }

void _VS1cellThenRest(NODEPTR n, void* ctx)
{
    vt::visit(1, cell(n)->_desc1, ctx);
    vt::tailVisit(1, cell(n)->_desc2, ctx);
}

void _VS2cellThenRest(NODEPTR n, void* ctx)
{
    vt::visit(2, cell(n)->_desc1, ctx);
    vt::tailVisit(2, cell(n)->_desc2, ctx);
}

void _VS2restOfList(NODEPTR n, void* ctx)
{
    vt::tailVisit(2, cell(n)->_desc2, ctx);
}

