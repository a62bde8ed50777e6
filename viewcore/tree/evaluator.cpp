// Dispatch through the visit tables, the generic walker and the shared
// pass-through visits; a visit asked of a rule that has none, or a
// segmentation fault inside a visit, names the rules.
#include "viewcore/tree/evaluator.h"

#include "runtime/address_sanitizer.h"
#include "viewcore/tree/constructors.h"
#include "viewcore/tree/view_stack.h"

#include <cassert>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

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
// The visit that runs now (none outside a run), for the reports below.
struct VisitNow {
    int k = 0;
    NODEPTR n = nullptr;
};
VisitNow visitNow;

// The visit tables by visit number: one indexed call per visit.
VisitProc const* const VISIT_MAPS[5] = {nullptr, VS1MAP, VS2MAP, VS3MAP, VS4MAP};

// Writes the text to the standard error, also from a signal handler.
void say(char const* text)
{
    ssize_t written = write(STDERR_FILENO, text, std::strlen(text));
    (void)written;
}

// Writes " visit K of the rule NAME" of a visit, by the means a signal
// handler may use.
void sayVisit(int k, NODEPTR n)
{
    char digit[] = {' ', 'v', 'i', 's', 'i', 't', ' ', static_cast<char>('0' + k), '\0'};
    say(digit);
    int rule = n->_prod;
    say(" of the rule ");
    say(static_cast<unsigned>(rule) < static_cast<unsigned>(RULE_COUNT) && *RULES[rule].name ? RULES[rule].name
                                                                                              : "(no rule's number)");
}

// Visit k asked of n's rule, which has fewer visits (or none of that
// number): a visit reached a child by a position (`_descN`) that holds
// another. Names both rules and ends the process, as an assertion does.
[[noreturn]] __attribute__((noinline, cold)) void noSuchVisit(int k, NODEPTR n)
{
    say("webvl:");
    if (static_cast<unsigned>(k - 1) < 4u)
        sayVisit(k, n);
    else
        say(" a visit out of 1 to 4");
    int rule = n->_prod;
    if (static_cast<unsigned>(rule) < static_cast<unsigned>(RULE_COUNT)) {
        char has[] = {',', ' ', 'w', 'h', 'i', 'c', 'h', ' ', 'h', 'a', 's', ' ',
                      static_cast<char>('0' + visitsOfRule(rule)), '\0'};
        say(has);
    }
    if (visitNow.n) {
        say(", asked by");
        sayVisit(visitNow.k, visitNow.n);
    }
    say(": a visit reached a child by a position that holds another, as after a new attribute"
        " (docs/developing.md, \"A new attribute of an element type\")\n");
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

// A segmentation fault inside a visit: names the visit, then the signal's
// default action ends the process as before. The sanitizer build leaves
// the signal to AddressSanitizer, whose report names the visit's function.
void segmentationFault(int)
{
    if (visitNow.n) {
        say("webvl: a segmentation fault in");
        sayVisit(visitNow.k, visitNow.n);
        say(": did a visit reach a child by a position that holds another, as after a new attribute"
            " (docs/developing.md, \"A new attribute of an element type\")?\n");
    }
}

void reportSegmentationFaults()
{
    static bool installed = false;
    if (WEBVL_ASAN || installed)
        return;
    installed = true;
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = &segmentationFault;
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    sigaction(SIGSEGV, &action, nullptr);
}

// One level of visits: the depth, and the visit that ran before.
struct VisitLevel {
    VisitNow outer = visitNow;
    VisitLevel() { ++visitingDepth; }
    ~VisitLevel()
    {
        --visitingDepth;
        visitNow = outer;
    }
};

}  // namespace

namespace {

// Visit k from its procedure on, with the tail visits it asks for.
__attribute__((noinline)) void run(int k, VisitProc proc, NODEPTR n, void* ctx)
{
    checkViewStack(visitingDepth);
    VisitLevel level;
    for (;;) {
        visitNow = {k, n};
        proc(n, ctx);
        if (!tail.n)
            return;
        proc = procedure(tail.k, tail.n);
        k = tail.k;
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
        run(k, proc, n, ctx);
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
    vt::reportSegmentationFaults();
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

