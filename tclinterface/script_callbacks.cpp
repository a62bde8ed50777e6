// Each call is built as a list, so every argument reaches the script as
// one word whatever its text holds.
#include "tclinterface/script_callbacks.h"

VLString getOutputDirectory()
{
    return VLString(vlList(VLString("::outputDirectory::getOutputDirectory")).eval());
}

VLString joinPath(VLString a, VLString b)
{
    return VLString(vlList(VLString("file"), VLString("join"), a, b).eval());
}

void sdCreate(VLObjectPointer treeContext, VLString kind, VLList optionList)
{
    vlList(VLString("::specialDialogView::renewCreate"), treeContext, kind, optionList).eval();
}
