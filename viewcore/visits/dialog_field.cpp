// A dialog field leaf's label, its width and the field.
#include "viewcore/visits/dialog_field.h"

#include "viewcore/callbacks/callbacks.h"

#include <algorithm>
#include <cassert>

namespace kit {

// The word is remade only when labelWidth differs from the one it holds; widthOf starts at -1, so
// a labelWidth of 0 still gets its word on the first call.
VLInt const& DialogContext::widthWord()
{
    if (widthOf != labelWidth) {
        width = VLInt(labelWidth);
        widthOf = labelWidth;
    }
    return width;
}

// Rows are keyed by the address of f, so a table row must stay in place for the whole run. The
// reference stays valid while other rows are added.
DialogRow& DialogContext::rowOf(DialogField const& f)
{
    DialogRow& row = rows[&f];
    // A set widget marks the row as filled; a null f.widget becomes the empty word, so such a row
    // is filled only once too.
    if (!row.widget) {
        row.widget = &vlWordOf(f.widget ? f.widget : "");
        row.values = f.values ? &vlWordOf(f.values) : nullptr;
        row.label = f.label ? &vlWordOf(f.label) : nullptr;
    }
    return row;
}

VLList const& DialogContext::optionsOf(DialogRow& row, VLString const& label)
{
    if (!row.built || row.width != labelWidth ||
        !(row.builtFor.holds(label.wordObj()) || row.builtFor.equals(label))) {
        row.options = dialogFieldOptions(row.values, label, widthWord());
        row.builtFor = label;
        row.width = labelWidth;
        row.built = true;
    }
    return row.options;
}

void dialogLabel(NODEPTR n, DrawContext& dc, DialogField const& f, VLObjectPointer const& attr)
{
    DialogContext& c = dialogOf(dc);
    DialogRow const& row = c.rowOf(f);
    // A fixed text leaves no entry in labels, so dialogField takes the row's word instead.
    if (f.from == LabelFrom::text) {
        c.widest = std::max(c.widest, dialogLabelWidth(*row.label));
        return;
    }
    VLString text = f.from == LabelFrom::role ? VLString(vlGetRole(attr)) : VLString(vlGet(c.nearestId, *row.label));
    // Measured before the move below empties text. Labels of 5, 12 and 9 characters leave widest
    // at 5, 12, 12.
    c.widest = std::max(c.widest, dialogLabelWidth(text));
    c.labels[n] = std::move(text);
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
    DialogRow& row = c.rowOf(f);
    VLString const& label = f.from == LabelFrom::text ? *row.label : dialogLabelOf(n, c);
    createDialogField(attr, *row.widget, c.optionsOf(row, label));
}

}  // namespace kit
