// A model's text as the generator's refusals quote it.
#ifndef WEBVL_CODEGEN_QUOTED_TEXT_H
#define WEBVL_CODEGEN_QUOTED_TEXT_H

#include <string>

// The text (Tcl's internal form) between single quotes, so that a message
// is one line that shows every character it names: each ASCII control
// (U+0000 to U+001F, U+007F; Tcl's NUL, C0 80, too) and each byte that is
// no part of a character (as codegen/standard_utf8.h reads them) as \xNN,
// two uppercase hex digits; each character that shows nothing or moves
// the rest of the line (codegen/invisible_characters.h: C1 controls, line
// and paragraph separators, format characters such as the bidirectional
// controls, default-ignorable code points such as U+200B, U+FE0F, U+3164)
// and each lone surrogate as \uNNNN: 'a\x0Ab', 'x\u0085.php', 'r\x9B',
// '\uD800', 'f\u200B[b]'. Such a character above U+FFFF is its two
// surrogates, as Tcl's form holds it ('\uDB40\uDC41' for U+E0041), or,
// where the text holds its four bytes of standard UTF-8, those bytes as
// \xNN. A backslash stays as it is, but where "x" and two hex digits or
// "u" and four follow it, which is shown \x5C: every \xNN and \uNNNN of a
// quote is then an escape ('a\x0Ab' typed as it reads is 'a\x5Cx0Ab'),
// and the quote names one text. Every other character is shown as it is.
std::string quotedText(char const* text);

#endif
