// Test-only dump of a view tree: one rule name per line, children indented
// by two blanks below their node (a list cell's second child is the rest of
// the list).
#ifndef WEBVL_TESTS_VIEWCORE_TREE_DUMP_H
#define WEBVL_TESTS_VIEWCORE_TREE_DUMP_H

#include "viewcore/tree/grammar.h"
#include "viewcore/tree/tree_store.h"

#include <string>

namespace viewtest {

inline void dumpInto(std::string& out, NODEPTR n, int depth)
{
    out.append(2 * depth, ' ');
    if (!n) {
        out += "(null)\n";
        return;
    }
    vt::RuleInfo const& info = vt::RULES[n->_prod];
    out += info.name;
    out += '\n';
    if (!info.children)
        return;
    NODEPTR children[16];
    int count = info.children(n, children);
    // An end node's two null fields are not children.
    if (info.kind == vt::RuleKind::end)
        return;
    for (int i = 0; i < count; ++i)
        dumpInto(out, children[i], depth + 1);
}

inline std::string dump(NODEPTR n)
{
    std::string out;
    dumpInto(out, n, 0);
    return out;
}

}  // namespace viewtest

#endif
