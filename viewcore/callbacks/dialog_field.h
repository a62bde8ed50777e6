// Dialog fields: a field of a dialog view edits one model attribute; the
// scripts' "::specialDialogView::renewCreate" makes it from the attribute
// object's handle, a widget type and the option list built here.
#ifndef WEBVL_VIEWCORE_CALLBACKS_DIALOG_FIELD_H
#define WEBVL_VIEWCORE_CALLBACKS_DIALOG_FIELD_H

#include "runtime/vl_handle.h"
#include "runtime/vl_value.h"

// A label's width, in characters.
inline int dialogLabelWidth(VLString const& label) { return label.getLength(); }

// The option list: "-values" and the choices as one word when values is
// not null, then "-label", the label, "-labelWidth", the common width and
// "-enabled" 1. The list is built in one go on the words given (and
// constant words), so that a caller that keeps them builds nothing else.
VLList dialogFieldOptions(VLValue const* values, VLString const& label, VLValue const& labelWidth);

// Creates the field editing the attribute object attr.
void createDialogField(VLObjectPointer const& attr, VLString const& widget, VLList const& options);

#endif
