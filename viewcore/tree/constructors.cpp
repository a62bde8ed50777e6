// The non-template parts of the constructor families: coercion, the deadly
// reports and the ring lists.
#include "viewcore/tree/constructors.h"

#include <cassert>
#include <string>
#include <utility>

namespace vt {

int symbolOf(NODEPTR node)
{
    assert(node->_prod >= 0 && node->_prod < RULE_COUNT);
    return LHSMAP[node->_prod];
}

// Only the required symbol's own unit rules are searched, and the first match wins. A null child
// gives null just as an unfit one does, so setChild reports both the same way.
NODEPTR coerce(POSITION* pos, NODEPTR n, int symbol)
{
    if (!n)
        return nullptr;
    int have = symbolOf(n);
    if (have == symbol)
        return n;
    UnitRules const& units = UNIT_RULES[symbol];
    for (int i = 0; i < units.count; ++i)
        if (units.first[i].rhs == have)
            return units.first[i].make(pos, n);
    return nullptr;
}

namespace {

// message keeps the text it is given; the process ends right after.
[[noreturn]] void deadly(POSITION* pos, std::string const& text)
{
    static std::string kept;
    kept = text;
    message(DEADLY, kept.c_str(), 0, pos);
    std::abort();  // message does not return on a deadly report
}

ListNode* asCell(NODEPTR n) { return static_cast<ListNode*>(n); }

}  // namespace

void wrongChild(POSITION* pos, int rule, int i)
{
    // Children count from 1 but rhs from 0, hence i - 1.
    deadly(pos, std::string("RULE ") + RULES[rule].name + ": root of subtree no. " + std::to_string(i) +
                    " can not be made a " + SYMBOL_NAMES[RULES[rule].rhs[i - 1]] + " node ");
}

void wrongListElement(POSITION* pos, int list)
{
    deadly(pos, std::string("a ") + RULES[LISTS[list].ownerRule].name + " list element node can not be generated ");
}

NODEPTR listCell(POSITION*, int cellRule, NODEPTR e)
{
    ListNode* c = newNode<ListNode>(cellRule);
    c->_desc1 = e;
    // The self-link makes a ring of one, which listJoin can splice without a special case.
    c->_desc2 = c;
    return c;
}

NODEPTR listElement(POSITION* pos, int list, NODEPTR n)
{
    ListInfo const& info = LISTS[list];
    int have = symbolOf(n);
    for (int i = 0; i < info.kindCount; ++i)
        if (info.kinds[i].symbol == have)  // the node is of the cell's kind as it stands
            return listCell(pos, info.kinds[i].cellRule, n);
    wrongListElement(pos, list);
}

NODEPTR listJoin(POSITION* pos, int list, NODEPTR l, NODEPTR r)
{
    // The other side comes back as it stands, possibly still a bare element, so listClose checks
    // the symbol again.
    if (!l)
        return r;
    if (!r)
        return l;
    int symbol = LISTS[list].symbol;
    if (symbolOf(l) != symbol)
        l = listElement(pos, list, l);
    if (symbolOf(r) != symbol)
        r = listElement(pos, list, r);
    // A ring is held by its first cell and linked backwards, the first cell pointing to the last.
    // With l holding a, b (a to b, b to a) and r holding c, the swap gives a to c, c to b, b to a.
    std::swap(asCell(l)->_desc2, asCell(r)->_desc2);
    return l;
}

NODEPTR listClose(POSITION* pos, int list, NODEPTR l)
{
    ListInfo const& info = LISTS[list];
    NODEPTR rest = nullptr;
    if (l) {
        if (symbolOf(l) != info.symbol)
            l = listElement(pos, list, l);
        rest = asCell(l)->_desc2;
        // Cutting the ring at the first cell makes that cell the loop's last.
        asCell(l)->_desc2 = nullptr;
    }
    NODEPTR head = newNode<ListNode>(info.endRule);
    // Relinking from the last cell turns c, b, a into a, b, c, end without new cells; a null list
    // yields the end alone.
    while (rest) {
        NODEPTR next = asCell(rest)->_desc2;
        asCell(rest)->_desc2 = head;
        head = rest;
        rest = next;
    }
    return head;
}

}  // namespace vt
