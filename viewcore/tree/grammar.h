// The grammar that all views share: rule and symbol numbering, the
// left-hand symbol of every rule, what each rule derives, the unit rules
// through which coercions wrap a node, and the lists. The tables are
// generated from the views' grammar tables.
#ifndef WEBVL_VIEWCORE_GRAMMAR_H
#define WEBVL_VIEWCORE_GRAMMAR_H

#include "runtime/message.h"
#include "runtime/node_ptr.h"

#include <cstdint>

// RULE_COUNT, SYMBOL_COUNT and VISIT_BOUNDS, from viewcore/tree/grammar.tbl.
#include "viewcore/tree/numbering.gen.h"

// Rule number to left-hand symbol.
extern int const LHSMAP[RULE_COUNT];

namespace vt {

enum class RuleKind : unsigned char { unused, element, leaf, grouped, owner, chain, cell, end, root, empty };

// A node's children, written to `out` in rule order; the count is returned.
using ChildrenFn = int (*)(NODEPTR node, NODEPTR* out);

struct RuleInfo {
    char const* name;       // the rule's name, "" for an unused number
    RuleKind kind;
    int rhsCount;
    int const* rhs;         // right-hand symbols in child order
    ChildrenFn children;    // null for rules without children
    int list;               // owners, cells, ends: index into LISTS, else -1
};
extern RuleInfo const RULES[RULE_COUNT];

// Symbol number to name ("" for an unused number).
extern char const* const SYMBOL_NAMES[SYMBOL_COUNT];

// The unit rules of a symbol: a node of symbol `rhs` stands where the
// symbol is required once wrapped by `make`.
using WrapFn = NODEPTR (*)(POSITION* pos, NODEPTR node);
struct UnitRule {
    int rhs;
    WrapFn make;
};
struct UnitRules {
    UnitRule const* first;
    int count;
};
extern UnitRules const UNIT_RULES[SYMBOL_COUNT];

// A list: its owner rule (whose name names the list in reports), its list
// symbol, its end rule and the element kinds it accepts with their cells.
struct ListKind {
    int symbol;
    int cellRule;
};
struct ListInfo {
    int ownerRule;
    int symbol;
    int endRule;
    ListKind const* kinds;
    int kindCount;
};
extern ListInfo const LISTS[];
extern int const LIST_COUNT;

// Number of visits of the nodes of a rule.
inline int visitsOfRule(int rule)
{
    return rule < VISIT_BOUNDS[4] ? 4 : rule < VISIT_BOUNDS[3] ? 3 : rule < VISIT_BOUNDS[2] ? 2 : 1;
}

// The symbol of a node.
int symbolOf(NODEPTR node);

}  // namespace vt

#endif
