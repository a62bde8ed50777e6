// The code-output window sink: a tree printed line by line into a window of
// the editor, or into the file the parameter "dest" names.
#ifndef WEBVL_CODEGEN_ZAT_WINDOW_H
#define WEBVL_CODEGEN_ZAT_WINDOW_H

#include "codegen/zat.h"
#include "runtime/vl_value.h"

// The window's sink operations: texts split at line feeds, each finished
// line sent to the window, the rest kept pending.
void ZatOutPrintString(ZatFilePtr sink, char const* text);
void ZatOutPrintChar(ZatFilePtr sink, char c);
// Sends one line to the window; its result as an integer, -1 after a failure
// (reported through the scripts' log).
int SendOutput(VLValue line);

// Prints the tree into a new window titled title of the root element.
void ZATOutWindow_i(_SZAT0* root, char const* title, VLValue rootElement);
// Prints the tree and a line feed into the file "dest" or else a window
// (uncalled: zat_output.h's head says why it stays).
_SZAT0* ZATOutWindow(char const* title, _SZAT0* root);

#endif
