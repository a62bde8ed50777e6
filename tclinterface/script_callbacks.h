// Calls of the editor's scripts for the output directory, path joining and
// dialog fields.
#ifndef WEBVL_TCLINTERFACE_SCRIPT_CALLBACKS_H
#define WEBVL_TCLINTERFACE_SCRIPT_CALLBACKS_H

#include "runtime/vl_handle.h"
#include "runtime/vl_value.h"

// "::outputDirectory::getOutputDirectory": the directory for generated files.
VLString getOutputDirectory();
// "file join a b".
VLString joinPath(VLString a, VLString b);
// "::specialDialogView::renewCreate treeContext kind optionList".
void sdCreate(VLObjectPointer treeContext, VLString kind, VLList optionList);

#endif
