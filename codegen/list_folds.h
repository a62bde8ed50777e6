// The list cells and ends of the codeGen lists that join their elements'
// results; the generated cell and end visits are one-line instances of these.
#ifndef WEBVL_CODEGEN_LIST_FOLDS_H
#define WEBVL_CODEGEN_LIST_FOLDS_H

#include "codegen/context.h"
#include "codegen/templates.gen.h"
#include "viewcore/tree/constructors.h"
#include "viewcore/tree/evaluator.h"

#include <vector>

namespace cg {

// How a list joins its elements' results.
enum class Fold {
    NewLine,       // the codes, each followed by a line break
    CommaSeq,      // the codes separated by ", "
    Seq,           // the codes one after the other
    DataSources,   // the count of the elements; the table scripts separated by ";"
    FormElements,  // rows and checks each followed by a line break; the definition lists appended
};

template <Fold F>
void fold(ListResult& r, ElementResult const& e)
{
    if constexpr (F == Fold::NewLine) {
        r.code = ZATNewLine(e.code, r.code);
    } else if constexpr (F == Fold::CommaSeq) {
        r.code = ZATCommaSeq(e.code, r.code);
    } else if constexpr (F == Fold::Seq) {
        r.code = ZATSeq(e.code, r.code);
    } else if constexpr (F == Fold::DataSources) {
        r.count += 1;
        r.code = ZATBatchSeparator(e.code2, r.code);
    } else {
        r.code = ZATNewLine(e.code, r.code);
        r.check = ZATNewLine(e.check, r.check);
        r.defs = AppVLObjectPointerPtrList(e.defs, r.defs);
    }
}

// Visit k of every element of the list from the cell n on, in list
// order, each with fresh results, which are appended to results; n is left
// at the list's end. For the folds below, and (as elementResults) for a
// visit that folds them more than once.
inline void appendElementResults(int k, NODEPTR& n, void* c, std::vector<ElementResult>& results)
{
    Context& ctx = ctxOf(c);
    for (; vt::RULES[n->_prod].kind == vt::RuleKind::cell; n = static_cast<vt::ListNode*>(n)->_desc2) {
        ctx.out = ElementResult{};
        vt::visit(k, static_cast<vt::ListNode*>(n)->_desc1, c);
        results.push_back(ctx.out);
    }
}
inline std::vector<ElementResult> elementResults(int k, NODEPTR& n, void* c)
{
    std::vector<ElementResult> results;
    appendElementResults(k, n, c, results);
    return results;
}

// Visit k of a cell and of the cells after it, in one loop: each element's
// visit with fresh results, in list order, then the end's visit, then the
// elements' results folded from the last to the first, each in front of
// the rest's, so the joined results read in list order. Every cell of a
// folding list folds alike.
// The results wait on the run's stack of them, above those of the lists
// that enclose this one, and leave it when folded.
template <Fold F>
void foldCell(int k, NODEPTR n, void* c)
{
    Context& ctx = ctxOf(c);
    std::vector<ElementResult>& results = ctx.folding;
    std::size_t const first = results.size();
    appendElementResults(k, n, c, results);
    vt::visit(k, n, c);
    for (std::size_t i = results.size(); i > first; --i)
        fold<F>(ctx.list, results[i - 1]);
    results.erase(results.begin() + static_cast<std::ptrdiff_t>(first), results.end());
}

// The end of a folding list: the initial results.
inline void foldEnd(void* c) { ctxOf(c).list = ListResult{}; }

}  // namespace cg

#endif
