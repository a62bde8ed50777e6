// Standard UTF-8 from Tcl's internal form, which writes NUL as C0 80 and a
// character above U+FFFF as its two surrogates of three bytes each, and
// holds whatever bytes a script handed it (a channel or a conversion of
// the identity encoding): the four bytes of such a character, the byte 00
// for Tcl's NUL, and U+FFFD for a lone surrogate and for every ill-formed
// sequence. An ill-formed sequence is its maximal part that begins as a
// character would (a lead byte and the continuation bytes it allows), or
// else one byte, as Unicode's maximal-subpart rule says: FF, C1, BF and 80
// are one U+FFFD each, the truncated E6 97 is one, F4 90 80 80 (beyond
// U+10FFFF) four, ED A0 (a surrogate of Tcl's form cut short) two.
#ifndef WEBVL_CODEGEN_STANDARD_UTF8_H
#define WEBVL_CODEGEN_STANDARD_UTF8_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Whether the n bytes at p are all ASCII: eight at a time, the last eight
// (or four, or three) read overlapping the rest.
inline bool asciiOnly(char const* p, std::size_t n)
{
    std::uint64_t any = 0;
    if (n >= 8) {
        std::uint64_t word;
        for (; n > 8; p += 8, n -= 8) {
            std::memcpy(&word, p, 8);
            any |= word;
        }
        std::memcpy(&word, p + n - 8, 8);
        any |= word;
    } else if (n >= 4) {
        std::uint32_t first, last;
        std::memcpy(&first, p, 4);
        std::memcpy(&last, p + n - 4, 4);
        any = first | last;
    } else if (n > 0) {
        any = static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[n / 2]) |
              static_cast<unsigned char>(p[n - 1]);
    }
    return (any & 0x8080808080808080u) == 0;
}

// Whether p holds Tcl's NUL (C0 80).
inline bool isTclNul(char const* p) { return p[0] == '\xC0' && p[1] == '\x80'; }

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
