// The option list of a dialog field and its creation through the scripts.
#include "viewcore/callbacks/dialog_field.h"

#include "viewcore/callbacks/callbacks.h"

namespace {

VLList labelOptions(VLString const& label, int labelWidth)
{
    return vlList(VL_WORD("-label"), label, VL_WORD("-labelWidth"), VLInt(labelWidth), VL_WORD("-enabled"),
                  VLBoolean(1));
}

}  // namespace

VLList dialogFieldOptions(char const* values, VLString const& label, int labelWidth)
{
    if (!values)
        return labelOptions(label, labelWidth);
    return dialogFieldOptions(VLString(values), label, labelWidth);
}

VLList dialogFieldOptions(VLValue const& values, VLString const& label, int labelWidth)
{
    return vlList(VL_WORD("-values"), values).getAppend(labelOptions(label, labelWidth));
}

void createDialogField(VLObjectPointer const& attr, char const* widget, VLList const& options)
{
    sdCreate(attr, VLString(widget), options);
}
