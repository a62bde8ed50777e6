// The style-sheet pair's dialog: every field's label first, for the common
// label width; then the category's field, and the attribute and value
// category fields as the category, read after its field, decides.
#include "model/elements.gen.h"
#include "viewcore/callbacks/callbacks.h"
#include "viewcore/visits/dialog_field.h"
#include "views/style/sspDlg_nodes.gen.h"

namespace {

// The run's values: the dialog's, and the pair's category once its field
// exists.
struct PairDialog : kit::DialogContext {
    VLString category;
};

PairDialog& dialogOf(void* c) { return static_cast<PairDialog&>(kit::ctxOf(c)); }

char const* const kValueCategories = "Color Color Size Size Family Family Style Style List List Alignment Alignment "
                                     "Custom Custom";

// In the category "Custom" the attribute is free text and the value
// category a choice; in any other the scripts list the attributes, and the
// value category follows from the attribute.
bool isCustom(PairDialog const& c) { return c.category.equals(VLString("Custom")); }

MEStyleSheetPair* pairOf(PairDialog const& c)
{
    return kit::enclosing<MEStyleSheetPair, SYM_sspDlg_StyleSheetPair>(c);
}

}  // namespace

// The pair dialog's top visit: labels first, then the fields by category.
void _VS1psspDlg_StyleSheetPair(NODEPTR node, void*)
{
    auto* n = static_cast<_TPpsspDlg_StyleSheetPair*>(node);
    PairDialog c;
    MEStyleSheetPair* pair = kit::bindElement<MEStyleSheetPair>(n);
    kit::Enclose<SYM_sspDlg_StyleSheetPair> in(c, pair, n->_ATobjId);
    for (NODEPTR slot : {n->_desc1, n->_desc2, n->_desc3, n->_desc4})
        kit::visit(1, slot, c);
    n->_ATlabelWidth = c.labelWidth = c.widest;
    kit::visit(2, n->_desc1, c);
    n->_ATpers_category = c.category = VLString(pair->getAttr_category()->getValue());
    for (NODEPTR slot : {n->_desc2, n->_desc3, n->_desc4})
        kit::visit(2, slot, c);
}

// The attribute's field: free text in "Custom", else the scripts' list.
void _VS2psspDlg_StyleSheetPair_attribute(NODEPTR n, void* cp)
{
    PairDialog& c = dialogOf(cp);
    VLObjectPointer attr(pairOf(c)->getAttr_attribute());
    VLString const& label = kit::dialogLabelOf(n, c);
    if (isCustom(c)) {
        createDialogField(attr, VL_WORD("Entry"), dialogFieldOptions(nullptr, label, c.widthWord()));
    } else {
        VLValue const attributes = vlGetAttributeList(attr);
        createDialogField(attr, VL_WORD("Listbox"), dialogFieldOptions(&attributes, label, c.widthWord()));
    }
}

// The value category's field: a choice in "Custom", else none.
void _VS2psspDlg_StyleSheetPair_valueCategory(NODEPTR n, void* cp)
{
    PairDialog& c = dialogOf(cp);
    VLObjectPointer attr(pairOf(c)->getAttr_valueCategory());
    createDialogField(attr, isCustom(c) ? VL_WORD("Listbox") : VL_WORD("None"),
                      dialogFieldOptions(&vlWordOf(kValueCategories), kit::dialogLabelOf(n, c), c.widthWord()));
}
