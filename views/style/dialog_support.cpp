// The two visits of a dialog field leaf: its label (the attribute's role,
// a path expression's value or a fixed text) and the field itself.
#include "views/style/dialog_support.h"

#include "viewcore/callbacks/callbacks.h"

#include <algorithm>
#include <cassert>

namespace dlg {

void label(Field const& f, NODEPTR n, void* cp)
{
    Context& c = ctxOf(cp);
    VLString text;
    switch (f.from) {
    case LabelFrom::role:
        text = VLString(vlGetRole(attributeOf(f, c)));
        break;
    case LabelFrom::path:
        text = VLString(vlGet(c.elementId, VLString(f.label)));
        break;
    case LabelFrom::text:
        text = VLString(f.label);
        break;
    }
    c.widest = std::max(c.widest, dialogLabelWidth(text));
    c.labels[n] = text;
}

VLString const& labelOf(NODEPTR n, Context const& c)
{
    auto it = c.labels.find(n);
    assert(it != c.labels.end() && "a field's label is taken before the field is made");
    return it->second;
}

void create(Field const& f, NODEPTR n, void* cp)
{
    Context& c = ctxOf(cp);
    createDialogField(attributeOf(f, c), f.widget, dialogFieldOptions(f.values, labelOf(n, c), c.labelWidth));
}

}  // namespace dlg
