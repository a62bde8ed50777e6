// Standard UTF-8 from Tcl's internal form, which writes NUL as C0 80 and a
// character above U+FFFF as its two surrogates of three bytes each, and
// holds whatever bytes a script handed it (a channel or a conversion of
// the identity encoding): the four bytes of such a character, the byte 00
// for Tcl's NUL, and U+FFFD for a lone surrogate and for every ill-formed
// sequence. An ill-formed sequence is its maximal part that begins as a
// character would (a lead byte and the continuation bytes it allows), or
// else one byte: FF, C1, BF and 80 are one U+FFFD each, the truncated
// E6 97 is one, F4 90 80 80 (beyond U+10FFFF) four.
#ifndef WEBVL_CODEGEN_STANDARD_UTF8_H
#define WEBVL_CODEGEN_STANDARD_UTF8_H

#include <cstddef>
#include <string>
#include <string_view>

// One character of a text in Tcl's internal form.
struct TclChar {
    char32_t code;     // what a file holds for it: 0 for C0 80, U+FFFD for a lone surrogate or no UTF-8
    unsigned length;   // the bytes it takes in the text, at least 1
    bool illFormed;    // the bytes are no UTF-8 at all (a lone surrogate is not counted)
};
// The character at p (p < end).
TclChar tclChar(unsigned char const* p, unsigned char const* end);
// Writes the code point's UTF-8 (one to four bytes) at out; the count.
unsigned putUtf8(char32_t code, char* out);

// The n bytes at text as standard UTF-8 in out, in one pass; false, out
// left as it is, when they are standard UTF-8 already.
bool standardUtf8(char const* text, std::size_t n, std::string& out);
// The NUL-terminated text as standard UTF-8 (Tcl's NUL as a byte 00 in it).
std::string standardUtf8(char const* text);
// The same without a copy where none is needed: the text itself when it is
// standard UTF-8 already, else out, which holds it converted.
std::string_view standardUtf8(char const* text, std::string& out);

#endif
