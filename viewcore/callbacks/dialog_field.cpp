// The option list of a dialog field and its creation through the scripts.
#include "viewcore/callbacks/dialog_field.h"

#include "viewcore/callbacks/callbacks.h"

VLList dialogFieldOptions(VLValue const* values, VLString const& label, VLValue const& labelWidth)
{
    VLBoolean const enabled(1);  // the shared truth object
    if (!values)
        return vlList(VL_WORD("-label"), label, VL_WORD("-labelWidth"), labelWidth, VL_WORD("-enabled"), enabled);
    return vlList(VL_WORD("-values"), *values, VL_WORD("-label"), label, VL_WORD("-labelWidth"), labelWidth,
                  VL_WORD("-enabled"), enabled);
}

void createDialogField(VLObjectPointer const& attr, VLString const& widget, VLList const& options)
{
    sdCreate(attr, widget, options);
}
