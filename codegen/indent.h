// The indentation of generated text: one process-wide depth that NL, +I and
// -I of the templates read and change; every file of the site starts at 0.
#ifndef WEBVL_CODEGEN_INDENT_H
#define WEBVL_CODEGEN_INDENT_H

#include "codegen/zat.h"

// The current indentation in blanks (may go negative) and the step.
extern int curind;
extern int indstep;

void IndentIncr(ZatFilePtr sink);
void IndentDecr(ZatFilePtr sink);
// A line feed, then curind blanks (none when it is 0 or less).
void IndentNewLine(ZatFilePtr sink);
void IndentSetStep(int step);

#endif
