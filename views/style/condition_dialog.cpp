// The form condition's dialog: the condition's label and its parameters'
// labels first, for the common label width; then the condition's field and
// one field per parameter, in list order.
#include "model/elements.gen.h"
#include "viewcore/visits/dialog_field.h"
#include "views/style/fcDlg_nodes.gen.h"

// The condition dialog's top visit: labels first, then the fields.
void _VS1pfcDlg_FormularCondition(NODEPTR node, void*)
{
    auto* n = static_cast<_TPpfcDlg_FormularCondition*>(node);
    kit::DialogContext c;
    MEFormularCondition* condition = kit::bindElement<MEFormularCondition>(n);
    kit::Enclose<SYM_fcDlg_FormularCondition> in(c, condition, n->_ATobjId);
    kit::visit(1, n->_desc1, c);
    kit::visit(1, n->_desc2, c);
    n->_ATlabelWidth = c.labelWidth = c.widest;
    kit::visit(2, n->_desc1, c);
    kit::visit(2, n->_desc2, c);
}
