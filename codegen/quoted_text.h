// A model's text as the generator's refusals quote it.
#ifndef WEBVL_CODEGEN_QUOTED_TEXT_H
#define WEBVL_CODEGEN_QUOTED_TEXT_H

#include <string>

// The text (Tcl's internal form) between single quotes, so that a message
// is one line that shows every character it names: each ASCII control
// (U+0000 to U+001F, U+007F; Tcl's NUL, C0 80, too) and each byte that is
// no part of a character (as codegen/standard_utf8.h reads them) as \xNN,
// two uppercase hex digits; each C1 control (U+0080 to U+009F),
// bidirectional control (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066
// to U+2069), line or paragraph separator (U+2028, U+2029) and lone
// surrogate as \uNNNN: 'a\x0Ab', 'x\u0085.php', 'r\x9B', '\uD800'. A
// backslash stays as it is, but where "x" and two hex digits or "u" and
// four follow it, which is shown \x5C: every \xNN and \uNNNN of a quote is
// then an escape ('a\x0Ab' typed as it reads is 'a\x5Cx0Ab'), and the
// quote names one text.
std::string quotedText(char const* text);

#endif
