// A model's text as the generator's refusals quote it.
#ifndef WEBVL_CODEGEN_QUOTED_TEXT_H
#define WEBVL_CODEGEN_QUOTED_TEXT_H

#include <string>

// The text (Tcl's internal form) between single quotes, each control
// character (U+0000 to U+001F, U+007F; Tcl's NUL, C0 80, too) as \xNN in
// two uppercase hex digits, so that a message is one line that shows what
// it names: 'a\x0Ab'. A backslash stays as it is, but where "x" and two
// hex digits follow it, which is shown \x5C: every \xNN of a quote is then
// an escape ('a\x0Ab' typed as it reads is 'a\x5Cx0Ab').
std::string quotedText(char const* text);

#endif
