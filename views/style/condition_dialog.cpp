// The form condition's dialog: the condition's label and its parameters'
// labels first, for the common label width; then the condition's field and
// one field per parameter, in list order.
#include "views/style/dialog_support.h"
#include "views/style/fcDlg_nodes.gen.h"

void _VS1pfcDlg_FormularCondition(NODEPTR node, void*)
{
    auto* n = static_cast<_TPpfcDlg_FormularCondition*>(node);
    dlg::Context c;
    MEFormularCondition* condition = vt::bindElement<MEFormularCondition>(n);
    dlg::Enclose in(c, condition, n->_ATobjId);
    vt::visit(1, n->_desc1, &c);
    vt::visit(1, n->_desc2, &c);
    n->_ATlabelWidth = c.labelWidth = c.widest;
    vt::visit(2, n->_desc1, &c);
    vt::visit(2, n->_desc2, &c);
}
