// The node-constructor families of every view, written once: coercion,
// class rules, leaf and grouped slots, chain rules, list cells, elements,
// joins and owners, and view roots. Each view's named constructors are
// one-line instances of these, generated from its grammar table.
#ifndef WEBVL_VIEWCORE_CONSTRUCTORS_H
#define WEBVL_VIEWCORE_CONSTRUCTORS_H

#include "viewcore/tree/grammar.h"
#include "viewcore/tree/tree_store.h"
#include "runtime/vl_handle.h"

#include <cstdint>

namespace vt {

// List cells and ends: the element (null in an end) and the rest.
struct ListNode : NODEPTR_struct {
    NODEPTR _desc1;
    NODEPTR _desc2;
};

// The node n where symbol is required: n itself, n wrapped by the unit rule
// of the symbol whose right-hand side n derives, or null. Never reports.
NODEPTR coerce(POSITION* pos, NODEPTR n, int symbol);

// Reports, as deadly, that child i of a node of rule could not be made its
// right-hand symbol; the process ends.
[[noreturn]] void wrongChild(POSITION* pos, int rule, int i);
// Reports, as deadly, that a node cannot be an element of list; the process
// ends.
[[noreturn]] void wrongListElement(POSITION* pos, int list);

// Stores child i (from 1) of a node of rule, coerced to its symbol.
inline void setChild(POSITION* pos, int rule, int i, NODEPTR& field, NODEPTR child)
{
    field = coerce(pos, child, RULES[rule].rhs[i - 1]);
    if (!field)
        wrongChild(pos, rule, i);
}

// The element as a node's terminal: the address of its handle part.
template <class E>
std::intptr_t termOf(E* element)
{
    return reinterpret_cast<std::intptr_t>(static_cast<Tclinter_Object const*>(element));
}

// Class rule: children coerced in order, then the element as terminal
// (a rule without children leaves pos unused).
template <class T, NODEPTR T::*... Desc, class... C>
NODEPTR mkClass([[maybe_unused]] POSITION* pos, int rule, std::intptr_t term, C... children)
{
    static_assert(sizeof...(Desc) == sizeof...(C), "one child per field");
    T* n = newNode<T>(rule);
    int i = 0;
    (setChild(pos, rule, ++i, n->*Desc, children), ...);
    n->_ATTERM_1 = term;
    return n;
}

// Grouped slot: a class rule without the element.
template <class T, NODEPTR T::*... Desc, class... C>
NODEPTR mkGrouped([[maybe_unused]] POSITION* pos, int rule, C... children)
{
    static_assert(sizeof...(Desc) == sizeof...(C), "one child per field");
    T* n = newNode<T>(rule);
    int i = 0;
    (setChild(pos, rule, ++i, n->*Desc, children), ...);
    return n;
}

// Leaf slot (and the empty rule).
template <class T>
NODEPTR mkLeaf(POSITION*, int rule)
{
    return newNode<T>(rule);
}

// Chain rule and view root: one child, coerced.
template <class T>
NODEPTR mkUnit(POSITION* pos, int rule, NODEPTR child)
{
    T* n = newNode<T>(rule);
    setChild(pos, rule, 1, n->_desc1, child);
    return n;
}

// A ring of one cell holding the (coerced) element node e.
NODEPTR listCell(POSITION* pos, int cellRule, NODEPTR e);
// The ring of one cell of the list's kind that n derives; reports when n
// derives none of them.
NODEPTR listElement(POSITION* pos, int list, NODEPTR n);
// The ring of l's cells followed by r's; a null side yields the other.
NODEPTR listJoin(POSITION* pos, int list, NODEPTR l, NODEPTR r);
// The chain of l's cells in joining order, ending in a new end node.
NODEPTR listClose(POSITION* pos, int list, NODEPTR l);

// List owner over a closed list (its first cell or its end).
template <class T>
NODEPTR mkOwnerOver(int rule, NODEPTR head)
{
    T* n = newNode<T>(rule);
    n->_desc1 = head;
    return n;
}

// List owner: the slot node over the closed list.
template <class T>
NODEPTR mkOwner(POSITION* pos, int rule, int list, NODEPTR l)
{
    return mkOwnerOver<T>(rule, listClose(pos, list, l));
}

// Children of a node, for the rule table.
template <class T, NODEPTR T::*... Desc>
int childrenOf(NODEPTR node, NODEPTR* out)
{
    T* n = static_cast<T*>(node);
    int i = 0;
    ((out[i++] = n->*Desc), ...);
    return i;
}

}  // namespace vt

#endif
