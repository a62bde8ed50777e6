// Dialog fields: a dialog view's leaf that edits one attribute of the
// nearest element. Visit 1 takes the field's label (the attribute's role,
// a path expression's value on the nearest element, or a fixed text) and
// folds its width into the widest; visit 2, once every label and so the
// common width is known, creates the field through the scripts. One table
// row per field gives its widget, choices and label.
#ifndef WEBVL_VIEWCORE_VISITS_DIALOG_FIELD_H
#define WEBVL_VIEWCORE_VISITS_DIALOG_FIELD_H

#include "viewcore/callbacks/dialog_field.h"
#include "viewcore/visits/draw_context.h"

#include <unordered_map>

namespace kit {

// The run context of a dialog view (it derives from it for its own values).
struct DialogContext : DrawContext {
    int widest = 0;      // the longest label so far, in characters
    int labelWidth = 0;  // the width every field gets
    std::unordered_map<NODEPTR, VLString> labels;  // by leaf, from visit 1 to visit 2
};

inline DialogContext& dialogOf(DrawContext& c) { return static_cast<DialogContext&>(c); }

enum class LabelFrom { role, path, text };

struct DialogField {
    LabelFrom from;
    char const* label;   // the path expression or the fixed text
    char const* widget;  // null: the view makes the field
    char const* values;  // the "-values" word, null for none
};

// Visit 1 and 2 of a field leaf editing the attribute object attr: visit 1
// takes the label (the attribute's role, a path's value on c.nearestId, or
// the text) and writes it into the dialog context (labels, by node; widest);
// visit 2 reads it and the context's labelWidth and makes the field.
void dialogLabel(NODEPTR n, DrawContext& c, DialogField const& f, VLObjectPointer const& attr);
void dialogField(NODEPTR n, DrawContext& c, DialogField const& f, VLObjectPointer const& attr);
// The label a leaf took in its visit 1.
VLString const& dialogLabelOf(NODEPTR n, DialogContext const& c);

}  // namespace kit

#endif
