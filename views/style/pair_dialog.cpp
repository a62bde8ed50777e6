// The style-sheet pair's dialog: every field's label first, for the common
// label width; then the category's field, and the attribute and value
// category fields as the category, read after its field, decides.
#include "views/style/dialog_support.h"
#include "views/style/sspDlg_nodes.gen.h"

#include "viewcore/callbacks/callbacks.h"

namespace {

char const* const kValueCategories = "Color Color Size Size Family Family Style Style List List Alignment Alignment "
                                     "Custom Custom";

// The attribute of the pair dialog's category "Custom" is free text and
// its value category a choice; in any other category the scripts list the
// attributes and the value category follows from the attribute.
bool isCustom(dlg::Context const& c) { return c.category.equals(VLString("Custom")); }

MEStyleSheetPair* pairOf(dlg::Context const& c) { return static_cast<MEStyleSheetPair*>(c.element); }

}  // namespace

void _VS1psspDlg_StyleSheetPair(NODEPTR node, void*)
{
    auto* n = static_cast<_TPpsspDlg_StyleSheetPair*>(node);
    dlg::Context c;
    MEStyleSheetPair* pair = vt::bindElement<MEStyleSheetPair>(n);
    dlg::Enclose in(c, pair, n->_ATobjId);
    for (NODEPTR slot : {n->_desc1, n->_desc2, n->_desc3, n->_desc4})
        vt::visit(1, slot, &c);
    n->_ATlabelWidth = c.labelWidth = c.widest;
    vt::visit(2, n->_desc1, &c);
    n->_ATpers_category = c.category = VLString(pair->getAttr_category()->getValue());
    for (NODEPTR slot : {n->_desc2, n->_desc3, n->_desc4})
        vt::visit(2, slot, &c);
}

void _VS2psspDlg_StyleSheetPair_attribute(NODEPTR n, void* cp)
{
    dlg::Context& c = dlg::ctxOf(cp);
    VLObjectPointer attr(pairOf(c)->getAttr_attribute());
    VLString const& label = dlg::labelOf(n, c);
    if (isCustom(c))
        createDialogField(attr, "Entry", dialogFieldOptions(nullptr, label, c.labelWidth));
    else
        createDialogField(attr, "Listbox", dialogFieldOptions(vlGetAttributeList(attr), label, c.labelWidth));
}

void _VS2psspDlg_StyleSheetPair_valueCategory(NODEPTR n, void* cp)
{
    dlg::Context& c = dlg::ctxOf(cp);
    VLObjectPointer attr(pairOf(c)->getAttr_valueCategory());
    createDialogField(attr, isCustom(c) ? "Listbox" : "None",
                      dialogFieldOptions(kValueCategories, dlg::labelOf(n, c), c.labelWidth));
}
