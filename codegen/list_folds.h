// The list cells and ends of the codeGen lists that join their elements'
// results; the generated cell and end visits are one-line instances of these.
#ifndef WEBVL_CODEGEN_LIST_FOLDS_H
#define WEBVL_CODEGEN_LIST_FOLDS_H

#include "codegen/context.h"
#include "codegen/templates.gen.h"
#include "viewcore/tree/constructors.h"
#include "viewcore/tree/evaluator.h"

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

// Visit k of a cell: the element's visit with fresh results, the rest's
// visit, then the element's results folded in front of the rest's, so the
// joined results read in list order.
template <Fold F>
void foldCell(int k, NODEPTR n, void* c)
{
    Context& ctx = ctxOf(c);
    auto* cell = static_cast<vt::ListNode*>(n);
    ctx.out = ElementResult{};
    vt::visit(k, cell->_desc1, c);
    ElementResult mine = ctx.out;
    vt::visit(k, cell->_desc2, c);
    fold<F>(ctx.list, mine);
}

// The end of a folding list: the initial results.
inline void foldEnd(void* c) { ctxOf(c).list = ListResult{}; }

}  // namespace cg

#endif
