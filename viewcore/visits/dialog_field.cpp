// A dialog field leaf's label, its width and the field.
#include "viewcore/visits/dialog_field.h"

#include "viewcore/callbacks/callbacks.h"

#include <algorithm>
#include <cassert>

namespace kit {

void dialogLabel(NODEPTR n, DrawContext& dc, DialogField const& f, VLObjectPointer const& attr)
{
    DialogContext& c = dialogOf(dc);
    VLString text;
    switch (f.from) {
    case LabelFrom::role:
        text = VLString(vlGetRole(attr));
        break;
    case LabelFrom::path:
        text = VLString(vlGet(c.nearestId, VLString(f.label)));
        break;
    case LabelFrom::text:
        text = VLString(f.label);
        break;
    }
    c.widest = std::max(c.widest, dialogLabelWidth(text));
    c.labels[n] = text;
}

VLString const& dialogLabelOf(NODEPTR n, DialogContext const& c)
{
    auto it = c.labels.find(n);
    assert(it != c.labels.end() && "a field's label is taken before the field is made");
    return it->second;
}

void dialogField(NODEPTR n, DrawContext& dc, DialogField const& f, VLObjectPointer const& attr)
{
    DialogContext& c = dialogOf(dc);
    createDialogField(attr, f.widget, dialogFieldOptions(f.values, dialogLabelOf(n, c), c.labelWidth));
}

}  // namespace kit
