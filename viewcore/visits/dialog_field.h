// Dialog fields: a dialog view's leaf that edits one attribute of the
// nearest element. Visit 1 takes the field's label (the attribute's role,
// a path expression's value on the nearest element, or a fixed text) and
// folds its width into the widest; visit 2, once every label and so the
// common width is known, creates the field through the scripts. One table
// row per field gives its widget, choices and label. A run makes each
// row's words once: its widget and choices are words kept for the process,
// a fixed label is the row's own word, and the option list is built once
// for the row's fields that share a label (every field of a row with a
// fixed label), so that a field of such a row makes nothing but its call.
#ifndef WEBVL_VIEWCORE_VISITS_DIALOG_FIELD_H
#define WEBVL_VIEWCORE_VISITS_DIALOG_FIELD_H

#include "viewcore/callbacks/dialog_field.h"
#include "viewcore/visits/draw_context.h"

#include <unordered_map>

namespace kit {

enum class LabelFrom { role, path, text };

struct DialogField {
    LabelFrom from;
    char const* label;   // the path expression or the fixed text
    char const* widget;  // null: the view makes the field
    char const* values;  // the "-values" word, null for none
};

// A table row's words in one run: its widget, choices (null for none) and
// label word (the path expression or the fixed text; null for the role)
// as words kept for the process; and the option list it built last, with
// the label and width it was built for, for the row's next field with the
// same.
struct DialogRow {
    VLString const* widget = nullptr;
    VLString const* values = nullptr;
    VLString const* label = nullptr;
    bool built = false;
    int width = 0;
    VLString builtFor;
    VLList options;
};

// The run context of a dialog view (it derives from it for its own values).
struct DialogContext : DrawContext {
    int widest = 0;      // the longest label so far, in characters
    int labelWidth = 0;  // the width every field gets
    std::unordered_map<NODEPTR, VLString> labels;  // by leaf, from visit 1 to visit 2 (no fixed label)

    // labelWidth as a word, made once per run.
    VLInt const& widthWord();
    // The run's words of the table row f.
    DialogRow& rowOf(DialogField const& f);
    // The option list of a field of the row with this label: the row's
    // last one when it was built with the same label and width, else a new
    // one that the row keeps.
    VLList const& optionsOf(DialogRow& row, VLString const& label);

private:
    std::unordered_map<DialogField const*, DialogRow> rows;
    VLInt width;
    int widthOf = -1;  // the labelWidth that width holds
};

inline DialogContext& dialogOf(DrawContext& c) { return static_cast<DialogContext&>(c); }

// Visit 1 and 2 of a field leaf editing the attribute object attr: visit 1
// takes the label (the attribute's role, a path's value on c.nearestId, or
// the text) and writes it into the dialog context (labels, by node, but
// for a fixed text; widest); visit 2 reads it and the context's
// labelWidth and makes the field.
void dialogLabel(NODEPTR n, DrawContext& c, DialogField const& f, VLObjectPointer const& attr);
void dialogField(NODEPTR n, DrawContext& c, DialogField const& f, VLObjectPointer const& attr);
// The label a leaf took in its visit 1 (a leaf of a row labelled by role or
// path).
VLString const& dialogLabelOf(NODEPTR n, DialogContext const& c);

}  // namespace kit

#endif
